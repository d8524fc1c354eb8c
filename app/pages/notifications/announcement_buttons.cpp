/*
 * Turns an announcement's actions into outlined buttons and carries out the action behind the one
 * that is tapped. A button holds its own copy of its action, so it goes on working after the list
 * it was built from is gone.
 */
#include "pages/notifications/announcement_buttons.h"

#include "components/brand_buttons.h"
#include "support/route/navigator.h"
#include "util/links/url_launcher.h"

namespace wf {

void AnnouncementButtons::perform(const NotificationAction& action) {
  // The navigator may be null; the two page actions then do nothing, while a link still opens
  // because it does not need one.
  Navigator* nav = Navigator::instance();
  switch (action.kind) {
    case NotificationAction::Kind::Forum:
      if (nav) nav->pushReplacementNamed(QStringLiteral("/home"), 1);
      break;
    case NotificationAction::Kind::PerformanceAnalysis:
      if (nav) nav->pushReplacementNamed(QStringLiteral("course-performance-page"));
      break;
    case NotificationAction::Kind::Link: UrlLauncher::instance().launchUrl(action.url); break;
  }
}

QWidget* AnnouncementButtons::buttonFor(const NotificationAction& action, QWidget* parent) {
  auto* button = new BrandOutlinedButton(
      action.label, [action] { perform(action); }, std::nullopt, parent);
  button->setObjectName(QStringLiteral("NotificationAction"));
  return button;
}

QWidget* AnnouncementButtons::_getActionButton(const std::string& key, const Json& value, QWidget* parent) {
  const std::optional<NotificationAction> action = NotificationActions::actionFor(key, value);
  // A key and value that give no action end in a null pointer, which the caller has to test before
  // using the result.
  return action ? buttonFor(*action, parent) : nullptr;
}

QList<QWidget*> AnnouncementButtons::getActionButtons(const std::optional<Json>& actions, QWidget* parent) {
  QList<QWidget*> buttons;
  for (const NotificationAction& action : NotificationActions::actionList(actions))
    buttons << buttonFor(action, parent);
  return buttons;
}

}  // namespace wf
