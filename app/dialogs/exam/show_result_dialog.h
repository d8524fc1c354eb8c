// "Exam Result": the result overview in a dialog without buttons; Escape or closing it ends it.
#pragma once

#include "fragments/exam/exam_result_overview.h"

#include <QDialog>

#include <memory>

namespace wf {

class ShowResultDialog : public QDialog {
  Q_OBJECT
 public:
  // The exam must hold its result: "Results must be calculated before display" otherwise.
  explicit ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent = nullptr);
  // Made over `parent`'s window and opened without blocking.
  static ShowResultDialog* show(std::shared_ptr<Exam> exam, QWidget* parent);
  ExamResultOverview* overview() const { return overview_; }

 private:
  ExamResultOverview* overview_;
};

}  // namespace wf
