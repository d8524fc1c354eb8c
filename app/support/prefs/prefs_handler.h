// The app's preferences: the user, the unfinished exam, the settings, the practice reminders
// and the last life-cycle state. Reads answer at once from memory; writes write the file at
// once. Before init() every read is absent and every write is skipped.
//
// A stored value that cannot be read (not JSON, or not of its record's form) is logged, kept
// beside the file ("preferences.json.damaged-<key>"), removed, and read as absent, so one bad
// value never blocks a start and nothing is destroyed without a copy.
//
// A value of which only some entries read (reminders) keeps those: the value as stored is
// kept beside the file as above and replaced by what was read, so the rest are never lost.
// Either way the user can be told once (takeSetAside).
//
// A file that cannot be read as the store at all (not a regular file, larger than the store's
// cap, not a JSON object) is moved aside unchanged and the store starts empty; the candidate
// is told once (takeSetAsideFileNote).
//
// Writes give whether the file took the change (false: the disk refused it; the old file is
// left whole and the run goes on with the old value). A caller that the user asked to save
// reports the failure (lastWriteFailure) and goes no further. A write that returns true is on
// the disk (see PreferenceFile).
#pragma once

#include "dto/reminder_dto.h"
#include "models/ordered_map.h"
#include "models/user.h"
#include "util/core/json.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wf {

using Reminders = OrderedMap<QString, std::vector<ReminderDto>>;  // weekday "1".."7" -> reminders

class PrefsHandler {
 public:
  static inline const QString kUser = QStringLiteral("user");
  static inline const QString kActiveExam = QStringLiteral("active_exam");
  static inline const QString kSettings = QStringLiteral("settings");
  static inline const QString kReminders = QStringLiteral("reminders");
  static inline const QString kAppState = QStringLiteral("app_state");
  static inline const QString kFileName = QStringLiteral("preferences.json");

  // Opens the store file in the application-support folder.
  static QFuture<void> init();
  static bool isOpen();

  static std::optional<User> getUser();
  static bool saveUser(const User& user);

  // The unfinished exam as its JSON object; the exam records read and write it.
  static std::optional<Json> getExamJson();
  static bool saveExamJson(const Json& exam);
  // The same through the exam record's own reader and writer; an exam the reader refuses is
  // removed like any other unreadable value.
  template <class ExamT>
  static std::optional<ExamT> getExam();
  template <class ExamT>
  static bool saveExam(const ExamT& exam) {
    return saveExamJson(exam.toJson());
  }
  static bool removeExam();
  static bool hasPendingExam();

  static Reminders getReminders();
  static bool updateReminders(const Reminders& reminders);

  static Json getSettings();  // an object; empty when absent
  static bool setSetting(const Json& settings);

  static std::optional<QString> getAppState();
  static bool setAppState(const QString& state);

  // Logs, keeps a copy of, and removes a value that could not be read. `reason` must not carry the value.
  static void discardUnreadable(const QString& key, const QString& reason);
  // Whether something of `key` was set aside as unreadable since the last call; clears it.
  static bool takeSetAside(const QString& key);
  // Where the value of `key` that could not be read is kept.
  static QString setAsidePath(const QString& key);
  // The file that was set aside when the store opened, in plain words for the candidate; empty
  // when there was none, and after the first call.
  static QString takeSetAsideFileNote();

  // Why the last write failed, for the user: the file that could not be written and, on a
  // line of its own, "Details: " and the system's reason. Empty after a write that succeeded.
  static QString lastWriteFailure();

  // Tests: forget the open store, as at the start of a new run.
  static void closeForTests();

 private:
  static std::optional<Json> readObject(const QString& key);
  // Keeps the stored value aside and stores `readable` in its place: entries that did not read.
  static void setAsideUnreadableEntries(const QString& key, const QStringList& problems, const Json& readable);
};

template <class ExamT>
std::optional<ExamT> PrefsHandler::getExam() {
  const auto json = getExamJson();
  if (!json) return std::nullopt;
  try {
    return ExamT::fromJson(*json);
  } catch (const std::exception& e) {
    discardUnreadable(kActiveExam, QString::fromStdString(e.what()));
    return std::nullopt;
  }
}

}  // namespace wf
