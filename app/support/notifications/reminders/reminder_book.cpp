/*
 * Keeps reminder lists per weekday and derives the row for all days from them: a reminder belongs
 * to that row when every weekday holds its time. Adding or removing on that row therefore edits
 * the seven weekday lists. Row lists are handed out as copies, so a changed one has to be put back
 * into the map.
 */
#include "support/notifications/reminders/reminder_book.h"

#include <algorithm>

namespace wf {

const std::vector<std::pair<QString, QString>>& ReminderBook::rows() {
  static const std::vector<std::pair<QString, QString>> rows{
      {"0", "all"},      {"1", "monday"}, {"2", "tuesday"},  {"3", "wednesday"},
      {"4", "thursday"}, {"5", "friday"}, {"6", "saturday"}, {"7", "sunday"},
  };
  return rows;
}

const QStringList& ReminderBook::weekdayKeys() {
  static const QStringList keys{"1", "2", "3", "4", "5", "6", "7"};
  return keys;
}

// Repeated times within one stored list are dropped, keeping the first.
ReminderBook::ReminderBook(const Reminders& stored) {
  for (const auto& [key, list] : stored) {
    std::vector<ReminderDto> kept;
    for (const ReminderDto& r : list)
      if (!holdsTime(kept, r)) kept.push_back(r);
    map_.put(key, std::move(kept));
  }
}

bool ReminderBook::holdsTime(const std::vector<ReminderDto>& list, const ReminderDto& reminder) {
  return std::any_of(list.begin(), list.end(), [&](const ReminderDto& r) { return sameTime(r, reminder); });
}

std::vector<ReminderDto> ReminderBook::rowList(const QString& key) const {
  if (key == kAllKey) return universalReminders();
  const auto* list = map_.find(key);
  return list ? *list : std::vector<ReminderDto>{};
}

std::vector<ReminderDto> ReminderBook::universalReminders() const {
  if (map_.empty()) return {};
  // One weekday without a list is enough to leave no reminder common to all.
  for (const QString& key : weekdayKeys())
    if (!map_.contains(key)) return {};
  std::vector<ReminderDto> out;
  // A common reminder must appear in each list, so a single list supplies all candidates. With
  // 08:00 and 09:00 on Monday but only 09:00 on the other days, just 09:00 remains.
  for (const ReminderDto& r : map_.begin()->second) {
    const bool everyDay = std::all_of(weekdayKeys().begin(), weekdayKeys().end(),
                                      [&](const QString& key) { return holdsTime(*map_.find(key), r); });
    if (everyDay) out.push_back(r);
  }
  return out;
}

ReminderBook::Added ReminderBook::add(const QString& key, const ReminderDto& reminder) {
  // For the row of all days this holds only if every weekday has the time. With 08:00 on Monday
  // alone the add goes on and fills the other six days, while Monday gets no second entry.
  if (holdsTime(rowList(key), reminder)) return Added::AlreadySet;
  if (key != kAllKey) {
    std::vector<ReminderDto> list = rowList(key);
    list.push_back(reminder);
    map_.put(key, std::move(list));
    return Added::Added;
  }
  std::vector<ReminderDto> all = universalReminders();
  all.push_back(reminder);
  for (const QString& day : weekdayKeys()) {
    // The list must exist before the lookup below is dereferenced. Afterwards every weekday has a
    // list, which universalReminders requires.
    if (!map_.contains(day)) map_.put(day, {});
    std::vector<ReminderDto>& list = *map_.find(day);
    for (const ReminderDto& r : all)
      if (!holdsTime(list, r)) list.push_back(r);
  }
  return Added::Added;
}

void ReminderBook::remove(const QString& key, const ReminderDto& reminder) {
  auto drop = [&](std::vector<ReminderDto>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ReminderDto& r) { return sameTime(r, reminder); }),
               list.end());
  };
  if (key != kAllKey) {
    std::vector<ReminderDto> list = rowList(key);
    drop(list);
    // A list that becomes empty stays in the map under its key, which is why hasAnyReminder looks
    // at the contents and not just at the keys.
    map_.put(key, std::move(list));
    return;
  }
  // Edits the stored lists in place and skips days without one. The time goes from each day that
  // has it, even if it was not set on all seven.
  for (const QString& day : weekdayKeys())
    if (auto* list = map_.find(day)) drop(*list);
}

bool ReminderBook::hasAnyReminder() const {
  return std::any_of(weekdayKeys().begin(), weekdayKeys().end(), [&](const QString& key) {
    const auto* list = map_.find(key);
    return list && !list->empty();
  });
}

}  // namespace wf
