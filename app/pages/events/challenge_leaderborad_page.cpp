#include "pages/events/challenge_leaderborad_page.h"

#include "components/elided_label.h"
#include "components/scroll_areas.h"
#include "components/status_blocks.h"
#include "layout/platform_layout.h"
#include "pages/events/event_chip.h"
#include "support/events/challenge_rules.h"
#include "util/helpers/helpers.h"
#include "util/helpers/url.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

LeaderBoardItem::LeaderBoardItem(const Exam& exam, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("LeaderBoardItem"));
  setStyleSheet(QStringLiteral("#LeaderBoardItem { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(6);

  auto* first = new QHBoxLayout;
  name_ = new QLabel(exam.username, this);
  name_->setStyleSheet(QStringLiteral("background: transparent; font-weight: bold; font-size: 15px; color: #212121;"));
  name_->setWordWrap(true);
  first->addWidget(name_, 1);
  chip_ = new EventChip(ChallengeRules::chipText(exam), this);
  first->addWidget(chip_, 0, Qt::AlignTop);
  column->addLayout(first);

  QStringList codes;
  for (const ExamCoursePtr& subject : exam.exam_courses) codes << subject->course.course_code;
  subjectsFull_ = codes.join(QStringLiteral(", "));
  auto* subjects = new ElidedLabel(subjectsFull_, this);
  subjects->setStyleSheet(QStringLiteral("background: transparent; color: #616161;"));
  subjects_ = subjects;
  column->addWidget(subjects_);
}

QString LeaderBoardItem::nameText() const { return name_->text(); }
QString LeaderBoardItem::chipText() const { return chip_->text(); }
QString LeaderBoardItem::subjectsText() const { return subjectsFull_; }

ChallengeLeaderboradPage::ChallengeLeaderboradPage(std::shared_ptr<Event> event, QWidget* parent)
    : QWidget(parent), event_(*event) {
  setObjectName(QStringLiteral("ChallengeLeaderboradPage"));
  auto* list = new QWidget;
  listHolder_ = new QVBoxLayout(list);
  listHolder_->setContentsMargins(16, 16, 16, 16);
  listHolder_->setSpacing(10);
  listHolder_->addStretch(1);
  QScrollArea* area = transparentScrollArea(list);

  auto* frame = new PlatformLayout({.body = area,
                                    .title = QStringLiteral("UTME Challenge"),
                                    .subtitle = QStringLiteral("See top performers in ") + event_.title},
                                   this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  rebuild();
  loadExams();
}

QList<LeaderBoardItem*> ChallengeLeaderboradPage::items() const {
  return content_ ? content_->findChildren<LeaderBoardItem*>() : QList<LeaderBoardItem*>();
}

void ChallengeLeaderboradPage::loadExams() {
  NetworkRequest::get<Json>(
      this, WebService::url(Url::url(WebService::kLeaderBoard, {{QStringLiteral("event"), event_.id}})),
      [this](const BaseResponse<Json>& response) {
        // Throws on a page that lacks what it needs: the request layer logs it and reports it.
        board_ = buildLeaderBoardData(response.data.value_or(Json()));
      },
      [this](bool loading) {
        loading_ = loading;
        rebuild();
        if (!loading) emit loaded();
      },
      [this](const QString& text) { Helpers::showMessage(this, text); });
}

void ChallengeLeaderboradPage::rebuild() {
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  if (loading_) {
    content_ = new Loading(QStringLiteral("Loading..."), 200);
  } else if (!board_ || board_->data.empty()) {
    content_ = new EmptyRecords;
    content_->setFixedHeight(200);
  } else {
    content_ = new QWidget;
    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (const Exam& exam : board_->data) rows->addWidget(new LeaderBoardItem(exam, content_));
  }
  listHolder_->insertWidget(0, content_);
}

}  // namespace wf
