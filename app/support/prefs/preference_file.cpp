#include "support/prefs/preference_file.h"

#include "util/core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace wf {
namespace {

std::function<void(QSaveFile&)>& beforeCommit() {
  static std::function<void(QSaveFile&)> hook;
  return hook;
}

// The next write replaces an unreadable file: keep its bytes beside it first, so nothing a
// candidate stored is destroyed without a copy.
void keepDamagedCopy(const QString& path) {
  const QString copy = path + QStringLiteral(".damaged");
  QFile::remove(copy);
  if (QFile::copy(path, copy))
    log(QStringLiteral("Preferences: the unreadable file was kept as ") + copy);
}

}  // namespace

void PreferenceFile::setBeforeCommitForTests(std::function<void(QSaveFile&)> hook) {
  beforeCommit() = std::move(hook);
}

QString PreferenceFile::damagedValuePath(const QString& path, const QString& key) {
  return path + QStringLiteral(".damaged-") + key;
}

void PreferenceFile::keepDamagedValue(const QString& key) const {
  const auto text = get(key);
  if (!text) return;
  const QString copy = damagedValuePath(path_, key);
  QSaveFile file(copy);
  const QByteArray bytes = text->toUtf8();
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit()) {
    log(QStringLiteral("Preferences: the unreadable value of \"") + key + QStringLiteral("\" was kept as ") + copy);
  } else {
    file.cancelWriting();
    log(QStringLiteral("Preferences: could not keep the unreadable value of \"") + key + QStringLiteral("\": ") +
        file.errorString());
  }
}

// A write killed before its commit leaves QSaveFile's "<file>.XXXXXX" behind.
void PreferenceFile::removeLeftoverTemporaries() const {
  const QFileInfo info(path_);
  const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                    QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  const QDir folder = info.absoluteDir();
  for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden)) {
    if (!leftover.match(name).hasMatch()) continue;
    if (QFile::remove(folder.filePath(name))) log(QStringLiteral("Preferences: removed the unfinished write ") + name);
  }
}

PreferenceFile::PreferenceFile(QString path) : path_(std::move(path)) {
  removeLeftoverTemporaries();
  QFile file(path_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    log(QStringLiteral("Preferences: could not open ") + path_ + QStringLiteral(": ") + file.errorString());
    return;
  }
  Json loaded;
  try {
    loaded = parseJson(file.readAll());
  } catch (const JsonError&) {
    log(QStringLiteral("Preferences: the file is not JSON and is ignored: ") + path_);
    file.close();
    keepDamagedCopy(path_);
    return;
  }
  if (!loaded.is_object()) {
    log(QStringLiteral("Preferences: the file is not a JSON object and is ignored: ") + path_);
    file.close();
    keepDamagedCopy(path_);
    return;
  }
  bool dropped = false;
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    if (it->is_string()) {
      values_[it.key()] = *it;
    } else {
      log(QStringLiteral("Preferences: dropped the non-text value of \"") + QString::fromStdString(it.key()) + "\"");
      dropped = true;
    }
  }
  if (dropped) {
    file.close();
    keepDamagedCopy(path_);
  }
}

std::optional<QString> PreferenceFile::get(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

bool PreferenceFile::set(const QString& key, const QString& value) {
  const Json before = values_;
  values_[key.toStdString()] = value;
  if (persist()) return true;
  values_ = before;  // in the place it held, so the order of the keys stays too
  return false;
}

bool PreferenceFile::remove(const QString& key) {
  const Json before = values_;
  if (values_.erase(key.toStdString()) == 0) return true;
  if (persist()) return true;
  values_ = before;
  return false;
}

bool PreferenceFile::persist() {
  QSaveFile file(path_);
  auto fail = [&](const QString& why, bool cancel) {
    // Without this the commit would put a short or empty file in place of the old one.
    if (cancel) file.cancelWriting();
    lastWriteError_ = why.isEmpty() ? QStringLiteral("unknown error") : why;
    log(QStringLiteral("Preferences: could not write ") + path_ + QStringLiteral(": ") + lastWriteError_);
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString(), true);
  const QByteArray bytes = dumpJson(values_).toUtf8();
  if (file.write(bytes) != bytes.size()) return fail(file.errorString(), true);
  if (!file.flush() || file.error() != QFileDevice::NoError) return fail(file.errorString(), true);
  if (beforeCommit()) beforeCommit()(file);
  if (!file.commit()) return fail(file.errorString(), false);
  lastWriteError_.clear();
  return true;
}

}  // namespace wf
