// The result of a scored exam: the overall grade badge, a ring of the subjects' scores with
// the total in its centre, each subject's percentage, a "Details" button per subject and
// "Print Summary". It only reads the exam's computed result.
#pragma once

#include "models/exam/exam.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace wf {

// The ring chart: one section per subject sized by its correct answers, 15 thick around a
// hole of radius 35; the exam's percentage (whole part) over the number of subjects x 100.
class ResultRingChart : public QWidget {
  Q_OBJECT
 public:
  explicit ResultRingChart(std::shared_ptr<Exam> exam, QWidget* parent = nullptr);
  QString centreTop() const;
  QString centreBottom() const;
  QSize sizeHint() const override { return {110, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<Exam> exam_;
};

class ExamResultOverview : public QScrollArea {
  Q_OBJECT
 public:
  // Where "Details" and "Print Summary" lead; the defaults open the subject's result page and
  // the print preview.
  struct Actions {
    std::function<void(const ExamCoursePtr& course)> onDetails;
    std::function<void()> onPrintSummary;
  };
  // The exam must hold its result (std::logic_error otherwise).
  explicit ExamResultOverview(std::shared_ptr<Exam> exam, Actions actions = {}, QWidget* parent = nullptr);

  // The average that the badge grades: score_percent / number of subjects.
  static double averagePercent(const Exam& exam);
  // All of what it shows, unscrolled: the dialog that holds it takes that height when it can.
  QSize sizeHint() const override;

  QLabel* badge() const { return badge_; }
  ResultRingChart* chart() const { return chart_; }
  QStringList legendTexts() const;  // "CODE  67" per subject

 signals:
  // "Details" or "Print Summary" is about to open what it leads to.
  void leaving();

 private:
  std::shared_ptr<Exam> exam_;
  Actions actions_;
  QLabel* badge_ = nullptr;
  ResultRingChart* chart_ = nullptr;
  QList<QPair<QLabel*, QLabel*>> legend_;
};

}  // namespace wf
