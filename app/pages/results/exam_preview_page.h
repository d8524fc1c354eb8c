// "Exam Preview": a saved result rebuilt into an exam for review, one card per subject, and
// the result dialog opened over it once loading ends.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/exam/exam.h"

#include <QWidget>

#include <memory>

namespace wf {

class StatusSwitch;

class ExamPreviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit ExamPreviewPage(std::shared_ptr<ExamResult> result, QWidget* parent = nullptr);
  // True until the exam is built, also after a failed read (failureText() then says why).
  bool isLoading() const { return loading_; }
  QString failureText() const { return failure_; }
  StatusSwitch* status() const { return status_; }
  const std::shared_ptr<Exam>& exam() const { return exam_; }
  void showResult();
  // The card headings, in order.
  QStringList cardHeadings() const;
  static QString heading(const ExamCourseResult& result);

 signals:
  void loaded();

 private:
  void loadData();
  QWidget* subjectCards();
  std::shared_ptr<ExamResult> examResult_;
  std::shared_ptr<Exam> exam_;
  bool loading_ = false;
  QString failure_;  // the read that failed, shown in place of the wait
  StatusSwitch* status_;
};

}  // namespace wf
