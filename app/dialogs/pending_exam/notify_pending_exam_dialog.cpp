/*
 * Offers three ways out for a stored unfinished exam: keep it for later, delete it, or carry on
 * with it. Starting takes two steps: startNow() first asks PendingExam::check whether an exam is
 * still pending, and resume() then reloads it, closes the dialog and pushes the exam page.
 * loading_ spans both steps, and the callbacks that end the attempt clear it. A failed discard and
 * a failed resume share one error label and leave the dialog open.
 */
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"

#include "actions/database/pending_exam.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "support/exam_prepare/reload_saved_exam.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf {

NotifyPendingExamDialog::NotifyPendingExamDialog(QWidget* parent)
    : DialogFrame(
          {.name = "NotifyPendingExamDialog", .title = kTitle, .margins = {24, 20, 24, 12}, .minimumWidth = 320},
          parent) {
  const QString primary = pairs::kPrimaryOnWhite.textColour().name();

  QVBoxLayout* column = this->column();
  auto* text = textLabel(kText, {.wrap = true, .name = "DialogText"}, this);
  error_ = textLabel(QString(), {.colour = fixed::red800(), .wrap = true, .name = "DialogError"}, this);
  error_->hide();
  column->addWidget(text);
  column->addWidget(error_);
  column->addSpacing(8);

  // Each call also appends its button to the column, so the order of the three calls below is the
  // order on screen.
  auto textButton = [&](const QString& label, const QString& name) {
    auto* b = new QPushButton(label, this);
    b->setObjectName(name);
    b->setFlat(true);
    FocusRing::attach(b, {.radius = 4});
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);  // a finger's tap
    b->setStyleSheet(QString("QPushButton { color: %1; border: none; font-weight: bold; padding: 6px; }"
                             "QPushButton:hover { background: rgba(0,0,0,15); }"
                             "QPushButton:disabled { color: %2; }")
                         .arg(primary, fixed::grey500().name()));
    column->addWidget(b);
    return b;
  };
  later_ = textButton("Later", "LaterButton");
  discard_ = textButton("No, Discard", "DiscardButton");
  start_ = textButton("Yes, Start Now", "StartNowButton");

  connect(later_, &QPushButton::clicked, this, [this] { reject(); });
  connect(discard_, &QPushButton::clicked, this, [this] {
    // Left in the file it would be offered again at the next start: say so and stay.
    if (!PrefsHandler::removeExam()) {
      error_->setText(kNotDiscarded + PrefsHandler::lastWriteFailure());
      error_->show();
      return;
    }
    reject();
  });
  connect(start_, &QPushButton::clicked, this, &NotifyPendingExamDialog::startNow);
}

// open() returns at once and closing deletes the dialog, so the returned pointer is good only
// until then.
NotifyPendingExamDialog* NotifyPendingExamDialog::show(QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new NotifyPendingExamDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

QString NotifyPendingExamDialog::errorText() const {
  // A label does not count as visible while its dialog is off screen, so its text is checked too.
  // A failed discard is reported here as well.
  return error_->isVisible() || !error_->text().isEmpty() ? error_->text() : QString();
}

void NotifyPendingExamDialog::setLoading(bool loading) {
  loading_ = loading;
  start_->setText(loading ? "Loading..." : "Yes, Start Now");
  start_->setEnabled(!loading);
}

void NotifyPendingExamDialog::startNow() {
  // One attempt at a time: a second could reload the exam again and push its page twice.
  if (loading_) return;
  // A reason left from an earlier attempt must not stand beside "Loading...".
  error_->clear();
  error_->hide();
  setLoading(true);
  // Saved meanwhile (by another copy of the program, or its copy outlived a kill): nothing to resume.
  PendingExam::check(this, [this](bool pending) {
    // Loading stays on here; the callbacks in resume() end it.
    if (pending) return resume();
    setLoading(false);
    accept();
  });
}

void NotifyPendingExamDialog::resume() {
  ReloadSavedExam::run(this,
                       [this](ExamPtr exam) {
                         setLoading(false);
                         accept();
                         // With a null exam the dialog has still closed, but no page opens.
                         if (!exam) return;
                         // Every question already has its activity; this only gives new answer handlers.
                         exam->prepareForStart();
                         Navigator::pushOnRoot("/exam-page", exam);
                       },
                       {"Pending exam could not be resumed", [this](const QString&, const QString& reason) {
                          // Stay open: "No, Discard" still removes an exam that cannot be resumed.
                          setLoading(false);
                          error_->setText("This exam cannot be resumed: " + reason);
                          error_->show();
                        }});
}

}  // namespace wf
