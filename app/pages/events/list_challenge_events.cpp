/*
 * Loads the current challenges and shows one tappable row for each, judged against the time that
 * came with the reply. loadEvents stores the events and the time, rows() turns them into a list,
 * and the list makes a ChallengeEventItem per index. A row works out its status once, and its
 * chip, its action label and the page its tap opens all follow from that. The refresh button runs
 * loadEvents again, which is also how statuses get brought up to date.
 */
#include "pages/events/list_challenge_events.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/rounded_box.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "layout/platform_layout.h"
#include "pages/events/event_chip.h"
#include "support/events/challenge_rules.h"
#include "support/responsive/platform_list.h"
#include "support/route/navigator.h"
#include "util/core/clock.h"
#include "util/helpers/helpers.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace wf {

// event_ is declared before status_ and so is initialised first; the status must be read from
// event_, as the parameter has been moved from by then. It is not worked out again while the row
// lives.
ChallengeEventItem::ChallengeEventItem(Event event, QDateTime serverTime, QWidget* parent)
    : RoundedBox(Qt::white, 8, fixed::grey300(), parent),
      event_(std::move(event)),
      status_(ChallengeRules::statusAt(event_, serverTime)) {
  setObjectName(QStringLiteral("ChallengeEventItem"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(15, 11, 15, 11);  // 14 by 10 inside the 1 px edge
  column->setSpacing(6);

  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  // The labels let clicks through, so that the row itself gets the mouse events wherever it is
  // tapped.
  first->addWidget(
      textLabel(event_.title,
                {.px = 15, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .passClicks = true}, this),
      1);
  chip_ = new EventChip(name(status_), this);
  first->addWidget(chip_, 0, Qt::AlignTop);
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  second->addWidget(
      textLabel(event_.created_at.value_or(QString()), {.colour = fixed::grey700(), .passClicks = true}, this), 1);
  action_ = textLabel(ChallengeRules::actionLabel(status_),
                      {.weight = QFont::DemiBold,
                       .colour = ReadableColour::readable(PartnerParams::instance().primary700(), Qt::white),
                       .passClicks = true},
                      this);
  second->addWidget(action_);
  column->addLayout(second);
}

QString ChallengeEventItem::chipText() const { return chip_->text(); }
QString ChallengeEventItem::actionText() const { return action_->text(); }

// The widget that took the press also gets the release, even when the pointer has left it. The
// rectangle test lets the user drag off the row to call the tap off.
void ChallengeEventItem::mouseReleaseEvent(QMouseEvent* e) {
  RoundedBox::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
}

// The rules decide from the event and the stored status, so a row whose challenge has ended since
// the list was made still acts by its old label until a reload.
void ChallengeEventItem::tap() {
  switch (ChallengeRules::onTap(event_, status_)) {
    case ChallengeRules::Tap::NotActivated: Helpers::showMessage(this, ChallengeRules::kNotActivated); return;
    case ChallengeRules::Tap::OpenLeaderBoard:
      // The page gets a copy of the event, because this row may be deleted by a reload while the
      // page is open.
      Navigator::pushOnRoot(QStringLiteral("list-challenge-leaderboard-page"), std::make_shared<Event>(event_));
      return;
    case ChallengeRules::Tap::OpenSubjectChoice:
      Navigator::pushOnRoot(QStringLiteral("select-challenge-courses"), std::make_shared<Event>(event_));
      return;
  }
}

ListChallengeEvents::ListChallengeEvents(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ListChallengeEvents"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);

  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  refresh_ = new QToolButton(body);
  refresh_->setObjectName(QStringLiteral("RefreshButton"));
  FocusRing::attach(refresh_, {.radius = 6});
  refresh_->setToolTip(QStringLiteral("Refresh"));
  refresh_->setFont(Icons::materialFont(24));
  refresh_->setText(Icons::material(QStringLiteral("refresh")));
  refresh_->setAutoRaise(true);
  refresh_->setMinimumSize(40, 40);  // a finger's tap
  refresh_->setCursor(Qt::PointingHandCursor);
  refresh_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; }")
          .arg(ReadableColour::readable(PartnerParams::instance().primary500(), Qt::white, ReadableColour::kLargeText)
                   .name()));
  connect(refresh_, &QToolButton::clicked, this, &ListChallengeEvents::loadEvents);
  bar->addWidget(refresh_);
  column->addLayout(bar);

  status_ = new StatusSwitch({.blockHeight = 200}, body);
  column->addWidget(status_, 1);

  auto* frame = new PlatformLayout({.body = body, .title = QStringLiteral("UTME Challenge")}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  // Comes last because the read is handed status_, which must exist by then.
  loadEvents();
}

// Searches the present content, so rows of a replaced list are not counted; without content the
// result is empty.
QList<ChallengeEventItem*> ListChallengeEvents::items() const {
  QWidget* content = status_->content();
  return content ? content->findChildren<ChallengeEventItem*>() : QList<ChallengeEventItem*>();
}

// The time is parsed before anything is stored. If that throws, events_ and serverTime_ both stay
// as the previous reply left them and still belong together.
void ListChallengeEvents::loadEvents() {
  read_.get<std::vector<Event>>(this, WebService::url(WebService::kChallengeEvents),
                                [this](const BaseResponse<std::vector<Event>>& response) {
                                  // Throws on a time that is not a date-time: the reply is dropped and logged.
                                  const QDateTime time = ChallengeRules::serverTime(response.time);
                                  // A time that parses to an invalid value without throwing falls
                                  // back to the app's clock, so the rows can still be given a
                                  // status.
                                  serverTime_ = time.isValid() ? time : Clock::now();
                                  events_ = response.data.value_or(std::vector<Event>{});
                                },
                                {.status = status_,
                                 .rows = [this] { return rows(); },
                                 .readAgain = [this] { loadEvents(); },
                                 .loaded = [this] { emit loaded(); }});
}

QWidget* ListChallengeEvents::rows() const {
  // The events of the last reply that was read; a failed reload keeps them.
  if (events_.empty()) return nullptr;
  // Rows are made as they scroll into view, perhaps after events_ has been replaced, so the list
  // works from its own copy and the indices stay valid.
  auto events = std::make_shared<const std::vector<Event>>(events_);
  // Fixed for the whole list: with a time of 10:00, a row first scrolled to at 10:20 is still
  // judged at 10:00, like those above it.
  const QDateTime time = serverTime_.value_or(Clock::now());
  auto* list = new PlatformList(
      [events, time](int i) { return new ChallengeEventItem((*events)[std::size_t(i)], time); }, int(events->size()));
  list->setListMargins(QMargins(0, 0, 0, 0), 10);
  return list;
}

}  // namespace wf
