#include "dialogs/exam/show_result_dialog.h"

#include <QVBoxLayout>

namespace wf {

ShowResultDialog::ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions)
    : DialogFrame({.name = QStringLiteral("ShowResultDialog"), .title = QStringLiteral("Exam Result"), .margins = {20, 18, 20, 18}},
                  parent),
      overview_(new ExamResultOverview(std::move(exam), std::move(actions), this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  column()->addWidget(overview_, 1);
  resize(parent ? fittedSize(parent->window()->size()) : QSize(420, 520));
  // What "Details" and "Print Summary" open must not sit under this dialog.
  connect(overview_, &ExamResultOverview::leaving, this, &QDialog::reject);
}

QWidget* ShowResultDialog::barrier() const { return veil(); }

QSize ShowResultDialog::fittedSize(QSize window) { return fittingSize(window).boundedTo(QSize(420, 520)); }

ShowResultDialog* ShowResultDialog::show(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions) {
  QWidget* window = parent ? parent->window() : nullptr;
  auto* dialog = new ShowResultDialog(std::move(exam), window, std::move(actions));
  dialog->QDialog::show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace wf
