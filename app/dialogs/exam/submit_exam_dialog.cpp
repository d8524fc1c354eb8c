/*
 * Sets up a MessageDialog as a Yes/No question and, with withKeys_ set, lets two keys answer it.
 * The keys click the real buttons, so a key press and a mouse click close the dialog and run its
 * action by the same path.
 */
#include "dialogs/exam/submit_exam_dialog.h"

#include "components/brand_buttons.h"

#include <QKeyEvent>

namespace wf {

SubmitExamDialog::SubmitExamDialog(std::function<void()> onYes, bool withKeys, QWidget* parent)
    : MessageDialog(Options{.title = QStringLiteral("Submit Exam"),
                            .message = QStringLiteral("Do you want to submit and end the exam now?"),
                            .onOk = std::move(onYes),
                            .okLabel = QStringLiteral("Yes"),
                            .onCancel = [] {},
                            .cancelLabel = QStringLiteral("No")},
                    parent),
      withKeys_(withKeys) {
  setObjectName(QStringLiteral("SubmitExamDialog"));
  setAttribute(Qt::WA_DeleteOnClose);
}

SubmitExamDialog* SubmitExamDialog::show(std::function<void()> onYes, bool withKeys, QWidget* parent) {
  auto* dialog = new SubmitExamDialog(std::move(onYes), withKeys, parent ? parent->window() : nullptr);
  dialog->open();
  return dialog;
}

void SubmitExamDialog::keyPressEvent(QKeyEvent* event) {
  // A key already held down as the dialog opens sends repeats, which must not answer the question.
  if (withKeys_ && !event->isAutoRepeat()) {
    if (event->key() == Qt::Key_Y) {
      okButton()->click();
      return;
    }
    if (event->key() == Qt::Key_R) {
      // The button exists because the constructor passes an onCancel, though an empty one; without
      // it cancelButton() would be null.
      cancelButton()->click();
      return;
    }
  }
  MessageDialog::keyPressEvent(event);
}

}  // namespace wf
