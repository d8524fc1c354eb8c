// Room around a small button that takes a finger's tap as the button's: the button keeps the
// size it is drawn at, and a tap beside it, inside at least kMinSide x kMinSide, still lands.
#pragma once

#include <QWidget>

class QAbstractButton;

namespace wf {

class TapTarget : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinSide = 40;

  // Takes the button in, centred.
  explicit TapTarget(QAbstractButton* button, QWidget* parent = nullptr);
  QAbstractButton* button() const { return button_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QAbstractButton* button_;
  bool pressed_ = false;
};

}  // namespace wf
