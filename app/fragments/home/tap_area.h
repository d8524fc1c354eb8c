// A plain area that runs an action when it is clicked (released inside it), with the click
// cursor. The home pieces build their tappable rows and headers on it.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace wf {

class TapArea : public QWidget {
  Q_OBJECT
 public:
  explicit TapArea(std::function<void()> onTap = {}, QWidget* parent = nullptr)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    emit tapped();
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace wf
