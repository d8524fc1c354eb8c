// A key-value store of texts kept in memory and in one JSON file. Every change writes the
// whole file anew beside the old one, and only a complete new file replaces it, so an
// interrupted write leaves the previous file whole. A write that fails (a full disk, a
// file-size limit) is logged and reported, the previous file stays byte for byte as it was,
// and so does the value in memory: what the run goes on with is what the file holds.
//
// A write returns once the new file is on the disk and in its place (synced, renamed, the folder
// synced), on the caller's thread: what it reports done survives a kill or a power cut, at the
// price of the disk's wait. A missing folder is made first; a failure names its system reason.
//
// The file is read only if it is a regular file of at most kMaxFileBytes, and the store never
// writes a larger one. So what a write costs is bounded: each value is kept encoded as it goes
// in the file, a write encodes only the value it changes and joins the rest as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace wf {

class PreferenceFile {
 public:
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;

  // What was found at the path at the start and could not be read as the store: it was moved
  // aside unchanged, and the store started empty.
  struct SetAside {
    QString reason;  // follows the file's name: "is a named pipe, not a file"
    QString keptAs;  // where it is now; empty when it could not be moved and is still in place
  };

  // Loads the file; a missing one starts an empty store. One that cannot be read as the store
  // (not a regular file, too large, unreadable, not a JSON object) is set aside (logged).
  explicit PreferenceFile(QString path);
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;

  std::optional<QString> get(const QString& key) const;
  // Whether the file now holds the change; when not, nothing changed.
  bool set(const QString& key, const QString& value);
  bool remove(const QString& key);
  const QString& path() const { return path_; }
  // The system's reason for the last write that failed; empty after one that succeeded.
  QString lastWriteError() const;
  const std::optional<SetAside>& setAside() const { return setAside_; }

  // Keeps a value that could not be read beside the file ("<file>.damaged-<key>") before it
  // is dropped.
  void keepDamagedValue(const QString& key) const;
  static QString damagedValuePath(const QString& path, const QString& key);
  // The first of "<file>.damaged", "<file>.damaged.2", ... that names nothing yet.
  static QString freeDamagedPath(const QString& path);

  // Tests stand in for a disk that fails once the new file is written: called before the new
  // file is made to last and put in place; false fails the write.
  static void setBeforeCommitForTests(std::function<bool()> hook);

 private:
  struct Entry {
    QString key;
    QString value;
    QByteArray encoded;  // "key":"value" as the file holds it
  };
  void load();
  void setAsideWholeFile(const QString& reason);
  bool persist(const std::vector<Entry>& entries);
  void removeLeftoverTemporaries() const;
  std::vector<Entry>::const_iterator find(const QString& key) const;

  QString path_;
  std::vector<Entry> entries_;  // in the order first written
  QString lastWriteError_;
  std::optional<SetAside> setAside_;
};

}  // namespace wf
