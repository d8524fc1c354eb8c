/*
 * Shows one bookmarked question by reading its subject, session and question on a worker and
 * putting the outcome into a platform frame. The widget first builds a frame with a wait in it and
 * then starts the read. When the read ends, its callback stores the records or the failure, marks
 * the load as ended and builds the frame anew. What the new frame shows depends on that stored
 * state alone, so the state has to be written before the rebuild.
 */
#include "pages/bookmarks/preview_bookmarked_question.h"

#include "components/status_switch.h"
#include "database/sql/db_failure.h"
#include "layout/platform_layout.h"
#include "pages/bookmarks/preview_question_fragment.h"
#include "support/file_reader/content_files.h"
#include "support/file_reader/load_session_passages.h"
#include "util/helpers/background_op.h"

#include <QVBoxLayout>

namespace wf {

namespace {

const QString kFailure = QStringLiteral("The bookmarked question could not be read.");

}  // namespace

// rebuild() must run first: it creates status_, which loadData() uses at once to show the wait.
PreviewBookmarkedQuestion::PreviewBookmarkedQuestion(std::shared_ptr<BookmarkedQuestion> bookmark, QWidget* parent)
    : QWidget(parent), bookmark_(std::move(bookmark)) {
  setObjectName(QStringLiteral("PreviewBookmarkedQuestion"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
  loadData();
}

// Joins subject code and session text with a space, as in "MTH 2019". With no records the result
// is a lone space, which rebuild() trims away to pass an empty subtitle.
QString PreviewBookmarkedQuestion::subtitle() const {
  return (records_.course ? records_.course->course_code : QString()) + QLatin1Char(' ') +
         (records_.session ? records_.session->session : QString());
}

QWidget* PreviewBookmarkedQuestion::bodyContent() const { return status_ ? status_->current() : nullptr; }

PreviewBookmarkedQuestion::Records PreviewBookmarkedQuestion::read(const BookmarkedQuestion& bookmark) {
  const ContentFiles files(bookmark.content_type);
  Records out;
  // The loop runs to the end of the list, so if two subjects had the same id, the later one would
  // be kept.
  for (Course& course : files.listCourses())
    if (course.id == bookmark.course_id) out.course = std::move(course);
  // Without a subject the other two lookups are skipped, so all three records stay none.
  if (!out.course) return out;
  // The session brings the heading's text and the passage; without it the question shows as
  // it was bookmarked, under the session text stored with it.
  LoadSessionPassages library;
  if (const CourseSession* held = library.session(bookmark.course_id, bookmark.course_session_id, files)) {
    out.session = *held;
  } else {
    out.session.emplace();
    out.session->id = bookmark.course_session_id;
    out.session->course_id = bookmark.course_id;
    out.session->session = bookmark.session.value_or(QString());
  }
  out.question = files.getQuestion(bookmark.course_session_id, bookmark.question_id);
  return out;
}

// One read on a worker; a subject or question the library lacks leaves "No records found".
void PreviewBookmarkedQuestion::loadData() {
  loadEnded_ = false;
  failure_.reset();
  status_->showLoading();
  // The worker gets its own copy of the bookmark, so it does not read the shared object while the
  // page is using it.
  BackgroundOp::run(
      this, [bookmark = *bookmark_] { return read(bookmark); },
      [this](Records records) {
        records_ = std::move(records);
        loadEnded_ = true;
        rebuild();
      },
      {QStringLiteral("Error loading bookmarked question"), [this](const QString&, const QString& reason) {
         failure_ = kFailure + db::DbFailure::kDetails + reason;
         loadEnded_ = true;
         rebuild();
       }});
}

// Tests the running read first, then the failure, then the records, which must all be present for
// the question to show. Each run replaces status_ and frame_, so pointers taken from the accessors
// earlier must not be kept across a load.
void PreviewBookmarkedQuestion::rebuild() {
  // The subtitle is fixed when the frame is made, so the frame follows the records.
  if (frame_) {
    layout()->removeWidget(frame_);
    frame_->hide();
    frame_->deleteLater();
  }
  status_ = new StatusSwitch;
  PlatformLayout::Options options;
  options.title = QStringLiteral("Preview Question");
  options.subtitle = subtitle().trimmed().isEmpty() ? QString() : subtitle();
  options.body = status_;
  options.backgroundColour = QColor(Qt::white);
  frame_ = new PlatformLayout(options, this);
  layout()->addWidget(frame_);
  if (!loadEnded_) {
    status_->showLoading();
  } else if (failure_) {
    status_->showFailed(*failure_, [this] { loadData(); });
  } else if (records_.course && records_.session && records_.question) {
    status_->showContent(new PreviewQuestionFragment(*records_.course, *records_.session, *records_.question));
  } else {
    status_->showEmpty();
  }
}

}  // namespace wf
