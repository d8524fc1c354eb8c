/*
 * Shows one subject as a card with a header to tick it and, once ticked, drop-downs for the
 * session and the number of questions. The row keeps no ticked state of its own: refresh() reads
 * the shared selection and rebuilds the lower part from it. A tap on the header is only reported
 * through the callback, and whoever changes the selection must call refresh() afterwards. A newly
 * chosen session is written to the selection by the row itself, which then refreshes.
 */
#include "pages/select_exam_course/select_exam_course_row.h"

#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/outlined_dropdown_button.h"
#include "components/rounded_box.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "pages/select_exam_course/course_row_display.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wf {

namespace {
QWidget* choiceLine(const QString& glyph, const QString& text, QWidget* control) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(10);
  row->addWidget(new IconView(glyph, 22, pairs::kPrimaryIconOnWhite.textColour()));
  QLabel* label = textLabel(text, {});
  // A common minimum width lines up the drop-downs of the two lines, as long as neither caption
  // needs more than 100 px.
  label->setMinimumWidth(100);
  row->addWidget(label);
  row->addWidget(control, 1);
  return line;
}
}  // namespace

// The session choices are worked out once, from course_ and not from the parameter, which has been
// moved from by then.
SelectExamCourseRow::SelectExamCourseRow(Course course, std::shared_ptr<ExamCourseSelection> selection,
                                         std::function<void(const Course&)> onHeaderTapped, QWidget* parent)
    : RoundedBox(Qt::white, 8, PartnerParams::instance().primary100(), parent),
      course_(std::move(course)),
      selection_(std::move(selection)),
      choices_(ExamCourseSelection::sessionChoices(course_)) {
  setObjectName("SelectExamCourseRow");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(1, 1, 1, 9);  // inside the 1 px edge
  column_->setSpacing(8);

  header_ = new QPushButton(this);
  header_->setObjectName("CourseHeader");
  header_->setFlat(true);
  FocusRing::attach(header_, {.radius = 8});  // the card's top corners
  header_->setCursor(Qt::PointingHandCursor);
  header_->setStyleSheet(
      "QPushButton { border: none; text-align: left; } QPushButton:hover { background: rgba(0,0,0,12); }");
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  display_ = new CourseRowDisplay(course_, "check_box_outline_blank", header_);
  // The display covers the button. Without this it would receive the clicks and the button would
  // not see them.
  display_->setAttribute(Qt::WA_TransparentForMouseEvents);
  headerRow->addWidget(display_);
  // A push button takes its size hint from its own text and icon, not from a layout inside it, so
  // the height has to be set from the display.
  header_->setMinimumHeight(display_->sizeHint().height());
  connect(header_, &QPushButton::clicked, this, [this, onHeaderTapped] {
    if (onHeaderTapped) onHeaderTapped(course_);
  });
  column_->addWidget(header_);
  refresh();
}

// Safe to repeat: the old lower part is replaced as a whole, and the pointers to its drop-downs
// are cleared with it.
void SelectExamCourseRow::refresh() {
  const ExamCoursePtr entry = selection_->entry(course_.id);
  display_->setEndIcon(entry ? "check_box" : "check_box_outline_blank");
  if (details_) {
    // Deletion waits for the event loop; hiding takes the old part out of the layout at once, so
    // old and new are not shown together.
    details_->hide();
    details_->deleteLater();  // may be called from one of its own drop-downs
    details_ = nullptr;
    sessions_ = counts_ = nullptr;
  }
  // Ticked or not, the lower part gets the same fixed height, so ticking a subject does not move
  // the rows below it.
  const int room = detailsHeight();
  // Unticked, the same room stays empty.
  details_ = entry ? buildDetails() : new QWidget(this);
  details_->setFixedHeight(room);
  column_->addWidget(details_);
}

// Measured once, by the first row that asks, and then shared by all rows. A later change of font
// or style does not alter it.
int SelectExamCourseRow::detailsHeight() {
  static int height = 0;
  if (height > 0) return height;
  // Two lines as buildDetails makes them, with a drop-down of one entry each.
  auto* probe = new QWidget(this);
  auto* column = new QVBoxLayout(probe);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const char* glyph : {"calendar_today", "note"})
    column->addWidget(
        choiceLine(glyph, "Questions", new OutlinedDropdownButton({{QVariant(0), "2019"}}, QVariant(0), {})));
  // Applies the style first, so that the size hint is the one the real lines will have.
  probe->ensurePolished();
  height = probe->sizeHint().height();
  delete probe;
  return height;
}

// The subject must be ticked, since the entry is used without a null check; refresh() makes sure
// of that.
QWidget* SelectExamCourseRow::buildDetails() {
  const ExamCoursePtr entry = selection_->entry(course_.id);
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  std::vector<OutlinedDropdownButton::Item> sessionItems;
  int current = -1;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    // Each item carries its index in choices_, not the session's id, so the callback can find the
    // session directly.
    sessionItems.push_back({QVariant(int(i)), choices_[i].session});
    // A random entry matches the random choice even after a session has been drawn for it;
    // otherwise the ids must agree. If nothing matches, current stays -1 and the drop-down starts
    // without a value.
    const bool same = entry->isRandom ? choices_[i].isRandom()
                                      : (!choices_[i].isRandom() && entry->course_session &&
                                         entry->course_session->id == choices_[i].id);
    if (same) current = int(i);
  }
  sessions_ = new OutlinedDropdownButton(sessionItems, current >= 0 ? QVariant(current) : QVariant(),
                                         [this](const QVariant& v) {
                                           const int i = v.toInt();
                                           if (i < 0 || i >= int(choices_.size())) return;
                                           onCourseSessionSelected(choices_[std::size_t(i)]);
                                         });
  sessions_->setObjectName("SessionDropdown");
  column->addWidget(choiceLine("calendar_today", "Select Session", sessions_));

  // Without a session the count is 0, and the intervals are made for 0 questions.
  const int sessionCount = entry->course_session ? entry->course_session->questions_count : 0;
  std::vector<OutlinedDropdownButton::Item> countItems;
  for (int n : Helpers::getIntervalList(sessionCount)) countItems.push_back({QVariant(n), QString::number(n)});
  counts_ = new OutlinedDropdownButton(countItems, QVariant(entry->num_of_questions), [this](const QVariant& v) {
    // No refresh is needed here, because nothing else in the row depends on the count.
    selection_->chooseQuestionCount(course_.id, v.toInt());
  });
  counts_->setObjectName("CountDropdown");
  column->addWidget(choiceLine("note", "Questions", counts_));
  return box;
}

// The choice of counts depends on the session, so both drop-downs are rebuilt, including the one
// whose callback is still running.
void SelectExamCourseRow::onCourseSessionSelected(const CourseSession& session) {
  selection_->chooseSession(course_, session);
  refresh();
}

}  // namespace wf
