// Offers to continue the stored unfinished exam, leave it for later or discard it. Opened
// without blocking; it closes itself.
#pragma once

#include "dialogs/dialog_frame.h"

class QLabel;
class QPushButton;

namespace wf {

class NotifyPendingExamDialog : public DialogFrame {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Pending Exam");
  static inline const QString kText = QStringLiteral("You have a pending exam. Would you like to complete it?");
  // Followed by why the stored exam could not be removed; the dialog stays.
  static inline const QString kNotDiscarded = QStringLiteral("The exam could not be discarded: ");

  explicit NotifyPendingExamDialog(QWidget* parent = nullptr);
  // Makes the dialog over the root view and opens it.
  static NotifyPendingExamDialog* show(QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  QPushButton* laterButton() const { return later_; }
  QPushButton* discardButton() const { return discard_; }
  QPushButton* startButton() const { return start_; }
  // The reason the last reload failed; empty when none did.
  QString errorText() const;

 private:
  void startNow();
  void resume();
  void setLoading(bool loading);

  bool loading_ = false;
  QLabel* error_;
  QPushButton* later_;
  QPushButton* discard_;
  QPushButton* start_;
};

}  // namespace wf
