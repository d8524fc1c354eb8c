// The buttons of one announcement (NotificationActions gives its actions), and what a tap does.
#pragma once

#include "support/notifications/announcements/notification_actions.h"

#include <QList>

class QWidget;

namespace wf {

class AnnouncementButtons {
 public:
  static QList<QWidget*> getActionButtons(const std::optional<Json>& actions, QWidget* parent = nullptr);
  static QWidget* _getActionButton(const std::string& key, const Json& value, QWidget* parent = nullptr);
  static void perform(const NotificationAction& action);

 private:
  static QWidget* buttonFor(const NotificationAction& action, QWidget* parent);
};

}  // namespace wf
