// The dialog for every question and acknowledgement: a title, a text or the caller's view, an
// OK button and, when the caller gives a cancel action, a cancel button. It is shown without
// blocking (open()); a button first closes it with true (OK) or false (cancel), then runs the
// caller's action. A dismissal (Escape, when allowed) closes it with no value and runs nothing.
#pragma once

#include "dialogs/dialog_frame.h"

#include <functional>
#include <optional>

class QLabel;

namespace wf {

class BrandElevatedButton;

class MessageDialog : public DialogFrame {
  Q_OBJECT
 public:
  using Action = std::function<void()>;
  struct Options {
    QString title{};
    QString message{};
    QWidget* content = nullptr;  // shown instead of the message
    Action onOk{};
    QString okLabel{};      // "Ok" when empty
    Action onCancel{};      // given: the cancel button shows
    QString cancelLabel{};  // "Cancel" when empty
    bool dismissible = true;
  };

  explicit MessageDialog(Options options, QWidget* parent = nullptr);
  // Makes the dialog over the root view and opens it.
  static MessageDialog* show(Options options, QWidget* parent = nullptr);

  BrandElevatedButton* okButton() const { return ok_; }
  BrandElevatedButton* cancelButton() const { return cancel_; }
  QLabel* messageLabel() const { return message_; }

 signals:
  void closedWithValue(std::optional<bool> value);

 public slots:
  void reject() override;

 private:
  void finishWith(std::optional<bool> value, const Action& action);
  Options options_;
  bool finished_ = false;
  BrandElevatedButton* ok_;
  BrandElevatedButton* cancel_ = nullptr;
  QLabel* message_ = nullptr;
};

// A MessageDialog with "Yes" and "No"; "No" only closes it.
class ConfirmDialog : public MessageDialog {
  Q_OBJECT
 public:
  ConfirmDialog(const QString& title, const QString& message, Action onOk, QWidget* parent = nullptr);
  static ConfirmDialog* show(const QString& title, const QString& message, Action onOk, QWidget* parent = nullptr);
};

}  // namespace wf
