// Announcements kept on the device (table app_notification); the row id is the service's id.
#pragma once

#include "database/db_connection.h"
#include "models/app_notification.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

namespace db {
struct AppNotificationTable;
}  // namespace db

class AppNotificationDb {
 public:
  explicit AppNotificationDb(db::DbConnection* connection = nullptr);

  // Stores the announcement unless its id is already stored (one step); one without an id
  // is always stored under a new row id.
  QFuture<void> createIfNotExists(const AppNotification& notification);
  // Stores it under its id (a new id when it has none); an id already stored fails.
  QFuture<void> create(const AppNotification& notification);
  QFuture<std::optional<AppNotification>> find(int id);
  QFuture<std::optional<AppNotification>> last();
  QFuture<std::vector<AppNotification>> fetchAll();  // newest 100, newest first
  QFuture<int> unreadNotificationCount();
  // Sets the viewed time ("yyyy-MM-dd HH:mm:ss" local, as every time column) of the listed
  // announcements that have none; gives how many changed.
  QFuture<int> markViewed(const std::vector<int>& ids, const QString& viewedAt);

 private:
  using T = db::AppNotificationTable;     // the table this class reads and writes
  static constexpr int kListLimit = 100;  // rows a list gives at most
  db::DbConnection& connection_;
};

}  // namespace wf
