// The run's database made unusable for one test: a folder takes the file's place in a fresh
// application-support folder, so the opening fails and so does every job, naming the file and
// SQLite's reason ("unable to open database file"). Gone with it: the connection opens a
// usable file again.
#pragma once

#include "database/db_connection.h"
#include "test_registry.h"
#include "util/core/app_paths.h"

#include <QDir>

namespace wf::test {

class BrokenRunDatabase {
 public:
  explicit BrokenRunDatabase(const QString& tag) {
    freshDataDir(tag);
    db::DbConnection::instance().restartForTests();
    path_ = AppPaths::appSupportFile("drift_app.db");
    QDir().mkpath(path_);
  }
  ~BrokenRunDatabase() {
    db::DbConnection::instance().restartForTests();
    QDir().rmdir(path_);
  }
  BrokenRunDatabase(const BrokenRunDatabase&) = delete;
  BrokenRunDatabase& operator=(const BrokenRunDatabase&) = delete;

  QString path() const { return path_; }

 private:
  QString path_;
};

}  // namespace wf::test
