// The keyboard's focus made visible on a control: a ring in a shade of the edition's primary
// colour that stands out (3:1) from what it is drawn on, painted over the control (above its
// children) while the focus came from the keyboard: Tab, Shift+Tab, a shortcut or the program.
// A click gives the focus without a ring, as desktop controls do. The ring takes no room: it is
// drawn inside the control's own rectangle, so nothing moves when it comes and goes.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace wf {

class PartnerParams;

class FocusRing : public QWidget {
  Q_OBJECT
 public:
  struct Style {
    qreal radius = 4;
    QMargins inset{};          // from the control's edges to the ring's outer edge
    QColor under = Qt::white;  // what the ring lies on, to choose a shade that stands out
  };

  // Rings `target` while `focusTaker` (the target itself when none) has the keyboard's focus.
  static FocusRing* attach(QWidget* target, const Style& style, QWidget* focusTaker = nullptr);
  // The ring attached to `target`, or nullptr.
  static FocusRing* of(const QWidget* target);

  void setStyle(const Style& style);
  // What the ring lies on, when its control moves onto another fill (an action between app bars).
  void setUnder(const QColor& under);
  const Style& style() const { return style_; }
  bool isLit() const { return isVisible(); }
  // Whether the ring shows `widget`'s focus (its target's, or the one it was attached for).
  bool isFor(const QWidget* widget) const { return widget && focusTaker_ == widget; }
  // The shade the ring is drawn in: the edition's primary 500, or the primary shade nearest to
  // it that has 3:1 against `under`; white or black on a fill that no primary shade reaches.
  QColor colour() const;
  static QColor colourFor(const PartnerParams& edition, const QColor& under);
  // Whether the candidate last moved the focus with the keyboard (Tab, Shift+Tab, a shortcut)
  // rather than with a press on a control: a focus the program moves on their behalf shows its
  // ring the same way.
  static bool lastMoveByKeyboard();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  FocusRing(QWidget* target, const Style& style, QWidget* focusTaker);
  void light(bool on);
  Style style_;
  QPointer<QWidget> focusTaker_;
  bool byKeyboard_ = false;
};

}  // namespace wf
