// Paddings, tile sizes, colours and the window set-up, by the main window's width.
#pragma once

#include <QColor>
#include <QSize>

#include <optional>

class QWidget;

namespace wf {

class PlatformParams {
 public:
  // value from 800 up, else none (the caller's default).
  template <class T>
  static std::optional<T> padding(T value) {
    if (WindowMetricsWidth() >= 800) return value;
    return std::nullopt;
  }
  // With isRad: 22 x 0 (the width is a corner radius). Else the home tile: 182 wide from 800,
  // else 0.4 of the window's width; 150 high.
  static QSizeF gridParameters(bool isRad = false);
  // An image over an optional text in primary 500, as high as size's height.
  static QWidget* imageAndTextComponents(QSizeF size, QWidget* image, const QString& text = QString(),
                                         QWidget* parent = nullptr);
  static QColor getPlatformOtherColour(std::optional<QColor> colour = {}, bool hasColour = false,
                                       bool isTransparent = false);
  // The desktop window: a minimum size of the present size (kept within the screen's available
  // area), the edition's title, and maximised 2 seconds later.
  static void setDesktopToFixedSize();
  static void setFullScreen();

 private:
  static int WindowMetricsWidth();
};

}  // namespace wf
