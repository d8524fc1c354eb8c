/*
 * Shows an event's details and a button line for each subject on offer, and keeps the ticks in
 * step with a selection object it shares with its owner. A click goes to onCourseSelected, which
 * asks the selection to toggle the subject; if it agrees, refresh redraws the count and the boxes
 * from the selection. The widgets hold no ticks of their own, so the selection stays the one
 * source of what is chosen.
 */
#include "pages/events/select_event_course_fragment.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/label_text.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf {

// `selections` must not be null. The event is read through it by reference, so the object has to
// outlive this constructor, which the shared pointer sees to.
SelectEventCourseFragment::SelectEventCourseFragment(std::shared_ptr<EventCourseSelection> selections, QWidget* parent)
    : QWidget(parent), selections_(std::move(selections)) {
  setObjectName(QStringLiteral("SelectEventCourseFragment"));
  const Event& event = selections_->event();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  const std::vector<LabelText*> header = LabelText::fill({
      {QStringLiteral("Title: "), event.title},
      {QStringLiteral("Num of Subjects: "), QString::number(event.num_of_subjects)},
      {QStringLiteral("Duration: "), QString::number(event.duration) + QStringLiteral(" mins")},
      {QStringLiteral("Selected: "), QString::number(selections_->count())},
  });
  for (LabelText* row : header) column->addWidget(row);
  // refresh() rewrites the count through this pointer, so the "Selected: " row must stay last in
  // the list above.
  selected_ = header.back();

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  setTextColour(divider, fixed::grey300());
  column->addWidget(divider);

  const QColor primary = pairs::kPrimaryIconOnWhite.textColour();
  for (const EventCourse& course : event.event_courses) {
    auto* line = new QPushButton(this);
    line->setObjectName(QStringLiteral("EventCourseLine"));
    line->setFlat(true);
    FocusRing::attach(line, {.radius = 4});
    line->setCursor(Qt::PointingHandCursor);
    line->setStyleSheet(
        QStringLiteral("QPushButton { border: none; text-align: left; background: transparent; }"
                       " QPushButton:hover { background: rgba(0,0,0,12); }"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(12);
    auto* box = new IconView(QStringLiteral("check_box_outline_blank"), 24, primary, line);
    // The icon lies on top of the button and would otherwise take the clicks meant for it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The line's style sheet would hide the icon's palette colour.
    box->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(primary.name()));
    QLabel* title = textLabel(EventCourseSelection::lineText(course),
                              {.px = 15,
                               .colour = fixed::ink(),
                               .name = QStringLiteral("EventCourseTitle"),
                               .box = QStringLiteral("background: transparent;"),
                               .passClicks = true},
                              line);
    row->addWidget(box);
    row->addWidget(title, 1);
    // A push button takes its size hint from its own text, which is empty here, and not from the
    // layout placed in it. The 24 px icon with margins of 6 above and below makes 36, which is
    // raised to 40; a taller title sets the height itself.
    line->setMinimumHeight(std::max(row->sizeHint().height(), 40));  // a finger's tap at least
    // The slot keeps its own copy of the subject, so a later click does not lean on the loop's
    // reference.
    const EventCourse offered = course;
    connect(line, &QPushButton::clicked, this, [this, offered] { onCourseSelected(offered); });
    column->addWidget(line);
    // Both vectors grow together in the event's order; refresh() relies on boxes_[i] belonging to
    // event_courses[i].
    lines_.push_back(line);
    boxes_.push_back(box);
  }
  refresh();
}

QString SelectEventCourseFragment::selectedText() const { return selected_->value(); }

// A text returned by toggle is the reason for a refusal. It is shown, and the boxes are left as
// they are.
void SelectEventCourseFragment::onCourseSelected(const EventCourse& course) {
  if (const std::optional<QString> refused = selections_->toggle(course)) {
    Helpers::showMessage(this, *refused);
    return;
  }
  refresh();
}

// Redraws every box and not just the clicked one, and also serves the constructor, so a selection
// that already has ticks is shown rightly from the start.
void SelectEventCourseFragment::refresh() {
  // LabelText has no setter: the value label is its second label.
  if (auto labels = selected_->findChildren<QLabel*>(); labels.size() > 1)
    labels[1]->setText(QString::number(selections_->count()));
  const auto& courses = selections_->event().event_courses;
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    boxes_[i]->setGlyph(selections_->isSelected(courses[i]) ? QStringLiteral("check_box")
                                                            : QStringLiteral("check_box_outline_blank"));
}

}  // namespace wf
