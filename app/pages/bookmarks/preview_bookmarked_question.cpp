#include "pages/bookmarks/preview_bookmarked_question.h"

#include "components/status_blocks.h"
#include "layout/platform_layout.h"
#include "pages/bookmarks/preview_question_fragment.h"
#include "support/file_reader/file_reader_json.h"
#include "util/helpers/background_op.h"

#include <QPointer>
#include <QVBoxLayout>

namespace wf {

PreviewBookmarkedQuestion::PreviewBookmarkedQuestion(std::shared_ptr<BookmarkedQuestion> bookmark, QWidget* parent)
    : QWidget(parent), bookmark_(std::move(bookmark)) {
  setObjectName(QStringLiteral("PreviewBookmarkedQuestion"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
  loadData();
}

QString PreviewBookmarkedQuestion::subtitle() const {
  return (course_ ? course_->course_code : QString()) + QLatin1Char(' ') + (session_ ? session_->session : QString());
}

// One read after the other; the first that fails ends the reads and "No records found" stays.
void PreviewBookmarkedQuestion::loadData() {
  QPointer<PreviewBookmarkedQuestion> self(this);
  const auto bookmark = bookmark_;
  const FileReaderJson reader(bookmark->content_type);
  const BackgroundFailure failed{QStringLiteral("Error loading bookmarked question"), [self](const QString&) {
                                   if (!self) return;
                                   self->loadEnded_ = true;
                                 }};
  auto readQuestion = [self, reader, bookmark, failed] {
    BackgroundOp::follow(self.data(), reader.getQuestion(bookmark->course_session_id, bookmark->question_id),
                         [self](std::optional<Question> question) {
                           self->question_ = std::move(question);
                           self->rebuild();
                           self->loadEnded_ = true;
                         },
                         failed);
  };
  auto readSession = [self, reader, bookmark, readQuestion, failed] {
    BackgroundOp::follow(self.data(), reader.getCourseSession(bookmark->course_id, bookmark->course_session_id),
                         [self, readQuestion](CourseSession session) {
                           self->session_ = std::move(session);
                           readQuestion();
                         },
                         failed);
  };
  BackgroundOp::follow(this, reader.getCourse(bookmark->course_id),
                       [self, readSession](Course course) {
                         self->course_ = std::move(course);
                         readSession();
                       },
                       failed);
}

void PreviewBookmarkedQuestion::rebuild() {
  // The subtitle is fixed when the frame is made, so the frame follows the records.
  if (frame_) {
    layout()->removeWidget(frame_);
    frame_->hide();
    frame_->deleteLater();
  }
  if (course_ && session_ && question_) {
    content_ = new PreviewQuestionFragment(*course_, *session_, *question_);
  } else {
    content_ = new EmptyRecords;
  }
  PlatformLayout::Options options;
  options.title = QStringLiteral("Preview Question");
  options.subtitle = subtitle().trimmed().isEmpty() ? QString() : subtitle();
  options.body = content_;
  options.backgroundColor = QColor(Qt::white);
  frame_ = new PlatformLayout(options, this);
  layout()->addWidget(frame_);
}

}  // namespace wf
