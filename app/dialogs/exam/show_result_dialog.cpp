#include "dialogs/exam/show_result_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {

ShowResultDialog::ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent)
    : QDialog(parent), overview_(new ExamResultOverview(std::move(exam), {}, this)) {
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
  resize(420, 520);
}

ShowResultDialog* ShowResultDialog::show(std::shared_ptr<Exam> exam, QWidget* parent) {
  auto* dialog = new ShowResultDialog(std::move(exam), parent ? parent->window() : nullptr);
  dialog->open();
  return dialog;
}

}  // namespace wf
