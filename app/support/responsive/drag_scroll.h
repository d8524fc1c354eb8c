// Mouse (and touch-made mouse) drags scroll the views handed to it. A press goes to the
// widget under the pointer at once, so a plain click on an option row still selects it; only
// a move beyond the drag distance turns the press into a scroll, and the pressed widget then
// gets its press cancelled instead of a click.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

namespace wf {

class DragScroll : public QObject {
 public:
  static void enable(QAbstractScrollArea* view);
  static bool isEnabled(const QAbstractScrollArea* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DragScroll() = default;
  static DragScroll& instance();
  static QAbstractScrollArea* scrollableAround(QWidget* widget);
  bool press(QWidget* widget, QMouseEvent* event);
  bool move(QMouseEvent* event);
  bool release(QMouseEvent* event);
  void cancelPress(QMouseEvent* event);

  QPointer<QAbstractScrollArea> area_;
  QPointer<QWidget> pressed_;
  QPoint pressAt_;  // global
  QPoint startValues_;
  quint64 pressStamp_ = 0;
  bool tracking_ = false;
  bool dragging_ = false;
  bool cancelling_ = false;
};

}  // namespace wf
