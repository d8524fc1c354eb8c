// A connection on a fresh temporary file per test, and a way to wait for its futures.
#pragma once

#include "database/db_connection.h"
#include "settle.h"
#include "test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QFuture>
#include <QTest>

#include <memory>

namespace wf::test {

inline QString freshDbPath(const QString& tag) { return freshDataDir(tag) + "/support/drift_app.db"; }

struct TempDb {
  explicit TempDb(const QString& tag)
      : path(freshDbPath(tag)), connection(std::make_unique<db::DbConnection>([p = path] { return p; })) {}
  QString path;
  std::unique_ptr<db::DbConnection> connection;
  db::DbConnection& conn() { return *connection; }
};

// A stored time text ("yyyy-MM-dd HH:mm:ss") as a date and time.
inline QDateTime at(const QString& text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"); }

// The future's value; rethrows its failure. Time running out stops the run (WF_FINISH).
template <class T>
T await(QFuture<T> future) {
  WF_FINISH(future);
  return future.result();
}

inline void await(QFuture<void> future) {
  WF_FINISH(future);  // rethrows a stored exception
}

// The failure message of a future that must fail; empty when it succeeded.
template <class T>
QString failureOf(QFuture<T> future) {
  try {
    WF_FINISH(future);
    if constexpr (!std::is_void_v<T>) (void)future.result();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace wf::test
