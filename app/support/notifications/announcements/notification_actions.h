// The actions of one announcement, from its "actions" object, in the object's order. What the
// service sent wrong (a non-object link, a label or url that is not text, a link that is not
// http or https) gives no action; nothing else is affected. Its buttons: AnnouncementButtons.
#pragma once

#include "models/app_notification.h"
#include "util/core/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace wf {

struct NotificationAction {
  enum class Kind { Forum, PerformanceAnalysis, Link };
  Kind kind = Kind::Forum;
  QString label;
  QString url;  // Link only
};

class NotificationActions {
 public:
  // The announcement's actions; none when its payload or actions text is not a JSON object.
  static std::optional<Json> actionsOf(const AppNotification& notification);
  static std::vector<NotificationAction> actionList(const std::optional<Json>& actions);
  static std::optional<NotificationAction> actionFor(const std::string& key, const Json& value);
};

}  // namespace wf
