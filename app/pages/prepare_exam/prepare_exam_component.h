// The options block of the preparation screens: shuffle, learning mode, exam timer and
// candidate name, editing a PrepareExamController in place.
//
// The timer never goes past what the drop-downs can show: a choice past SelectDuration::kMaxHours
// hours and 55 minutes (10 hours and 60 minutes) is capped at 10 hours, so the "Hours" drop-down
// always shows the real hours; 10 hours and 5 minutes stays 605 minutes.
#pragma once

#include "dto/exam/prepare_exam_controller.h"
#include "models/user.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace wf {

class BrandSwitch;
class IconView;
class OutlinedTextField;
class SelectDuration;

class PrepareExamComponent : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCapMinutes = 600;  // what a choice past the drop-downs becomes

  PrepareExamComponent(std::shared_ptr<PrepareExamController> controller, const std::optional<User>& user,
                       QWidget* parent = nullptr);

  // "2hrs 0min" for 120 minutes.
  static QString durationText(int minutes);
  // Minutes for a choice of hours and minutes; kCapMinutes when the hours would pass kMaxHours.
  static int minutesFor(int hours, int minutes);

  const PrepareExamController& controller() const { return *ctrl_; }
  void chooseMode(const QString& mode);
  void chooseDuration(int hours, int minutes);

  BrandSwitch* shuffleSwitch() const { return shuffle_; }
  QWidget* timerSection() const { return timer_; }
  QLabel* timerText() const { return timerText_; }
  SelectDuration* durationPicker() const { return picker_; }
  OutlinedTextField* nameField() const { return name_; }
  QWidget* modeChoice(const QString& mode) const;

 private:
  QWidget* modeComponent(const QString& mode, const QString& description);
  void refresh();

  std::shared_ptr<PrepareExamController> ctrl_;
  BrandSwitch* shuffle_;
  QWidget* examChoice_ = nullptr;
  QWidget* studyChoice_ = nullptr;
  IconView* examRadio_ = nullptr;
  IconView* studyRadio_ = nullptr;
  QWidget* timer_;
  QLabel* timerText_;
  SelectDuration* picker_;
  OutlinedTextField* name_;
};

}  // namespace wf
