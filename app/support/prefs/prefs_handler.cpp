/*
 * Keeps the app's preferences as JSON texts in one process-wide PreferenceFile, which init()
 * opens. Writes dump a record to text and hand it to the store; most reads parse the text through
 * readObject and then through the record's own reader. A value that fails at either stage goes to
 * discardUnreadable, which copies it aside, removes it and marks its key for takeSetAside.
 * Reminders are the exception: they are read one by one, so the good ones outlive the bad.
 */
#include "support/prefs/prefs_handler.h"

#include "support/prefs/preference_file.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <utility>

namespace wf {
namespace {

// Null until init() fills it and again after closeForTests(), so it is tested before it is used.
std::unique_ptr<PreferenceFile>& store() {
  static std::unique_ptr<PreferenceFile> s;
  return s;
}

// Gives false while the store is closed, so a write before init() reads as a failed one.
bool write(const QString& key, const QString& value) { return store() && store()->set(key, value); }

// Whether the note about the file set aside has been given; init() clears it with each store it
// opens.
bool& setAsideFileTold() {
  static bool told = false;
  return told;
}

// Keys with a value set aside and not yet told. Held in memory, so the marks end with the run.
QSet<QString>& setAsideKeys() {
  static QSet<QString> keys;
  return keys;
}

// The form getReminders() reads back: weekday to array. Both updateReminders() and the repair of a
// partly readable value write it.
Json remindersJson(const Reminders& reminders) {
  Json map = Json::object();
  for (const auto& [weekday, list] : reminders) {
    Json array = Json::array();
    for (const ReminderDto& r : list) array.push_back(r.toJson());
    map[weekday.toStdString()] = array;
  }
  return map;
}

}  // namespace

QFuture<void> PrefsHandler::init() {
  // A later call keeps the open store and does not read the file again.
  if (!store()) {
    store() = std::make_unique<PreferenceFile>(AppPaths::appSupportFile(kFileName));
    setAsideFileTold() = false;
  }
  return QtFuture::makeReadyFuture();
}

bool PrefsHandler::isOpen() { return store() != nullptr; }

void PrefsHandler::closeForTests() { store().reset(); }

void PrefsHandler::discardUnreadable(const QString& key, const QString& reason) {
  log(QStringLiteral("Preferences: removed the unreadable value of \"") + key + QStringLiteral("\": ") + reason);
  if (!store()) return;
  setAsideKeys().insert(key);
  // The copy is taken from the value in the store, so it has to come before the removal.
  store()->keepDamagedValue(key);
  store()->remove(key);
}

void PrefsHandler::setAsideUnreadableEntries(const QString& key, const QStringList& problems, const Json& readable) {
  // The last arg() takes the key and the problems together, so a "%1" inside either text is not
  // taken for a place to fill.
  log(QStringLiteral("Preferences: set aside %1 unreadable entr%2 of \"%3\": %4")
          .arg(problems.size())
          .arg(problems.size() == 1 ? QStringLiteral("y") : QStringLiteral("ies"))
          .arg(key, problems.join(QStringLiteral("; "))));
  if (!store()) return;
  setAsideKeys().insert(key);
  store()->keepDamagedValue(key);
  store()->set(key, dumpJson(readable));
}

// The mark is tested and cleared in one step: two failures of a key before this call give one
// true.
bool PrefsHandler::takeSetAside(const QString& key) { return setAsideKeys().remove(key); }

QString PrefsHandler::setAsidePath(const QString& key) {
  return PreferenceFile::damagedValuePath(store() ? store()->path() : AppPaths::appSupportFile(kFileName), key);
}

QString PrefsHandler::takeSetAsideFileNote() {
  // The exchange stands last, so the flag is raised only when there is a note to give.
  if (!store() || !store()->setAside() || std::exchange(setAsideFileTold(), true)) return {};
  const PreferenceFile::SetAside& aside = *store()->setAside();
  const QString name = QFileInfo(store()->path()).fileName();
  if (aside.keptAs.isEmpty())
    return QStringLiteral(
               "Your saved details could not be read: the file %1 %2, and it could not be moved aside. The "
               "app starts without them, and may not be able to save them until that file is moved or "
               "removed (%3).")
        .arg(name, aside.reason, QDir::toNativeSeparators(store()->path()));
  return QStringLiteral(
             "Your saved details could not be read: the file %1 %2. It was kept, unchanged, as %3, and "
             "the app starts without them.")
      .arg(name, aside.reason, QDir::toNativeSeparators(aside.keptAs));
}

QString PrefsHandler::lastWriteFailure() {
  // A write on a closed store leaves no system error behind, so the reason is given here.
  if (!store()) return QStringLiteral("the preferences are not open yet");
  if (store()->lastWriteError().isEmpty()) return {};
  return QStringLiteral("the file %1 could not be written.\nDetails: %2")
      .arg(QDir::toNativeSeparators(store()->path()), store()->lastWriteError());
}

// Absent covers a closed store, a missing key and a value just discarded; takeSetAside() tells the
// last one apart.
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
  // A text such as "[]" or "5" is valid JSON but has no members to look up. The reason names the
  // kind of value, not its content.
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

bool PrefsHandler::removeExam() { return store() && store()->remove(kActiveExam); }

// Looks at the stored text without parsing it, so true does not promise that getExam() will return
// an exam.
bool PrefsHandler::hasPendingExam() {
  if (!store()) return false;
  const auto text = store()->get(kActiveExam);
  return text && !text->isEmpty();
}

Reminders PrefsHandler::getReminders() {
  const auto json = readObject(kReminders);
  if (!json) return {};
  // Each reminder on its own: the ones that read are kept, whatever becomes of the others.
  Reminders out;
  QStringList problems;
  for (auto it = json->begin(); it != json->end(); ++it) {
    const QString weekday = QString::fromStdString(it.key());
    if (!it->is_array()) {
      problems
          << QStringLiteral("\"%1\": expected an array, got %2").arg(weekday, QString::fromStdString(jsonKind(*it)));
      continue;
    }
    std::vector<ReminderDto> list;
    for (std::size_t i = 0; i < it->size(); ++i) {
      try {
        list.push_back(ReminderDto::fromJson((*it)[i]));
      } catch (const JsonError& e) {
        problems << QStringLiteral("\"%1\" item %2: %3").arg(weekday, QString::number(i), QString::fromUtf8(e.what()));
      }
    }
    // The weekday goes in even when none of its items read, with an empty list.
    out.put(weekday, std::move(list));
  }
  if (problems.isEmpty()) return out;
  // Reminders are counted, not weekdays: {"1": [bad]} leaves one weekday in out but keeps 0
  // reminders, and the value is discarded whole. With one good item beside the bad one, kept is 1
  // and the good one is stored again.
  std::size_t kept = 0;
  for (const auto& [weekday, list] : out) kept += list.size();
  if (kept == 0) {
    discardUnreadable(kReminders, problems.join(QStringLiteral("; ")));
    return {};
  }
  setAsideUnreadableEntries(kReminders, problems, remindersJson(out));
  return out;
}

bool PrefsHandler::updateReminders(const Reminders& reminders) {
  return write(kReminders, dumpJson(remindersJson(reminders)));
}

// Missing and discarded settings both come back as an empty object, so callers can look up keys at
// once.
Json PrefsHandler::getSettings() { return readObject(kSettings).value_or(Json::object()); }

bool PrefsHandler::setSetting(const Json& settings) { return write(kSettings, dumpJson(settings)); }

// The state is stored as plain text, not JSON, so it does not go through readObject().
std::optional<QString> PrefsHandler::getAppState() {
  if (!store()) return std::nullopt;
  return store()->get(kAppState);
}

bool PrefsHandler::setAppState(const QString& state) { return write(kAppState, state); }

}  // namespace wf
