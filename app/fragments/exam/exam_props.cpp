#include "fragments/exam/exam_props.h"

namespace wf {

namespace {
enum class Grade { Poor, Good, Excellent };
// Comparisons written so that NaN falls through to the top grade.
Grade gradeOf(double x) {
  if (x < 41) return Grade::Poor;
  if (x < 71) return Grade::Good;
  return Grade::Excellent;
}
}  // namespace

QColor ExamProps::performanceColour(double percent) {
  switch (gradeOf(percent)) {
    case Grade::Poor: return QColor::fromRgba(0xFFD32F2F);
    case Grade::Good: return QColor::fromRgba(0xFFFF7043);
    case Grade::Excellent: break;
  }
  return QColor::fromRgba(0xFF388E3C);
}

QString ExamProps::gradeText(double percent) {
  switch (gradeOf(percent)) {
    case Grade::Poor: return QStringLiteral("Poor");
    case Grade::Good: return QStringLiteral("Good");
    case Grade::Excellent: break;
  }
  return QStringLiteral("Excellent");
}

QColor ExamProps::subjectColour(int position) {
  static const QRgb colours[] = {0xFF009688, 0xFFFF5722, 0xFF2196F3, 0xFF673AB7};
  return position >= 0 && position < 4 ? QColor::fromRgba(colours[position]) : QColor(Qt::black);
}

}  // namespace wf
