// "Submit Exam": Yes submits, No closes. Opened from the wide layout (button or S key) it
// also takes Y (yes) and R (return to the exam).
#pragma once

#include "dialogs/message_dialog.h"

#include <functional>

namespace wf {

class SubmitExamDialog : public MessageDialog {
  Q_OBJECT
 public:
  SubmitExamDialog(std::function<void()> onYes, bool withKeys, QWidget* parent = nullptr);
  static SubmitExamDialog* show(std::function<void()> onYes, bool withKeys, QWidget* parent);
  bool takesKeys() const { return withKeys_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool withKeys_;
};

}  // namespace wf
