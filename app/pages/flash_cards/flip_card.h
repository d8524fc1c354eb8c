// A card with a front and a back that turns about its vertical axis: the side shown narrows to
// nothing, then the other side widens from nothing. A click on the card that no control inside
// takes turns it, as does toggle().
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QStackedLayout;
class QVariantAnimation;

namespace wf {

class FlipCard : public QWidget {
  Q_OBJECT
 public:
  explicit FlipCard(QWidget* parent = nullptr);

  // The length of one turn; tests shorten it.
  static int turnMs();
  static void setTurnMsForTests(int ms);

  // Replaces both sides; the side shown stays the side shown.
  void setSides(QWidget* front, QWidget* back);
  QWidget* front() const { return front_; }
  QWidget* back() const { return back_; }

  bool isFront() const { return showsFront_; }
  bool isTurning() const;
  void toggle();
  // Shows the front at once, without a turn.
  void resetToFront();

 signals:
  void turned(bool showsFront);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStackedLayout* stack_;
  QPointer<QWidget> front_;
  QPointer<QWidget> back_;
  bool showsFront_ = true;
  bool pressed_ = false;
  QVariantAnimation* turn_;
  QPixmap from_;
  QPixmap to_;
  double progress_ = 0;
};

}  // namespace wf
