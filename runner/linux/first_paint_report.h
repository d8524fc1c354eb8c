// With WF_QUIT_AFTER_FIRST_PAINT set, a window prints "first-paint" as soon as its first frame has
// been painted and flushed to the screen, and the program quits: the start-up bench times
// programs from outside this way, the real host and its bare-window baseline alike.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>

class FirstPaintReport : public QObject {
 public:
  FirstPaintReport() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && qEnvironmentVariableIsSet("WF_QUIT_AFTER_FIRST_PAINT")) app->installEventFilter(this);
  }

 protected:
  // A frame is painted and flushed while an expose or update request is handled (the first
  // update request comes before the window is exposed, and paints nothing). Such events are
  // handed on from here, so that the report follows the flush at once. A paint event to any
  // widget says the frame has something in it: the window's own is skipped where an opaque
  // child covers it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    if (handing_on_ || reported_ || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
      return false;
    handing_on_ = true;
    QCoreApplication::sendEvent(watched, event);
    handing_on_ = false;
    if (painted_) {
      reported_ = true;
      std::printf("first-paint\n");
      std::fflush(stdout);
      QCoreApplication::exit(0);
    }
    return true;
  }

 private:
  bool painted_ = false;
  bool handing_on_ = false;
  bool reported_ = false;
};
