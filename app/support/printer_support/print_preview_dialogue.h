// The print preview of a scored exam: header with "Print", the information lines, the subject
// table and the total. "Print" closes the preview and the result dialog, then prints.
#pragma once

#include "models/exam/exam.h"

#include "dialogs/dialog_frame.h"

#include <memory>

class QLabel;

namespace wf {

class PrintPreviewDialogue : public DialogFrame {
  Q_OBJECT
 public:
  PrintPreviewDialogue(std::shared_ptr<Exam> exam, QWidget* parent = nullptr);
  // Opens the preview over `parent`'s window without blocking.
  static PrintPreviewDialogue* generalPop(std::shared_ptr<Exam> exam, QWidget* parent = nullptr);
  // "label  value" on one line.
  static QWidget* displayInfo(const QString& label, const QString& value, QWidget* parent = nullptr);
  // Closes the preview and any open result dialog, then prints.
  void print();

 private:
  QWidget* buildHeader();
  QWidget* buildInfo();
  QWidget* buildDetails();
  std::shared_ptr<Exam> exam_;
};

}  // namespace wf
