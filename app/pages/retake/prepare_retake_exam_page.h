// "/prepare-retake-exam-page": how many of a topic's failed questions to sit again, the exam
// options, and "Start Exam".
#pragma once

#include "layout/platform_layout.h"
#include "support/performance_analysis/retake_exam.h"

#include <memory>

namespace wf {

class BrandElevatedButton;
class OutlinedDropdownButton;
class PrepareExamComponent;

class PrepareRetakeExamPage : public PlatformLayout {
  Q_OBJECT
 public:
  static constexpr int kFormWidth = 560;

  explicit PrepareRetakeExamPage(std::shared_ptr<RetakeExamDto> dto, QWidget* parent = nullptr);

  int selectedNumOfQuestions() const { return selected_; }
  void setSelectedNumOfQuestions(int n);
  OutlinedDropdownButton* questionsChoice() const { return choice_; }
  BrandElevatedButton* startButton() const { return start_; }
  PrepareExamComponent* options() const { return options_; }
  void startExam();

 signals:
  // Sent for each start that ends in a message: a zero duration in exam mode, no questions found,
  // or a failed load. A start ignored because one is already running sends nothing.
  void startFailed(const QString& message);

 private:
  void setLoading(bool loading);
  // Must stay declared before selected_, whose initial value is counted from it.
  std::shared_ptr<RetakeExamDto> dto_;
  int selected_;
  // True from an accepted start until its load ends, with or without an error.
  bool loading_ = false;
  OutlinedDropdownButton* choice_;
  PrepareExamComponent* options_;
  BrandElevatedButton* start_;
};

}  // namespace wf
