#include "dialogs/exam/show_result_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {

// Covers the window below the dialog: it takes the clicks the page would get and closes the
// dialog with them, as a tap outside an alert dialog does. A window-modal dialog could not see
// those clicks at all, so the cover stands in for the modality.
class DialogBarrier : public QWidget {
 public:
  DialogBarrier(QWidget* window, QDialog* dialog) : QWidget(window), dialog_(dialog) {
    setObjectName(QStringLiteral("ResultDialogBarrier"));
    setProperty("wfOverlay", true);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
    raise();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (dialog_) dialog_->reject();
  }

 private:
  QPointer<QDialog> dialog_;
};

}  // namespace

ShowResultDialog::ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions)
    : QDialog(parent), overview_(new ExamResultOverview(std::move(exam), std::move(actions), this)) {
  setObjectName(QStringLiteral("ShowResultDialog"));
  setWindowTitle(QStringLiteral("Exam Result"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  auto* title = new QLabel(QStringLiteral("Exam Result"), this);
  QFont f = title->font();
  f.setPixelSize(20);
  f.setBold(true);
  title->setFont(f);
  column->addWidget(title);
  column->addWidget(overview_, 1);
  setStyleSheet(QStringLiteral("#ShowResultDialog { background: white; } #ExamResultOverview { background: transparent; }"));
  setAutoFillBackground(true);
  resize(parent ? fittedSize(parent->window()->size()) : QSize(420, 520));
  // What "Details" and "Print Summary" open must not sit under this dialog.
  connect(overview_, &ExamResultOverview::leaving, this, &QDialog::reject);
}

ShowResultDialog::~ShowResultDialog() { delete barrier_; }

QSize ShowResultDialog::fittedSize(QSize window) {
  constexpr int kMargin = 16;
  return {std::clamp(window.width() - 2 * kMargin, 1, 420), std::clamp(window.height() - 2 * kMargin, 1, 520)};
}

void ShowResultDialog::done(int result) {
  if (barrier_) {  // it may be in the middle of the click that closes the dialog
    barrier_->hide();
    barrier_->deleteLater();
  }
  QDialog::done(result);
}

ShowResultDialog* ShowResultDialog::show(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions) {
  QWidget* window = parent ? parent->window() : nullptr;
  auto* dialog = new ShowResultDialog(std::move(exam), window, std::move(actions));
  if (window) {
    dialog->barrier_ = new DialogBarrier(window, dialog);
    const QPoint centre = window->mapToGlobal(window->rect().center());
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
  }
  dialog->QDialog::show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace wf
