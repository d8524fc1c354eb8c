#include "support/prefs/preference_file.h"

#include "util/core/json.h"
#include "util/core/json_scan.h"
#include "util/core/log.h"
#include "util/core/make_folder.h"
#include "util/core/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace wf {
namespace {

std::function<bool()>& beforeCommit() {
  static std::function<bool()> hook;
  return hook;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A new file written beside the store's, not yet in its place.
struct WrittenFile {
  int fd = -1;
  QByteArray name;
  void discard() {
    ::close(fd);
    ::unlink(name.constData());
  }
};

// The rename is on disk only once the folder's entries are.
void syncFolderOf(const QString& path) {
  const int fd =
      ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0)
    log(QStringLiteral("Preferences: the folder of ") + path + QStringLiteral(" could not be synced: ") +
        systemError());
  ::close(fd);
}

// "<file>.XXXXXX", the form an unfinished write left behind is known by at the next start. A
// folder that is missing (it could not be made at the start, or went) is made first.
WrittenFile createBeside(const QString& path, QString* why) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  bool folderMade = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray name = QFile::encodeName(path) + '.';
    for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, name};
    if (errno == ENOENT && !std::exchange(folderMade, true)) {
      const QString folder = QFileInfo(path).absolutePath();
      if (const QString failed = makeFolder(folder); !failed.isEmpty()) {
        *why = QStringLiteral("its folder %1 cannot be created: %2").arg(QDir::toNativeSeparators(folder), failed);
        return {};
      }
      continue;
    }
    if (errno != EEXIST) break;
  }
  *why = systemError();
  return {};
}

bool writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += n;
  }
  return true;
}

QByteArray encodeText(const std::string& text) {
  return QByteArray::fromStdString(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
}

QByteArray encodeEntry(const QString& key, const QString& value) {
  return encodeText(key.toStdString()) + ':' + encodeText(value.toStdString());
}

bool nameIsTaken(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
}

// Moves the file (whatever it is) to a name that was free, without replacing anything there
// and without opening it: a named pipe in its place would block the open.
bool moveWithoutReplacing(const QString& from, const QString& to, QString* why) {
  const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
  // A file system without the flag: the name was free a moment ago, and no other copy of the
  // program writes in this folder.
  if ((errno == EINVAL || errno == ENOSYS) && ::rename(source.constData(), target.constData()) == 0) return true;
  *why = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

// Writes bytes to a new file, replacing nothing: a copy of what a candidate stored.
bool keepCopy(const QString& path, const QByteArray& bytes, QString* why) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
    return true;
  *why = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace

void PreferenceFile::setBeforeCommitForTests(std::function<bool()> hook) { beforeCommit() = std::move(hook); }

QString PreferenceFile::lastWriteError() const { return lastWriteError_; }

QString PreferenceFile::damagedValuePath(const QString& path, const QString& key) {
  return path + QStringLiteral(".damaged-") + key;
}

QString PreferenceFile::freeDamagedPath(const QString& path) {
  const QString first = path + QStringLiteral(".damaged");
  if (!nameIsTaken(first)) return first;
  for (int n = 2;; ++n) {
    const QString next = first + QLatin1Char('.') + QString::number(n);
    if (!nameIsTaken(next)) return next;
  }
}

void PreferenceFile::keepDamagedValue(const QString& key) const {
  const auto text = get(key);
  if (!text) return;
  const QString copy = damagedValuePath(path_, key);
  QString why;
  if (keepCopy(copy, text->toUtf8(), &why))
    log(QStringLiteral("Preferences: the unreadable value of \"") + key + QStringLiteral("\" was kept as ") + copy);
  else
    log(QStringLiteral("Preferences: could not keep the unreadable value of \"") + key + QStringLiteral("\": ") + why);
}

// A write cut short before its rename leaves its "<file>.XXXXXX" behind.
void PreferenceFile::removeLeftoverTemporaries() const {
  const QFileInfo info(path_);
  const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                    QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  const QDir folder = info.absoluteDir();
  for (const QString& name :
       folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden)) {
    if (!leftover.match(name).hasMatch()) continue;
    if (QFile::remove(folder.filePath(name))) log(QStringLiteral("Preferences: removed the unfinished write ") + name);
  }
}

PreferenceFile::PreferenceFile(QString path) : path_(std::move(path)) {
  removeLeftoverTemporaries();
  load();
}

void PreferenceFile::setAsideWholeFile(const QString& reason) {
  const QString name = QDir::toNativeSeparators(path_);
  const QString keptAs = freeDamagedPath(path_);
  QString why;
  if (moveWithoutReplacing(path_, keptAs, &why)) {
    log(QStringLiteral("Preferences: the file ") + name + QLatin1Char(' ') + reason +
        QStringLiteral("; it was set aside as ") + QDir::toNativeSeparators(keptAs) +
        QStringLiteral(" and the store starts empty"));
    setAside_ = SetAside{reason, keptAs};
  } else {
    log(QStringLiteral("Preferences: the file ") + name + QLatin1Char(' ') + reason +
        QStringLiteral("; it could not be set aside (") + why + QStringLiteral(") and the store starts empty"));
    setAside_ = SetAside{reason, {}};
  }
}

void PreferenceFile::load() {
  const WholeFile file = readWholeFile(path_, kMaxFileBytes);
  if (file.outcome == WholeFile::Outcome::Missing) return;
  if (!file.read()) return setAsideWholeFile(file.reason);
  if (file.bytes.isEmpty()) return;  // holds nothing; the next write replaces it
  Json loaded;
  try {
    loaded = parseJson(file.bytes);
  } catch (const JsonError&) {
    return setAsideWholeFile(QStringLiteral("is not readable as saved details (not JSON)"));
  }
  if (!loaded.is_object())
    return setAsideWholeFile(QStringLiteral("is not readable as saved details (not a JSON object)"));
  // Each value as the file writes it, so that it is not encoded again; the last of a repeated
  // name, as the parse keeps it.
  std::map<std::string, QByteArray> written;
  for (const JsonMember& member : jsonObjectMembers(file.bytes))
    written[jsonMemberName(file.bytes, member)] = member.whole.in(file.bytes).toByteArray();
  bool dropped = false;
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    if (!it->is_string()) {
      log(QStringLiteral("Preferences: dropped the non-text value of \"") + QString::fromStdString(it.key()) + "\"");
      dropped = true;
      continue;
    }
    const QString key = QString::fromStdString(it.key());
    const QString value = QString::fromStdString(it->get<std::string>());
    entries_.push_back({key, value, written[it.key()]});
  }
  if (!dropped) return;
  // The next write drops those values from the file: keep the file as it was first.
  const QString copy = freeDamagedPath(path_);
  QString why;
  if (keepCopy(copy, file.bytes, &why))
    log(QStringLiteral("Preferences: the file with the dropped values was kept as ") + copy);
  else log(QStringLiteral("Preferences: could not keep the file with the dropped values: ") + why);
}

