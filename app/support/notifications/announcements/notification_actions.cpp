/*
 * Turns the JSON attached to a notification into a list of typed actions. Reading and interpreting
 * are separate steps: a read that throws is logged and becomes an empty optional, which the list
 * builder accepts and answers with an empty list. Each key is then judged alone, so one rejected
 * entry leaves the others in place.
 */
#include "support/notifications/announcements/notification_actions.h"

#include "models/shown_text.h"
#include "util/core/log.h"
#include "util/core/partner_code.h"

#include <QUrl>

namespace wf {

std::optional<Json> NotificationActions::actionsOf(const AppNotification& notification) {
  try {
    return notification.actions();
  } catch (const std::exception& e) {
    log(QStringLiteral("Notification %1: unreadable actions: %2")
            .arg(notification.id.value_or(0))
            .arg(QString::fromUtf8(e.what())));
    return std::nullopt;
  }
}

std::optional<NotificationAction> NotificationActions::actionFor(const std::string& key, const Json& value) {
  if (key == "forum") return NotificationAction{NotificationAction::Kind::Forum, QStringLiteral("Goto Forum"), {}};
  if (key == "performance_analysis")
    return NotificationAction{
        NotificationAction::Kind::PerformanceAnalysis, QStringLiteral("Performance Analysis"), {}};
  // The two keys above never look at their value, so even a null one gives the action. An unknown
  // key is dropped without a log line.
  if (key != "link") return std::nullopt;

  if (!value.is_object()) {
    log(QStringLiteral("Notification link ignored: not an object"));
    return std::nullopt;
  }
  // These defaults survive for a field that is absent or null: an empty link object gives "Visit"
  // and the partner website. A field of another type drops the whole link instead of falling back.
  NotificationAction link{NotificationAction::Kind::Link, QStringLiteral("Visit"), PartnerCode::website()};
  for (const char* field : {"label", "url"}) {
    const auto it = value.find(field);
    if (it == value.end() || it->is_null()) continue;
    if (!it->is_string()) {
      log(QStringLiteral("Notification link ignored: \"%1\" is not text").arg(QLatin1String(field)));
      return std::nullopt;
    }
    (std::string(field) == "label" ? link.label : link.url) = QString::fromStdString(it->get<std::string>());
  }
  link.label = ShownText::shortText(link.label);
  // Checked on the final url, so the default has to pass as well. A url without a scheme, such as
  // "example/page", is dropped here.
  const QString scheme = QUrl(link.url).scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    log(QStringLiteral("Notification link ignored: only http and https links open"));
    return std::nullopt;
  }
  return link;
}

std::vector<NotificationAction> NotificationActions::actionList(const std::optional<Json>& actions) {
  std::vector<NotificationAction> out;
  if (!actions || !actions->is_object()) return out;
  for (auto it = actions->begin(); it != actions->end(); ++it)
    if (auto action = actionFor(it.key(), it.value())) out.push_back(*action);
  return out;
}

}  // namespace wf
