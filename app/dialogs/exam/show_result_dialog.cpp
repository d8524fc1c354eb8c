/*
 * Puts an ExamResultOverview in a dialog frame and keeps the frame as tall as the overview, within
 * the window below. fittedSize() works out the size; the constructor applies it first, then
 * fitContent() applies it again on show and whenever the parent's window resizes while the dialog
 * is visible.
 */
#include "dialogs/exam/show_result_dialog.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

ShowResultDialog::ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions)
    : DialogFrame({.name = QStringLiteral("ShowResultDialog"),
                   .title = QStringLiteral("Exam Result"),
                   .margins = {20, 18, 20, 18}},
                  parent),
      overview_(new ExamResultOverview(std::move(exam), std::move(actions), this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  column()->addWidget(overview_, 1);
  // Without a window, as big as it would be over a window that holds it all.
  resize(fittedSize(parent ? parent->window()->size() : QSize(kWidth + 2 * kWindowMargin, 100000)));
  // What "Details" and "Print Summary" open must not sit under this dialog.
  connect(overview_, &ExamResultOverview::leaving, this, &QDialog::reject);
}

QWidget* ShowResultDialog::barrier() const { return veil(); }

// The height is asked for at the width already cut down, since narrower text wraps to more lines.
// In a 400 x 600 window the 16 px margins leave 368 x 568, so the dialog is 368 wide and at most
// 568 tall.
QSize ShowResultDialog::fittedSize(QSize window) const {
  const QSize room = fittingSize(window);
  const int width = std::min(int(kWidth), room.width());
  const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
  return {width, std::min(height, room.height())};
}

void ShowResultDialog::fitContent() {
  QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  if (window && window != this) resize(fittedSize(window->size()));
}

void ShowResultDialog::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);
  fitContent();  // now that its texts have their fonts
}

bool ShowResultDialog::eventFilter(QObject* watched, QEvent* event) {
  // The base filter runs first and its answer is returned unchanged, so refitting here never
  // swallows the window's resize event.
  const bool handled = DialogFrame::eventFilter(watched, event);
  const bool window = parentWidget() && watched == parentWidget()->window();
  if (window && event->type() == QEvent::Resize && isVisible()) fitContent();
  return handled;
}

ShowResultDialog* ShowResultDialog::show(std::shared_ptr<Exam> exam, QWidget* parent,
                                         ExamResultOverview::Actions actions) {
  QWidget* window = parent ? parent->window() : nullptr;
  auto* dialog = new ShowResultDialog(std::move(exam), window, std::move(actions));
  // The static show() above hides the inherited one, hence the qualified call.
  dialog->QDialog::show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace wf
