/*
 * Turns the chosen subjects into rows of text and shows each text in a label of a three-column
 * grid. The texts are gathered in cells_ first and the labels made from them, so cellTexts() gives
 * what was put on screen.
 */
#include "pages/prepare_exam/exam_summary_table.h"

#include "components/fixed_colours.h"
#include "components/text_label.h"

#include <QGridLayout>
#include <QLabel>

namespace wf {

QStringList ExamSummaryTable::rowTexts(const ExamCourse& subject) {
  // Random wins over a session that is also set; with neither, the cell stays empty.
  const QString session = subject.isRandom         ? QStringLiteral("Random")
                          : subject.course_session ? subject.course_session->session
                                                   : QString();
  return {subject.course.course_code, session, QString::number(subject.num_of_questions)};
}

ExamSummaryTable::ExamSummaryTable(const std::vector<ExamCoursePtr>& subjects, QWidget* parent) : QFrame(parent) {
  setObjectName("ExamSummaryTable");
  // The grey shows through the 1-pixel gaps between white cells: the rules of the table.
  setStyleSheet(QString("#ExamSummaryTable { background: %1; } QLabel { background: white; padding: 8px; }")
                    .arg(fixed::grey500().name()));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(1);
  cells_ << QStringList{"Subject", "Session", "Questions"};
  for (const ExamCoursePtr& s : subjects) cells_ << rowTexts(*s);
  // Row 0 holds the bold headings, so subject i stands in row i + 1.
  for (int r = 0; r < cells_.size(); ++r)
    for (int c = 0; c < 3; ++c) {
      grid->addWidget(textLabel(cells_[r][c], {.weight = r == 0 ? QFont::Bold : QFont::Normal, .wrap = true}, this), r,
                      c);
    }
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
}

}  // namespace wf
