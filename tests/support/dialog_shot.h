// A picture of a window with the dialog open over it, as the screen shows them: the window
// (with its veil) and the dialog, a window of its own, drawn where it stands.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace wf::test {

inline QImage dialogOverWindow(QWidget* window, QWidget* dialog) {
  QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  if (dialog && dialog->isVisible()) {
    QPainter p(&shot);
    p.drawImage(dialog->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), dialog->grab().toImage());
  }
  return shot;
}

}  // namespace wf::test
