// The practice reminders as the settings page edits them: one list per weekday key ("1" Monday
// to "7" Sunday) and the "All" row ("0"), which stands for the times every weekday holds.
//
// Inside one weekday list a time of day is held once: a time picked again on another date is
// the same reminder for that day (it would otherwise fire twice), so adding it is refused and
// a stored list that holds it twice keeps the first.
#pragma once

#include "support/prefs/prefs_handler.h"

#include <QString>
#include <utility>
#include <vector>

namespace wf {

class ReminderBook {
 public:
  static inline const QString kAllKey = QStringLiteral("0");
  // The rows of the page in order, key and label: "0" "all", "1" "monday" ... "7" "sunday".
  static const std::vector<std::pair<QString, QString>>& rows();
  static const QStringList& weekdayKeys();  // "1".."7"

  ReminderBook() = default;
  explicit ReminderBook(const Reminders& stored);

  const Reminders& map() const { return map_; }
  // The reminders a row shows: a weekday's list, or for "0" the "All" list.
  std::vector<ReminderDto> rowList(const QString& key) const;
  // The reminders of the first list whose time every one of the seven weekday lists holds;
  // empty unless all seven weekdays have a list.
  std::vector<ReminderDto> universalReminders() const;

  enum class Added { Added, AlreadySet };
  // Adds to a weekday row, or with "0" to every weekday.
  Added add(const QString& key, const ReminderDto& reminder);
  // Removes the reminder's time from a weekday row, or with "0" from every weekday.
  void remove(const QString& key, const ReminderDto& reminder);

  bool hasAnyReminder() const;
  static bool sameTime(const ReminderDto& a, const ReminderDto& b) { return a.timeOfDay() == b.timeOfDay(); }

 private:
  static bool holdsTime(const std::vector<ReminderDto>& list, const ReminderDto& reminder);
  Reminders map_;
};

}  // namespace wf
