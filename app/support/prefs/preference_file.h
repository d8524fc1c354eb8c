// A key-value store of texts kept in memory and in one JSON file. Every change rewrites the
// file through QSaveFile, so an interrupted write leaves the previous file whole; a write that
// fails (a full disk, a file-size limit) is cancelled, logged and reported, the previous file
// stays byte for byte as it was, and so does the value in memory: what the run goes on with
// is what the file holds.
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
  // Whether the file now holds the change; when not, nothing changed.
  bool set(const QString& key, const QString& value);
  bool remove(const QString& key);
  const QString& path() const { return path_; }
  // The system's reason for the last write that failed; empty after one that succeeded.
  const QString& lastWriteError() const { return lastWriteError_; }

  // Keeps a value that could not be read beside the file ("<file>.damaged-<key>") before it
  // is dropped.
  void keepDamagedValue(const QString& key) const;
  static QString damagedValuePath(const QString& path, const QString& key);

  // Tests stand in for a crash in the middle of a write: called with the open save file
  // after the new content is written and before it is committed.
  static void setBeforeCommitForTests(std::function<void(QSaveFile&)> hook);

 private:
  bool persist();
  void removeLeftoverTemporaries() const;

  QString path_;
  Json values_ = Json::object();  // key -> text, in the order first written
  QString lastWriteError_;
};

}  // namespace wf