std::vector<PreferenceFile::Entry>::const_iterator PreferenceFile::find(const QString& key) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

std::optional<QString> PreferenceFile::get(const QString& key) const {
  const auto it = find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->value;
}

bool PreferenceFile::set(const QString& key, const QString& value) {
  std::vector<Entry> next = entries_;  // the texts are shared, not copied
  Entry entry{key, value, encodeEntry(key, value)};
  const auto at = find(key);
  if (at == entries_.end()) next.push_back(std::move(entry));
  else next[std::size_t(at - entries_.begin())] = std::move(entry);  // in the place it held
  if (!persist(next)) return false;
  entries_ = std::move(next);
  return true;
}

bool PreferenceFile::remove(const QString& key) {
  const auto at = find(key);
  if (at == entries_.end()) return true;
  std::vector<Entry> next = entries_;
  next.erase(next.begin() + (at - entries_.begin()));
  if (!persist(next)) return false;
  entries_ = std::move(next);
  return true;
}

bool PreferenceFile::persist(const std::vector<Entry>& entries) {
  auto fail = [&](const QString& why) {
    lastWriteError_ = why.isEmpty() ? QStringLiteral("unknown error") : why;
    log(QStringLiteral("Preferences: could not write ") + path_ + QStringLiteral(": ") + lastWriteError_);
    return false;
  };
  qsizetype size = 2;
  for (const Entry& e : entries) size += e.encoded.size() + 1;
  // A larger file would not be read at the next start.
  if (size > kMaxFileBytes)
    return fail(QStringLiteral("the saved details would be larger than ") + byteSizeText(kMaxFileBytes));
  QByteArray bytes;
  bytes.reserve(size);
  bytes += '{';
  for (const Entry& e : entries) {
    if (bytes.size() > 1) bytes += ',';
    bytes += e.encoded;
  }
  bytes += '}';
  QString why;
  WrittenFile file = createBeside(path_, &why);
  if (file.fd < 0) return fail(why);
  // Made to last before it takes the old file's place, and both before the caller is told it is
  // done: a write reported done survives a kill or a power cut that comes after it.
  if (!writeAll(file.fd, bytes)) why = systemError();
  else if (beforeCommit() && !beforeCommit()()) why = QStringLiteral("the disk did not keep the new file");
  else if (::fdatasync(file.fd) != 0) why = systemError();
  if (!why.isEmpty()) {
    file.discard();
    return fail(why);
  }
  if (::close(file.fd) != 0 || ::rename(file.name.constData(), QFile::encodeName(path_).constData()) != 0) {
    why = systemError();
    ::unlink(file.name.constData());
    return fail(why);
  }
  syncFolderOf(path_);
  lastWriteError_.clear();
  return true;
}

}  // namespace wf
