#include "fragments/home/home_hooks.h"

#include "components/focus_ring.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {
namespace {

struct Hooks {
  HomeHooks::MakeView forum, tutor, notification;
  HomeHooks::ContextAction flashCards, studyMaterials;
};

// The set is created on first use, so a setter can run at any point of start-up without depending
// on the order in which other statics are built.
Hooks& hooks() {
  static Hooks s;
  return s;
}

// What a tab shows while its area is not part of the build.
QWidget* comingTab(const QString& name) {
  auto* view = new QWidget;
  view->setObjectName("ComingTab");
  auto* column = new QVBoxLayout(view);
  column->addStretch(1);
  column->addWidget(textLabel(name + " is not part of this build yet.",
                              {.colour = fixed::grey800(), .wrap = true, .align = Qt::AlignCenter}, view));
  column->addStretch(1);
  return view;
}

}  // namespace

void HomeHooks::setForumTab(MakeView make) { hooks().forum = std::move(make); }
void HomeHooks::setTutorTab(MakeView make) { hooks().tutor = std::move(make); }
void HomeHooks::setNotificationButton(MakeView make) { hooks().notification = std::move(make); }
void HomeHooks::setFlashCardDialog(ContextAction show) { hooks().flashCards = std::move(show); }
void HomeHooks::setStudyMaterials(ContextAction run) { hooks().studyMaterials = std::move(run); }

// The test comes first because calling an empty std::function throws. The view from comingTab has
// no parent, so the caller must take ownership of it.
QWidget* HomeHooks::makeForumTab() { return hooks().forum ? hooks().forum() : comingTab("The forum"); }
QWidget* HomeHooks::makeTutorTab() { return hooks().tutor ? hooks().tutor() : comingTab("The tutor page"); }

QWidget* HomeHooks::makeNotificationButton() {
  if (hooks().notification) return hooks().notification();
  // The bell without its unread count: it opens the notifications page.
  auto* bell = new QToolButton;
  bell->setObjectName("NotificationButton");
  bell->setFixedSize(44, 44);
  // The radius of 22 is half the 44 px side, which makes the ring a circle around the button.
  FocusRing::attach(bell, {.radius = 22, .under = pairs::kPrimaryIconOnLight.fillColour()});
  bell->setAutoRaise(true);
  bell->setCursor(Qt::PointingHandCursor);
  bell->setFont(Icons::materialFont(26));
  bell->setText(Icons::material("notifications"));
  bell->setStyleSheet(
      QString("QToolButton { color: %1; border: none; }").arg(pairs::kPrimaryIconOnLight.textColour().name()));
  QObject::connect(bell, &QToolButton::clicked, [] { Navigator::pushOnRoot("/notifications-page"); });
  return bell;
}

void HomeHooks::showFlashCardDialog(QWidget* context) {
  if (hooks().flashCards) {
    hooks().flashCards(context);
    return;
  }
  Helpers::showMessage(context, "Flash cards are not part of this build yet");
}

void HomeHooks::runStudyMaterials(QWidget* context) {
  if (hooks().studyMaterials) {
    hooks().studyMaterials(context);
    return;
  }
  Helpers::showMessage(context, "Study materials are not part of this build yet");
}

void HomeHooks::clearForTests() { hooks() = Hooks{}; }

}  // namespace wf
