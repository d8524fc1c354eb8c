// A modal sheet that rises from the bottom of the root view over a dimmed backdrop. A tap on
// the backdrop or Escape closes it; while it is open it holds the keyboard focus, so the page
// below gets no key presses. It deletes itself (and its content) when closed.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace wf {

class ModalBottomSheet : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QColor background = Qt::white;
    // The sheet's share of the root's height. Without one it takes the content's own height,
    // at most 9/16 of the root (the content scrolls when it needs more).
    double heightFraction = 0;
  };

  // Opens `content` in a sheet over the root of `host`'s window (the root navigator when there
  // is one). Returns nullptr, and deletes the content, when there is no window to show it in.
  static ModalBottomSheet* open(QWidget* host, QWidget* content, Options options);

  // The sheet open now, or nullptr.
  static ModalBottomSheet* current();

  QWidget* content() const { return content_; }
  QWidget* panel() const { return panel_; }
  void close();

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ModalBottomSheet(QWidget* root, QWidget* content, Options options);
  void place();

  Options options_;
  QWidget* panel_;
  QWidget* content_;
  bool closing_ = false;
};

}  // namespace wf
