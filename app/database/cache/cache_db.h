// The cache table: one row per key, created or replaced in one step.
#pragma once

#include "database/cache/cache.h"
#include "database/db_connection.h"
#include "dto/res.h"

#include <QFuture>

#include <optional>

namespace wf {

namespace db {
struct CacheTable;
}  // namespace db

class CacheDb {
 public:
  explicit CacheDb(db::DbConnection* connection = nullptr);

  QFuture<std::optional<Cache>> fetchByKey(const QString& key);
  // Stores the value under the key: a new row, or the key's row with a new value and
  // updated_at (created_at kept). Look-up and write are one job, so one row per key holds.
  QFuture<void> create(const Cache& cache);
  QFuture<void> updateValue(const Cache& cache);  // by id: value and updated_at
  QFuture<Res> deleteByKey(const QString& key);

  // The same steps inside a job that already runs on the worker.
  static std::optional<Cache> fetchByKeyIn(db::Database& db, const QString& key);
  static void createIn(db::Database& db, const QString& key, const QString& value);
  static Res deleteByKeyIn(db::Database& db, const QString& key);

 private:
  using T = db::CacheTable;  // the table this class reads and writes
  db::DbConnection& connection_;
};

}  // namespace wf
