// Pictures of windows as the screen shows them, not drawn again for the picture: a window that
// did not repaint after a resize, or a dialog whose window is stale, shows as it is.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace wf::test {

// The pixels of a window as they were last put on the screen: offscreen, what the window last
// flushed from its backing store; on a display, the screen's own pixels where the window stands.
inline QImage onScreen(QWidget* window) {
  QScreen* screen = window->screen();
  QImage shot;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    shot = screen->grabWindow(window->winId()).toImage();
  } else {
    const QPoint at = window->mapToGlobal(QPoint(0, 0));
    shot = screen->grabWindow(0, at.x(), at.y(), window->width(), window->height()).toImage();
  }
  return shot.convertToFormat(QImage::Format_ARGB32);
}

// The window with the dialog open over it, as the screen shows them: the window (with its veil)
// and the dialog, a window of its own, where it stands.
inline QImage dialogOverWindow(QWidget* window, QWidget* dialog) {
  QImage shot = onScreen(window);
  if (dialog && dialog->isVisible() && dialog->isWindow()) {
    QPainter p(&shot);
    p.drawImage(dialog->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), onScreen(dialog));
  }
  return shot;
}

// The share of pixels that differ between two pictures of one size (all of them when the sizes
// differ): what the screen shows against what a widget draws.
inline double differingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1.0;
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 12;
    }
  return double(differ) / double(a.width() * a.height());
}

// The share of a picture's pixels that are black or nearly.
inline double darkShare(const QImage& shot) {
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 40;
  return double(dark) / double(std::max(1, shot.width() * shot.height()));
}

}  // namespace wf::test
