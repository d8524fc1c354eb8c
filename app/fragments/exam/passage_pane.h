// A passage in a pane of its own that scrolls inside: it takes the room the question pane has
// left once the question and its options are in view (at least a few lines), so on a first
// look the question and every option are on screen and the passage is all there.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>

namespace wf {

class PassagePane : public QScrollArea {
 public:
  static constexpr int kMinHeight = 96;  // about three lines
  static constexpr int kBorder = 1;
  static constexpr QSize kPadding{6, 2};

  PassagePane(QWidget* text, QScrollArea* questionPane, int reserveBelow, QWidget* parent);
  // Lays the text out ahead, while hidden, at the width `shown`'s text has: the panes of one
  // subject's questions are all as wide.
  void prepareLike(const PassagePane& shown);
  // The widget whose bottom must stay in view under the passage (the options).
  void keepInView(QWidget* last);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A kept question view shown again: the pane's room may have changed while it was hidden.
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeText();
  // After the layout has placed everything.
  void fitLater();
  void fit();

  QPointer<QScrollArea> questionPane_;
  QWidget* holder_ = nullptr;
  QPointer<QWidget> last_;
  int reserveBelow_;
  bool fitQueued_ = false;
};

}  // namespace wf
