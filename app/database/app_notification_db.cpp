/*
 * Reads and writes announcements as jobs on the database connection, each answered through a
 * future. Reads turn rows into models through one conversion that also evens out the viewed time;
 * both ways of storing share one insert. An announcement counts as unread while its viewed time is
 * null, which the unread count and the marking both rely on.
 */
#include "database/app_notification_db.h"

#include "database/tables.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

AppNotification fromRow(const AppNotificationData& row) {
  // The row passes through JSON, so the column names must match the keys the model reads.
  AppNotification n = AppNotification::fromJson(row.toJson());
  // Earlier builds marked announcements seen in ISO text; they read as every other time column.
  if (n.viewed_at)
    if (const auto time = Helpers::parseDateTime(*n.viewed_at)) n.viewed_at = Helpers::dateToString(*time);
  return n;
}

std::optional<AppNotification> fromOptionalRow(const std::optional<AppNotificationData>& row) {
  if (!row) return std::nullopt;
  return fromRow(*row);
}

// The service's "created_at" is kept, so the list can show when the announcement was made.
void createIn(Database& db, const AppNotification& n) {
  AppNotificationCompanion c;
  // An unset id leaves the choice of the row id to the database.
  if (n.id) c.id = *n.id;
  c.title = n.title;
  c.message = n.message;
  c.thumbnail = n.thumbnail;
  c.payload = n.payload;
  c.created_at = n.created_at;
  db.insert(c);
}

}  // namespace

// Only a reference is kept, so a connection passed in must outlive this object.
AppNotificationDb::AppNotificationDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<void> AppNotificationDb::createIfNotExists(const AppNotification& notification) {
  // The job runs later on the worker thread, so it holds its own copy of the announcement.
  return connection_.run([notification](Database& db) {
    db.transaction([&] {
      // This leaves only the transaction's lambda, with nothing written. Without an id the look-up
      // is skipped.
      if (notification.id && db.selectOne<AppNotificationData>({eq(T::id, *notification.id)})) return;
      createIn(db, notification);
    });
  });
}

QFuture<void> AppNotificationDb::create(const AppNotification& notification) {
  return connection_.run([notification](Database& db) { createIn(db, notification); });
}

QFuture<std::optional<AppNotification>> AppNotificationDb::find(int id) {
  return connection_.run(
      [id](Database& db) { return fromOptionalRow(db.selectOne<AppNotificationData>({eq(T::id, id)})); });
}

QFuture<std::optional<AppNotification>> AppNotificationDb::last() {
  // Last means first in the id order, not the latest created_at.
  return connection_.run([](Database& db) { return fromOptionalRow(db.selectOne<AppNotificationData>({}, T::id)); });
}

QFuture<std::vector<AppNotification>> AppNotificationDb::fetchAll() {
  return connection_.run([](Database& db) {
    std::vector<AppNotification> out;
    for (const auto& row : db.select<AppNotificationData>({}, T::id, kListLimit)) out.push_back(fromRow(row));
    return out;
  });
}

QFuture<int> AppNotificationDb::unreadNotificationCount() {
  return connection_.run([](Database& db) { return int(db.count<T>({isNull(T::viewed_at)})); });
}

QFuture<int> AppNotificationDb::markViewed(const std::vector<int>& ids, const QString& viewedAt) {
  return connection_.run([ids, viewedAt](Database& db) {
    int changed = 0;
    db.transaction([&] {
      AppNotificationCompanion c;
      c.viewed_at = viewedAt;
      // The null check keeps the first viewed time and the count honest: for ids 4, 4 and 9, with
      // 9 already viewed, the updates give 1, 0 and 0, so 1 is returned.
      for (int id : ids) changed += db.update(c, {eq(T::id, id), isNull(T::viewed_at)});
    });
    return changed;
  });
}

}  // namespace wf
