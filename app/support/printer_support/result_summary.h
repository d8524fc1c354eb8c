// What the printed result summary holds, built once per print from a scored exam.
#pragma once

#include "models/exam/exam.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace wf {

struct ExamInfo {
  QString user;
  QString subjects;  // course titles joined by ", "
  QString score;     // whole part of score_percent
};

struct ExamResultSummary {
  ExamInfo info;
  std::vector<ExamCoursePtr> examCourses;
  QString total;  // e.g. "245 / 400"
  QString title;  // e.g. "UTME Practice Result"
  std::optional<QImage> logo;

  // The exam must hold its result (std::logic_error otherwise).
  static ExamResultSummary fromExam(const Exam& exam, std::optional<QImage> logo = std::nullopt);
};

// Text helpers shared by the preview and the PDF.
namespace result_text {
// Truncation toward zero, as decimal text.
QString wholePart(double value);
// Rounded to the nearest whole number, halves away from zero.
QString roundedPercent(double value);
// The subject's course title, "null" when it has none.
QString courseTitle(const ExamCourse& course);
QString subjectsLine(const Exam& exam);
QString totalLine(const Exam& exam);
}  // namespace result_text

// "#RRGGBB" in upper case; alpha dropped.
struct HexColour {
  static QString toHex(const QColor& colour);
};

}  // namespace wf
