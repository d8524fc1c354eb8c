// The grade of a score percentage and the colour of each subject in result views.
#pragma once

#include <QColor>
#include <QString>

namespace wf {

class ExamProps {
 public:
  // Red 700 below 41, deep orange 400 up to below 71, green 700 from 71 (and for NaN).
  static QColor performanceColour(double percent);
  // "Poor", "Good" or "Excellent", by the same bands.
  static QString gradeText(double percent);
  // Teal, deep orange, blue, deep purple for positions 0 to 3; black after.
  static QColor subjectColour(int position);
};

}  // namespace wf
