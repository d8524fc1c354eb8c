/*
 * Reads and writes cache rows at two levels: static steps that work on an open database inside a
 * running job, and methods that queue a job around them and answer through a future. Code already
 * on the worker calls the static steps directly.
 */
#include "database/cache/cache_db.h"

#include "database/tables.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

CacheDb::CacheDb(DbConnection* connection) : connection_(connection ? *connection : DbConnection::instance()) {}

std::optional<Cache> CacheDb::fetchByKeyIn(Database& db, const QString& key) {
  auto row = db.selectOne<CacheData>({eq(T::key, key)});
  if (!row) return std::nullopt;
  return Cache::fromJson(row->toJson());
}

void CacheDb::createIn(Database& db, const QString& key, const QString& value) {
  db.transaction([&] {
    const QString now = Helpers::getCurrentDateTime();
    if (auto stored = db.selectOne<CacheData>({eq(T::key, key)})) {
      CacheCompanion c;
      // Only the fields set here are written, so the key and created_at of the stored row stay as
      // they are.
      c.value = value;
      c.updated_at = now;
      db.update(c, {eq(T::id, stored->id)});
    } else {
      CacheCompanion c;
      c.key = key;
      c.value = value;
      c.created_at = now;
      c.updated_at = now;
      db.insert(c);
    }
  });
}

Res CacheDb::deleteByKeyIn(Database& db, const QString& key) {
  return Res{db.remove<T>({eq(T::key, key)}) > 0 ? Res::kDeleted : Res::kFailed};
}

QFuture<std::optional<Cache>> CacheDb::fetchByKey(const QString& key) {
  return connection_.run([key](Database& db) { return fetchByKeyIn(db, key); });
}

QFuture<void> CacheDb::create(const Cache& cache) {
  // Only key and value are taken along; the id and times of the given record play no part.
  return connection_.run([key = cache.key, value = cache.value](Database& db) { createIn(db, key, value); });
}

QFuture<void> CacheDb::updateValue(const Cache& cache) {
  return connection_.run([cache](Database& db) {
    // The id picks the row to update, so a record without one is refused before any write.
    if (!cache.id) throw DbError("A cached value can only be updated by its id");
    CacheCompanion c;
    c.value = cache.value;
    c.updated_at = Helpers::getCurrentDateTime();
    db.update(c, {eq(T::id, *cache.id)});
  });
}

QFuture<Res> CacheDb::deleteByKey(const QString& key) {
  return connection_.run([key](Database& db) { return deleteByKeyIn(db, key); });
}

}  // namespace wf
