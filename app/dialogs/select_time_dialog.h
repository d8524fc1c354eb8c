// "Select Time": a half-hour slot of the 12-hour dial and AM or PM; "Submit" hands back the
// given date at the picked hour and minute.
#pragma once

#include "dialogs/message_dialog.h"

#include <QDateTime>
#include <QPushButton>

#include <functional>

namespace wf {

class OutlinedDropdownButton;

class AmPmButton : public QPushButton {
  Q_OBJECT
 public:
  AmPmButton(const QString& half, std::function<void()> onTap, QWidget* parent = nullptr);
  void setChosen(bool chosen);
  bool isChosen() const { return chosen_; }

 private:
  bool chosen_ = false;
};

class SelectTimeDialog : public MessageDialog {
  Q_OBJECT
 public:
  using OnPicked = std::function<void(const QDateTime&)>;
  SelectTimeDialog(const QDateTime& dateTime, OnPicked onPicked, QWidget* parent = nullptr);
  static SelectTimeDialog* show(const QDateTime& dateTime, OnPicked onPicked, QWidget* parent = nullptr);

  // "12:00", "12:30", "01:00" ... "11:30".
  static QStringList getTimeSelect();
  // The hour of the 24-hour clock for an hour of the 12-hour dial and "AM" or "PM".
  static int convertTo24HourFormat(int hour, const QString& half);
  // The slot text of a time of day on the 12-hour dial ("02:30" for 14:30).
  static QString dialText(const QTime& time);

  QString selectedSlot() const { return slot_; }
  QString half() const { return half_; }
  void chooseHalf(const QString& half);
  void chooseSlot(const QString& slot);
  AmPmButton* amButton() const { return am_; }
  AmPmButton* pmButton() const { return pm_; }
  OutlinedDropdownButton* slotDropdown() const { return dropdown_; }

 private:
  SelectTimeDialog(QWidget* panel, const QDateTime& dateTime, OnPicked onPicked, QWidget* parent);
  void onSave();
  void refresh();

  QDateTime dateTime_;
  OnPicked onPicked_;
  QString slot_ = QStringLiteral("12:00");
  QString half_ = QStringLiteral("AM");
  AmPmButton* am_;
  AmPmButton* pm_;
  OutlinedDropdownButton* dropdown_;
};

}  // namespace wf
