/*
 * Reads an event's leader board from the web service and shows it as a list of rows inside the
 * platform frame. The constructor sets up the status switch and frame, then starts the read; the
 * reply is stored in board_, and rows() makes the list from there. A repeated read takes the same
 * path through loadExams.
 */
#include "pages/events/challenge_leaderborad_page.h"

#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "layout/platform_layout.h"
#include "pages/events/event_chip.h"
#include "support/events/challenge_rules.h"
#include "support/responsive/platform_list.h"
#include "util/helpers/url.h"
#include "util/network/web_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

// The name wraps and takes the spare width, while the chip keeps its own size at the top, so a
// long name grows downwards beside it.
LeaderBoardItem::LeaderBoardItem(const Exam& exam, QWidget* parent)
    : RoundedBox(Qt::white, 8, fixed::grey300(), parent) {
  setObjectName(QStringLiteral("LeaderBoardItem"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(15, 11, 15, 11);  // 14 by 10 inside the 1 px edge
  column->setSpacing(6);

  auto* first = new QHBoxLayout;
  name_ = textLabel(exam.username,
                    {.px = 15,
                     .weight = QFont::Bold,
                     .colour = fixed::ink(),
                     .wrap = true,
                     .box = QStringLiteral("background: transparent;")},
                    this);
  first->addWidget(name_, 1);
  chip_ = new EventChip(ChallengeRules::chipText(exam), this);
  first->addWidget(chip_, 0, Qt::AlignTop);
  column->addLayout(first);

  // Codes "ENG" and "MTH" give "ENG, MTH"; no courses give an empty text. The joined text is kept
  // in subjectsFull_, so subjectsText() does not depend on how much the elided label has room for.
  QStringList codes;
  for (const ExamCoursePtr& subject : exam.exam_courses) codes << subject->course.course_code;
  subjectsFull_ = codes.join(QStringLiteral(", "));
  auto* subjects = new ElidedLabel(subjectsFull_, this);
  applyTextStyle(subjects, {.colour = fixed::grey700(), .box = QStringLiteral("background: transparent;")});
  subjects_ = subjects;
  column->addWidget(subjects_);
}

QString LeaderBoardItem::nameText() const { return name_->text(); }
QString LeaderBoardItem::chipText() const { return chip_->text(); }
QString LeaderBoardItem::subjectsText() const { return subjectsFull_; }

// `event` must not be null: it is dereferenced here and copied, so later changes to the caller's
// object do not reach this page.
ChallengeLeaderboradPage::ChallengeLeaderboradPage(std::shared_ptr<Event> event, QWidget* parent)
    : QWidget(parent), event_(*event) {
  setObjectName(QStringLiteral("ChallengeLeaderboradPage"));
  status_ = new StatusSwitch({.blockHeight = 200});

  auto* frame = new PlatformLayout({.body = status_,
                                    .title = QStringLiteral("UTME Challenge"),
                                    .subtitle = QStringLiteral("See top performers in ") + event_.title},
                                   this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  loadExams();
}

// Empty while the switch holds no content.
QList<LeaderBoardItem*> ChallengeLeaderboradPage::items() const {
  QWidget* content = status_->content();
  return content ? content->findChildren<LeaderBoardItem*>() : QList<LeaderBoardItem*>();
}

// rows() reads board_ and not the reply, so it shows what was last stored. If building the board
// throws, the assignment is not reached and board_ keeps its former value.
void ChallengeLeaderboradPage::loadExams() {
  read_.get<Json>(this, WebService::url(Url::url(WebService::kLeaderBoard, {{QStringLiteral("event"), event_.id}})),
                  [this](const BaseResponse<Json>& response) {
                    // Throws on a page that lacks what it needs: the request layer logs it and reports it.
                    board_ = buildLeaderBoardData(response.data.value_or(Json()));
                  },
                  {.status = status_,
                   .rows = [this] { return rows(); },
                   .readAgain = [this] { loadExams(); },
                   .loaded = [this] { emit loaded(); }});
}

// A null result stands for nothing to list, whether no board was ever stored or the stored one is
// empty.
QWidget* ChallengeLeaderboradPage::rows() const {
  if (!board_ || board_->data.empty()) return nullptr;
  // The list makes its rows later, by index, so it holds its own shared copy: a reload that
  // replaces board_ cannot change the entries or their number beneath it.
  auto exams = std::make_shared<const std::vector<Exam>>(board_->data);
  auto* list =
      new PlatformList([exams](int i) { return new LeaderBoardItem((*exams)[std::size_t(i)]); }, int(exams->size()));
  list->setListMargins(QMargins(16, 16, 16, 16), 10);
  return list;
}

}  // namespace wf
