// Where the keyboard's focus goes when the control that holds it is hidden, disabled or deleted
// under the candidate's hands: a card turned, a button that starts loading, a list rebuilt. Qt
// hands it on as Tab would, to whatever follows in the window, often the app bar's back button,
// where Space then leaves the page. A page frame or a dialog keeps it inside itself instead: on
// the nearest scroll area around the lost control within its content, else on the frame itself.
// Neither acts on Space or Enter, so no key does what the candidate did not aim at.
#pragma once

class QWidget;

namespace wf {

class FocusKeeper {
 public:
  // Makes `frame` keep the focus of the controls inside it; `content` (the frame itself when
  // none) is the part a lost focus stays in. Called once, as the frame is built.
  static void keep(QWidget* frame, QWidget* content = nullptr);
  // For the frame's focusNextPrevChild: true when the focus widget inside `frame` can no longer
  // hold the focus and the focus was moved to its safe place; false for a move of the user's.
  static bool takeLostFocus(QWidget* frame);
  // Where a focus lost by `lost` stays inside `frame`.
  static QWidget* safePlace(const QWidget* lost, QWidget* frame);
  // The frame that keeps `widget`'s focus: the widget itself or its nearest such ancestor.
  static QWidget* frameOf(const QWidget* widget);
};

}  // namespace wf
