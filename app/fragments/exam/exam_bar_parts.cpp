/*
 * Builds the exam bars' title and subject tabs, and the style texts that go with them. Nothing
 * here applies a sheet: the title's are appended to the caller's list and the tabs' are returned
 * as strings, so the caller must set them after placing the widgets.
 */
#include "fragments/exam/exam_bar_parts.h"

#include "components/readable_colour.h"
#include "components/text_label.h"
#include "models/exam/exam.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>

namespace wf {

ExamClockTitle makeExamClockTitle(QWidget* parent, PartSheets& sheets) {
  ExamClockTitle title;
  title.widget = new QWidget(parent);
  auto* row = new QHBoxLayout(title.widget);
  row->setContentsMargins(0, 0, 0, 0);
  // The white goes on with the page's other sheets, once the bar holds the parts.
  auto* caption = textLabel(QStringLiteral("Time Remaining: "), {.px = 24, .weight = QFont::DemiBold}, title.widget);
  sheets.emplace_back(caption, QStringLiteral("color: rgba(255,255,255,230);"));
  // Starts blank; the caller writes the time through the returned pointer, which the title widget
  // owns.
  title.clock = textLabel(QString(), {.px = 16, .name = QStringLiteral("WideClock")}, title.widget);
  sheets.emplace_back(title.clock, QStringLiteral("color: rgba(255,255,255,204);"));
  row->addWidget(caption);
  row->addWidget(title.clock);
  row->addStretch(1);
  return title;
}

QTabBar* makeSubjectTabs(const Exam& exam, QWidget* parent) {
  auto* tabs = new QTabBar(parent);
  tabs->setExpanding(false);
  tabs->setDrawBase(false);
  tabs->setFocusPolicy(Qt::NoFocus);
  tabs->setUsesScrollButtons(true);
  // Tabs are added in the exam's own order, so tab index 2 is the third entry of exam_courses.
  for (const ExamCoursePtr& course : exam.exam_courses) tabs->addTab(course->course.course_code);
  return tabs;
}

QString narrowSubjectTabsSheet() {
  return QStringLiteral(
      "QTabBar::tab { color: rgba(255,255,255,180); background: transparent;"
      " padding: 8px 14px; min-height: 24px; border: none; font-weight: 600; }"
      " QTabBar::tab:selected { color: white; border-bottom: 3px solid white; }");
}

QString wideSubjectTabsSheet() {
  const PartnerParams& params = PartnerParams::instance();
  // %1 is the text colour, fitted against the primary50 fill in %2. %3 is the selected tab's fill,
  // fitted against white because that tab's text is white. The colours are copied into the string,
  // so a later change of partner colours needs a new sheet.
  return QStringLiteral(
             "QTabBar::tab { color: %1; background: %2; padding: 8px 18px; margin-right: 6px;"
             " border-radius: 6px; font-weight: 600; }"
             " QTabBar::tab:selected { color: white; background: %3; }")
      .arg(ReadableColour::readable(params.primary800(), params.primary50()).name(), params.primary50().name(),
           ReadableColour::readable(params.primary800(), Qt::white).name());
}

}  // namespace wf
