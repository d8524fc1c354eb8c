/*
 * Turns an exam into the texts and values that the printed summary needs. The result_text helpers
 * do the wording, and fromExam() gathers their output with the courses, title and logo. The
 * helpers accept an exam without a result, but fromExam() refuses one.
 */
#include "support/printer_support/result_summary.h"

#include "util/core/product_type.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace wf {

namespace result_text {

QString wholePart(double value) { return QString::number(static_cast<long long>(std::trunc(value))); }

QString roundedPercent(double value) { return QString::number(static_cast<long long>(std::round(value))); }

QString courseTitle(const ExamCourse& course) {
  return course.course.course_title ? *course.course.course_title : QStringLiteral("null");
}

QString subjectsLine(const Exam& exam) {
  QStringList titles;
  for (const auto& course : exam.exam_courses) titles << courseTitle(*course);
  return titles.join(QStringLiteral(", "));
}

// Each course counts for 100 marks: 245.9 over four courses gives "245 / 400". Without a result
// the first figure is 0.
QString totalLine(const Exam& exam) {
  const double percent = exam.examResult ? exam.examResult->score_percent : 0.0;
  return wholePart(percent) + QStringLiteral(" / ") + QString::number(exam.exam_courses.size() * 100);
}

}  // namespace result_text

ExamResultSummary ExamResultSummary::fromExam(const Exam& exam, std::optional<QImage> logo) {
  // Checked before anything is gathered, since the helpers would otherwise pass off a missing
  // result as a score of 0.
  if (!exam.examResult) throw std::logic_error("Results must be calculated before display");
  ExamResultSummary summary;
  summary.info.user = exam.username;
  summary.info.subjects = result_text::subjectsLine(exam);
  summary.info.score = result_text::wholePart(exam.examResult->score_percent);
  summary.examCourses = exam.exam_courses;
  summary.total = result_text::totalLine(exam);
  summary.title = ProductType::instance().examBody + QStringLiteral(" Practice Result");
  summary.logo = std::move(logo);
  return summary;
}

// Each channel is padded to two digits, so 10, 0, 255 gives "#0A00FF" and the length stays at
// seven.
QString HexColour::toHex(const QColor& colour) {
  return QStringLiteral("#%1%2%3")
      .arg(colour.red(), 2, 16, QLatin1Char('0'))
      .arg(colour.green(), 2, 16, QLatin1Char('0'))
      .arg(colour.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

}  // namespace wf
