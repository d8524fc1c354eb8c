// "Select Class": the classes of the main content folder; choosing one closes the dialog and
// opens the subject list for that class. A class file that cannot be read shows why, with a
// button that closes the dialog.
#pragma once

#include "models/classification.h"

#include "dialogs/dialog_frame.h"

#include <vector>

namespace wf {

class StatusSwitch;

class SelectClassDialog : public DialogFrame {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Select Class");
  static inline const QString kFailure = QStringLiteral("The classes could not be loaded. Close and try again.");

  explicit SelectClassDialog(QWidget* parent = nullptr);
  // Makes the dialog over the given widget (the root view when none) and opens it.
  static SelectClassDialog* showDialog(QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }
  const std::vector<Classification>& classes() const { return classes_; }
  void choose(const Classification& classification);

 signals:
  void loaded();

 private:
  void load();
  QWidget* row(const Classification& classification);

  bool loading_ = false;
  bool failed_ = false;
  std::vector<Classification> classes_;
  StatusSwitch* status_;
};

}  // namespace wf
