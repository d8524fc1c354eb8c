// The dimmed cover over a window while a dialog or a sheet is open over it: it paints the
// translucent veil, follows the window's size and takes the clicks the page would get. Given the
// window's focus, it takes its keys too: Escape counts as a press on it, the rest go nowhere.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace wf {

class Veil : public QWidget {
  Q_OBJECT
 public:
  static QColor colour() { return QColor(0, 0, 0, 138); }

  // Over the whole of `window`, above its pages; `onTap` runs on a press on it.
  Veil(QWidget* window, std::function<void()> onTap = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onTap_;
};

}  // namespace wf
