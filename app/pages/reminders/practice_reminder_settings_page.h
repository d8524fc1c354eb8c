// "Reminders": practice times per weekday and under "All"; nothing is stored before "Save".
#pragma once

#include "components/rounded_box.h"
#include "support/notifications/reminders/reminder_book.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace wf {

class BrandElevatedButton;
class IconView;
class SelectTimeDialog;

// One time chip: "HH:mm" and a close button.
class ReminderPill : public RoundedBox {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  ReminderPill(const ReminderDto& reminder, std::function<void(const ReminderDto&)> onRemove,
               QWidget* parent = nullptr);
  const ReminderDto& reminder() const { return reminder_; }
  QString timeText() const;
  QToolButton* closeButton() const { return close_; }

 private:
  ReminderDto reminder_;
  QToolButton* close_;
};

// One row: the check box picture, the label, the chips and "+".
class WeekItem : public QWidget {
  Q_OBJECT
 public:
  using Add = std::function<void(const QString& key, const ReminderDto& reminder)>;
  using Remove = std::function<void(const QString& key, const ReminderDto& reminder)>;
  WeekItem(const QString& key, const QString& label, const std::vector<ReminderDto>& reminders, Add onAdd,
           Remove onRemove, QWidget* parent = nullptr);

  QString key() const { return key_; }
  bool isTicked() const { return ticked_; }
  QList<ReminderPill*> pills() const { return pills_; }
  QToolButton* addButton() const { return add_; }
  // Opens the time dialog for today at 00:00; gives the dialog.
  SelectTimeDialog* selectTime();

 private:
  QString key_;
  bool ticked_;
  Add onAdd_;
  QList<ReminderPill*> pills_;
  QToolButton* add_;
};

class PracticeReminderSettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit PracticeReminderSettingsPage(QWidget* parent = nullptr);

  const ReminderBook& book() const { return book_; }
  QList<WeekItem*> rows() const { return rows_; }
  WeekItem* row(const QString& key) const;
  BrandElevatedButton* saveButton() const { return save_; }

  void addReminder(const QString& key, const ReminderDto& reminder);
  void removeReminder(const QString& key, const ReminderDto& reminder);
  // Stores the reminders, schedules the check and closes the page; when they cannot be
  // stored, says why and stays with the edits, scheduling nothing.
  void save();

  static inline const QString kNotSaved = QStringLiteral("Your reminders could not be saved: ");
  // Followed by where the stored value was kept.
  static inline const QString kSetAside =
      QStringLiteral("Some of your saved reminders could not be read. They are left out here and kept in ");

 private:
  void loadReminders();
  void redraw();
  void setAlarm();

  ReminderBook book_;
  QWidget* rowsBox_;
  QVBoxLayout* rowsLayout_;
  QList<WeekItem*> rows_;
  BrandElevatedButton* save_;
};

}  // namespace wf
