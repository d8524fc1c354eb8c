#include "support/prefs/preference_file.h"

#include "util/core/log.h"

#include <QFile>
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

PreferenceFile::PreferenceFile(QString path) : path_(std::move(path)) {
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
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    if (it->is_string()) {
      values_[it.key()] = *it;
    } else {
      log(QStringLiteral("Preferences: dropped the non-text value of \"") + QString::fromStdString(it.key()) + "\"");
    }
  }
}

std::optional<QString> PreferenceFile::get(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

void PreferenceFile::set(const QString& key, const QString& value) {
  values_[key.toStdString()] = value;
  persist();
}

void PreferenceFile::remove(const QString& key) {
  if (values_.erase(key.toStdString()) > 0) persist();
}

void PreferenceFile::persist() const {
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    log(QStringLiteral("Preferences: could not write ") + path_ + QStringLiteral(": ") + file.errorString());
    return;
  }
  file.write(dumpJson(values_).toUtf8());
  if (beforeCommit()) beforeCommit()(file);
  if (!file.commit())
    log(QStringLiteral("Preferences: could not write ") + path_ + QStringLiteral(": ") + file.errorString());
}

}  // namespace wf
