// The parts of the exam page's bars that carry sheets of their own: the wide bar's title
// ("Time Remaining: " and the clock) and the subject tabs of either bar. The page and the
// exam page's first-use work both build them here, so what is paid ahead is what the page shows.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class QLabel;
class QTabBar;
class QWidget;

namespace wf {

struct Exam;

// Each part with its sheet; the page sets the sheets once its frame holds the parts (a widget
// that moves with a sheet has it parsed again).
using PartSheets = std::vector<std::pair<QWidget*, QString>>;

struct ExamClockTitle {
  QWidget* widget = nullptr;
  QLabel* clock = nullptr;
};
ExamClockTitle makeExamClockTitle(QWidget* parent, PartSheets& sheets);

// One tab a subject, by its code.
QTabBar* makeSubjectTabs(const Exam& exam, QWidget* parent);
// On the narrow bar's primary fill, and on the wide page under the bar.
QString narrowSubjectTabsSheet();
QString wideSubjectTabsSheet();

}  // namespace wf
