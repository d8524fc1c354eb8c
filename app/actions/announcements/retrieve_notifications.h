// Fetches the announcements the device does not have yet and stores them. One fetch runs at a
// time app-wide: a call while one runs joins it and is told when it ends.
#pragma once

#include "models/app_notification.h"

#include <QObject>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace wf {

class RetrieveNotifications {
 public:
  // Returns at once; onDone runs on the UI thread after a successful reply has been stored,
  // while `context` lives. A failed fetch calls nothing.
  static void run(QObject* context, std::function<void()> onDone);
  static bool isInFlight();
  // The request layer's words for the last fetch that ended without storing ("" when the store
  // failed); none when the last one stored, or none has ended.
  static std::optional<QString> lastFailure();

  // The announcements of a reply that are stored: those with an id (one without would take a
  // local id and be fetched again for ever).
  static std::vector<AppNotification> storable(const std::vector<AppNotification>& received);
};

// Tells every bell when the stored announcements or their seen state changed, and the
// notifications page when a fetch ended, however it ended.
class NotificationEvents : public QObject {
  Q_OBJECT
 public:
  static NotificationEvents& instance();
  void notifyChanged() { emit changed(); }
  void notifyFetchEnded() { emit fetchEnded(); }

 signals:
  void changed();
  void fetchEnded();
};

}  // namespace wf
