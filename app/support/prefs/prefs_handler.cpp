#include "support/prefs/prefs_handler.h"

#include "support/prefs/preference_file.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <memory>

namespace wf {
namespace {

std::unique_ptr<PreferenceFile>& store() {
  static std::unique_ptr<PreferenceFile> s;
  return s;
}

bool write(const QString& key, const QString& value) {
  return store() && store()->set(key, value);
}

}  // namespace

QFuture<void> PrefsHandler::init() {
  if (!store()) store() = std::make_unique<PreferenceFile>(AppPaths::appSupportFile(kFileName));
  return QtFuture::makeReadyFuture();
}

bool PrefsHandler::isOpen() { return store() != nullptr; }

void PrefsHandler::closeForTests() { store().reset(); }

void PrefsHandler::discardUnreadable(const QString& key, const QString& reason) {
  log(QStringLiteral("Preferences: removed the unreadable value of \"") + key + QStringLiteral("\": ") + reason);
  if (!store()) return;
  store()->keepDamagedValue(key);
  store()->remove(key);
}

std::optional<Json> PrefsHandler::readObject(const QString& key) {
  if (!store()) return std::nullopt;
  const auto text = store()->get(key);
  if (!text) return std::nullopt;
  Json value;
  try {
    value = parseJson(text->toStdString());
  } catch (const JsonError&) {
    // The parser's message quotes the text, which may be personal data: keep it out of the log.
    discardUnreadable(key, QStringLiteral("not JSON"));
    return std::nullopt;
  }
  if (!value.is_object()) {
    discardUnreadable(key, QStringLiteral("expected an object, got ") + QString::fromStdString(jsonKind(value)));
    return std::nullopt;
  }
  return value;
}

std::optional<User> PrefsHandler::getUser() {
  const auto json = readObject(kUser);
  if (!json) return std::nullopt;
  try {
    return User::fromJson(*json);
  } catch (const JsonError& e) {
    discardUnreadable(kUser, QString::fromStdString(e.what()));
    return std::nullopt;
  }
}

bool PrefsHandler::saveUser(const User& user) { return write(kUser, dumpJson(user.toJson())); }

std::optional<Json> PrefsHandler::getExamJson() { return readObject(kActiveExam); }

bool PrefsHandler::saveExamJson(const Json& exam) { return write(kActiveExam, dumpJson(exam)); }

bool PrefsHandler::removeExam() {
  return store() && store()->remove(kActiveExam);
}

bool PrefsHandler::hasPendingExam() {
  if (!store()) return false;
  const auto text = store()->get(kActiveExam);
  return text && !text->isEmpty();
}

Reminders PrefsHandler::getReminders() {
  const auto json = readObject(kReminders);
  if (!json) return {};
  Reminders out;
  try {
    for (auto it = json->begin(); it != json->end(); ++it) {
      if (!it->is_array()) throw JsonError("\"" + it.key() + "\": expected an array, got " + jsonKind(*it));
      std::vector<ReminderDto> list;
      for (const Json& element : *it) list.push_back(ReminderDto::fromJson(element));
      out.put(QString::fromStdString(it.key()), std::move(list));
    }
  } catch (const JsonError& e) {
    discardUnreadable(kReminders, QString::fromStdString(e.what()));
    return {};
  }
  return out;
}

bool PrefsHandler::updateReminders(const Reminders& reminders) {
  Json map = Json::object();
  for (const auto& [weekday, list] : reminders) {
    Json array = Json::array();
    for (const ReminderDto& r : list) array.push_back(r.toJson());
    map[weekday.toStdString()] = array;
  }
  return write(kReminders, dumpJson(map));
}

Json PrefsHandler::getSettings() { return readObject(kSettings).value_or(Json::object()); }

bool PrefsHandler::setSetting(const Json& settings) { return write(kSettings, dumpJson(settings)); }

std::optional<QString> PrefsHandler::getAppState() {
  if (!store()) return std::nullopt;
  return store()->get(kAppState);
}

bool PrefsHandler::setAppState(const QString& state) { return write(kAppState, state); }

}  // namespace wf
