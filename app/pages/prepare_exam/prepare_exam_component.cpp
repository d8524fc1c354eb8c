/*
 * Builds the option controls and ties them to one shared PrepareExamController. Each control
 * writes its change straight into the controller; changes of mode or duration then go through
 * refresh(), which sets the dependent widgets from the controller again. As no option is kept in
 * the widgets alone, another component built on the same controller starts with the same values.
 */
#include "pages/prepare_exam/prepare_exam_component.h"

#include "components/brand_switch.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/k.h"
#include "components/outlined_text_field.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "pages/prepare_exam/select_duration.h"
#include "support/exam/my_duration.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf {

namespace {
QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  // A plain frame line is drawn in the palette's text colour, so that is the colour to set.
  setTextColour(line, fixed::grey300());
  return line;
}
}  // namespace

QString PrepareExamComponent::durationText(int minutes) {
  const MyDuration d = MyDuration::mins(minutes);
  return Helpers::pluralize(d.hr, "hr") + " " + Helpers::pluralize(d.min, "min");
}

// The cap looks at whole hours after the minutes are carried over: 9 hours and 60 minutes make
// 600, still 10 hours, and stay; 10 hours and 60 minutes make 660, which is 11 hours, and become
// 600.
int PrepareExamComponent::minutesFor(int hours, int minutes) {
  const int total = hours * 60 + minutes;
  return total / 60 > SelectDuration::kMaxHours ? kCapMinutes : total;
}

PrepareExamComponent::PrepareExamComponent(std::shared_ptr<PrepareExamController> controller,
                                           const std::optional<User>& user, QWidget* parent)
    : QWidget(parent), ctrl_(std::move(controller)) {
  // Fills in the user's name only when none was ever set. A name cleared by hand is an empty but
  // present value, so a rebuilt component does not bring the user's name back.
  if (!ctrl_->username && user) ctrl_->username = user->username;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* shuffleRow = new QHBoxLayout;
  shuffleRow->addWidget(textLabel("Shuffle", {.px = 16, .weight = QFont::Bold}), 1);
  shuffle_ = new BrandSwitch(ctrl_->shuffle, [this](bool on) { ctrl_->shuffle = on; });
  shuffle_->setObjectName("ShuffleSwitch");
  shuffleRow->addWidget(shuffle_);
  column->addLayout(shuffleRow);
  column->addWidget(textLabel("Display questions in random order", {.colour = K::textColour(), .wrap = true}));
  column->addWidget(divider());

  column->addWidget(textLabel("Select Learning Mode", {.px = 16, .weight = QFont::Bold}));
  // These calls also set examRadio_ and studyRadio_, which refresh() uses without a null check.
  examChoice_ = modeComponent("exam", "Simulate real exam conditions");
  studyChoice_ = modeComponent("study", "Learn and improve with instant answers");
  column->addWidget(examChoice_);
  column->addWidget(studyChoice_);
  column->addWidget(divider());

  timer_ = new QWidget;
  timer_->setObjectName("TimerSection");
  auto* timerColumn = new QVBoxLayout(timer_);
  timerColumn->setContentsMargins(0, 0, 0, 0);
  timerColumn->setSpacing(8);
  auto* timerRow = new QHBoxLayout;
  timerRow->addWidget(textLabel("Exam Timer", {.px = 16, .weight = QFont::Bold}), 1);
  timerText_ = textLabel({}, {.weight = QFont::Bold, .name = "TimerText"});
  timerRow->addWidget(timerText_);
  timerColumn->addLayout(timerRow);
  picker_ = new SelectDuration(MyDuration::mins(ctrl_->duration),
                               [this](const MyDuration& d) { chooseDuration(d.hr, d.min); });
  timerColumn->addWidget(picker_);
  column->addWidget(timer_);

  name_ = new OutlinedTextField({.label = "Name",
                                 .initialValue = ctrl_->username.value_or(QString()),
                                 .onChanged = [this](const QString& text) { ctrl_->username = text; },
                                 .maxLines = 1});
  name_->setObjectName("NameField");
  column->addWidget(name_);
  // Has to come last: it touches both radios, the timer section, its text and the picker.
  refresh();
}

// Makes a whole row act as one button, with a radio icon, a title and a description laid out
// inside it. The icon starts unchecked; refresh() sets the real state.
QWidget* PrepareExamComponent::modeComponent(const QString& mode, const QString& description) {
  auto* choice = new QPushButton;
  choice->setObjectName("ModeChoice_" + mode);
  choice->setFlat(true);
  FocusRing::attach(choice, {.radius = 4});
  choice->setCursor(Qt::PointingHandCursor);
  choice->setStyleSheet("QPushButton { border: none; text-align: left; }");
  auto* row = new QHBoxLayout(choice);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(10);
  auto* radio = new IconView("radio_button_unchecked", 24, pairs::kPrimaryIconOnWhite.textColour(), choice);
  row->addWidget(radio, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(textLabel(Helpers::ucfirst(mode) + " Mode", {.weight = QFont::Bold}));
  texts->addWidget(textLabel(description, {.colour = K::textColour(), .wrap = true}));
  row->addLayout(texts, 1);
  // The labels and the icon cover the button and could take the clicks meant for it. This must
  // follow addLayout(), which makes the texts children of the button.
  for (QWidget* w : choice->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button's own size hint counts its text and icon, not a layout inside it, so without
  // this the row could be squeezed.
  choice->setMinimumHeight(row->sizeHint().height());
  (mode == "exam" ? examRadio_ : studyRadio_) = radio;
  connect(choice, &QPushButton::clicked, this, [this, mode] { chooseMode(mode); });
  return choice;
}

// Gives null for a mode other than "exam" and "study".
QWidget* PrepareExamComponent::modeChoice(const QString& mode) const {
  return mode == "exam" ? examChoice_ : mode == "study" ? studyChoice_ : nullptr;
}

void PrepareExamComponent::chooseMode(const QString& mode) {
  ctrl_->mode = mode;
  refresh();
}

// The minutes are capped before they are stored, so the controller never receives more from here
// than the picker can show.
void PrepareExamComponent::chooseDuration(int hours, int minutes) {
  ctrl_->duration = minutesFor(hours, minutes);
  refresh();
}

void PrepareExamComponent::refresh() {
  examRadio_->setGlyph(ctrl_->mode == "exam" ? "radio_button_checked" : "radio_button_unchecked");
  studyRadio_->setGlyph(ctrl_->mode == "study" ? "radio_button_checked" : "radio_button_unchecked");
  // Study mode only hides the timer; the duration stays in the controller and is back when exam
  // mode is chosen again.
  timer_->setVisible(ctrl_->mode == "exam");
  timerText_->setText(durationText(ctrl_->duration));
  // Puts a capped choice back into the picker: after 10 hours and 60 minutes it is given 600
  // minutes, that is 10 hours and 0 minutes.
  picker_->setDuration(MyDuration::mins(ctrl_->duration));
}

}  // namespace wf
