/*
 * Sorts a percentage into one of three bands in a single place, so the colour and the word for the
 * same score always agree; subject colours are a separate lookup by position.
 */
#include "fragments/exam/exam_props.h"

#include "components/fixed_colours.h"

namespace wf {

namespace {
enum class Grade { Poor, Good, Excellent };
// Comparisons written so that NaN falls through to the top grade.
Grade gradeOf(double x) {
  // The bounds are exclusive and nothing is rounded first: 40.9 is Poor, 41 is Good, 70.99 is
  // still Good and 71 is Excellent.
  if (x < 41) return Grade::Poor;
  if (x < 71) return Grade::Good;
  return Grade::Excellent;
}
}  // namespace

QColor ExamProps::performanceColour(double percent) {
  switch (gradeOf(percent)) {
    case Grade::Poor: return fixed::red700();
    case Grade::Good: return fixed::deepOrange400();
    case Grade::Excellent: break;
  }
  return fixed::green700();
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
  switch (position) {
    case 0: return fixed::teal500();
    case 1: return fixed::deepOrange500();
    case 2: return fixed::blue500();
    case 3: return fixed::deepPurple500();
    // Negative positions end up here too.
    default: return Qt::black;
  }
}

}  // namespace wf
