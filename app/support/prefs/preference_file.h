// A key-value store of texts kept in memory and in one JSON file. Every change rewrites the
// file through QSaveFile, so an interrupted write leaves the previous file whole.
#pragma once

#include "util/core/json.h"

#include <QString>
#include <functional>
#include <optional>

class QSaveFile;

namespace wf {

class PreferenceFile {
 public:
  // Loads the file; a missing or unreadable file starts an empty store (logged).
  explicit PreferenceFile(QString path);

  std::optional<QString> get(const QString& key) const;
  void set(const QString& key, const QString& value);
  void remove(const QString& key);
  const QString& path() const { return path_; }

  // Tests stand in for a crash in the middle of a write: called with the open save file
  // after the new content is written and before it is committed.
  static void setBeforeCommitForTests(std::function<void(QSaveFile&)> hook);

 private:
  void persist() const;

  QString path_;
  Json values_ = Json::object();  // key -> text, in the order first written
};

}  // namespace wf
