// The hours-and-minutes picker of the exam timer: "Hours" 00 to 10 and "Minutes" 00 to 60 in
// steps of five. A value that is not among a drop-down's values shows, and counts, as 0.
#pragma once

#include "support/exam/my_duration.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace wf {

class OutlinedDropdownButton;

class SelectDuration : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxHours = 10;

  SelectDuration(MyDuration duration, std::function<void(const MyDuration&)> onChanged, QWidget* parent = nullptr);

  static const std::vector<int>& hourValues();
  static const std::vector<int>& minuteValues();

  void setDuration(const MyDuration& duration);
  int shownHours() const { return shownHours_; }
  int shownMinutes() const { return shownMinutes_; }
  OutlinedDropdownButton* hours() const { return hours_; }
  OutlinedDropdownButton* minutes() const { return minutes_; }

 private:
  std::function<void(const MyDuration&)> onChanged_;
  int shownHours_ = 0;
  int shownMinutes_ = 0;
  OutlinedDropdownButton* hours_;
  OutlinedDropdownButton* minutes_;
};

}  // namespace wf
