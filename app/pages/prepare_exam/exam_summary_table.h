// The ruled table of the chosen subjects: "Subject", "Session" and "Questions", one row per
// subject in tab order.
#pragma once

#include "models/exam/exam_course.h"

#include <QFrame>
#include <QStringList>

#include <vector>

namespace wf {

class ExamSummaryTable : public QFrame {
  Q_OBJECT
 public:
  explicit ExamSummaryTable(const std::vector<ExamCoursePtr>& subjects, QWidget* parent = nullptr);

  // The texts of a subject's row: course code, "Random" or the session, the count.
  static QStringList rowTexts(const ExamCourse& subject);
  // Every cell's text, headings first, row by row.
  QList<QStringList> cellTexts() const { return cells_; }

 private:
  QList<QStringList> cells_;
};

}  // namespace wf
