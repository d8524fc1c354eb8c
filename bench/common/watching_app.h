// The benches' application: sees every event of the UI thread, to time a page from its build
// to its first paint and the end of that frame, and the work done while idle.
#pragma once

#include "bench_timing.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace wf::bench {

// Sees every event: the first paint of the watched widget (or of one inside it), the end of
// the top-level repaint that follows it, and the time spent in events while idle.
class WatchingApp : public QApplication {
 public:
  using QApplication::QApplication;
  QWidget* watched = nullptr;
  QWidget* window = nullptr;
  QElapsedTimer clock;
  qint64 paintedAt = -1;
  qint64 paintedCpuAt = -1;
  qint64 frameDoneAt = -1;
  QEventLoop* loop = nullptr;
  bool countIdle = false;
  qint64 idleBusyNs = 0;
  qint64 idleLongestNs = 0;
  // Idle mode: every outermost UI event of 10 us or more, and when the home page first painted.
  struct Recorded {
    qint64 at = 0;
    qint64 ns = 0;
    qint64 cpuNs = 0;  // the UI thread's CPU time in it
    QEvent::Type type = QEvent::None;
    QByteArray receiver;
  };
  bool record = false;
  std::vector<Recorded> recorded;
  qint64 homePaintedAt = -1;

  bool notify(QObject* receiver, QEvent* event) override {
    // Events of other threads' objects pass here on their own threads.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    const QEvent::Type type = event->type();
    // A page whose opaque parts cover it gets no paint of its own: the paint of any widget in it,
    // on screen (a page painted off screen before it is shown is not yet seen).
    if (record && homePaintedAt < 0 && type == QEvent::Paint && within(receiver, "HomePage") &&
        static_cast<QWidget*>(receiver)->isVisible())
      homePaintedAt = clock.nsecsElapsed();
    const bool ours = type == QEvent::Paint && paintedAt < 0 && watched && within(receiver, watched);
    if (ours) {
      paintedAt = clock.nsecsElapsed();
      paintedCpuAt = threadCpuNs();
    }
    const bool frame = receiver == window && type == QEvent::UpdateRequest;
    if (record && depth_ == 0) {
      receiverName_ = receiver->metaObject()->className();
      if (!receiver->objectName().isEmpty()) receiverName_ += ' ' + receiver->objectName().toUtf8();
    }
    const bool outer = depth_++ == 0;
    const qint64 began = outer && (countIdle || record) ? clock.nsecsElapsed() : 0;
    const qint64 beganCpu = outer && record ? threadCpuNs() : 0;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    if (outer && record) {
      // The receiver may be gone: named as it was before the event.
      const qint64 spent = clock.nsecsElapsed() - began;
      if (spent >= 10'000) recorded.push_back({began, spent, threadCpuNs() - beganCpu, type, receiverName_});
    }
    if (outer && countIdle) {
      const qint64 spent = clock.nsecsElapsed() - began;
      idleBusyNs += spent;
      idleLongestNs = std::max(idleLongestNs, spent);
    }
    if (frame && paintedAt >= 0 && frameDoneAt < 0) {
      frameDoneAt = clock.nsecsElapsed();
      if (loop) loop->quit();
    }
    return result;
  }

 private:
  static bool within(QObject* receiver, const QWidget* page) {
    return receiver == page || (receiver->isWidgetType() && page->isAncestorOf(static_cast<QWidget*>(receiver)));
  }
  static bool within(QObject* receiver, const char* pageName) {
    for (QObject* o = receiver; o; o = o->parent())
      if (o->objectName() == QLatin1String(pageName)) return true;
    return false;
  }
  int depth_ = 0;
  QByteArray receiverName_;
};

inline WatchingApp* watchingApp() { return static_cast<WatchingApp*>(qApp); }

// From a step's start to the first paint of the widget it names and to the end of that frame,
// in milliseconds; -1 when it did not paint within the deadline.
struct FrameTiming {
  double paintMs = -1;
  double frameMs = -1;
  double paintCpuMs = -1;  // the UI thread's CPU time to the first paint
  double frameCpuMs = -1;  // and to the end of the frame
};

// Runs `step` (which returns the widget to watch), then the event loop (as the program's, so
// that deleteLater is honoured) until that widget has painted and its frame is done.
template <class Step>
FrameTiming timeFrame(Step step, int deadlineMs) {
  WatchingApp* app = watchingApp();
  app->paintedAt = app->frameDoneAt = -1;
  app->watched = nullptr;
  const qint64 start = app->clock.nsecsElapsed();
  const qint64 startCpu = threadCpuNs();
  app->watched = step();
  if (app->frameDoneAt < 0) {
    QEventLoop loop;
    app->loop = &loop;
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    app->loop = nullptr;
  }
  app->watched = nullptr;
  if (app->frameDoneAt < 0) return {};
  return {double(app->paintedAt - start) / 1e6, double(app->frameDoneAt - start) / 1e6,
          double(app->paintedCpuAt - startCpu) / 1e6, double(threadCpuNs() - startCpu) / 1e6};
}

// The page painted again, nothing changed, as when the window is uncovered: a widget shown over
// the page makes Qt throw that part of its picture away (an update() of a page that its opaque
// parts cover repaints nothing). The cover's removal is painted after, untimed.
inline FrameTiming timeRepaint(QWidget* page, int deadlineMs) {
  auto* cover = new QWidget(page);
  cover->setAttribute(Qt::WA_TransparentForMouseEvents);
  cover->setGeometry(page->rect());
  const FrameTiming repaint = timeFrame(
      [&] {
        cover->show();
        return page;
      },
      deadlineMs);
  timeFrame(
      [&] {
        delete cover;
        return page;
      },
      deadlineMs);
  return repaint;
}

// The idle spells after the steps; the work in each, in milliseconds.
struct IdleSpells {
  std::vector<double> busy, longest;
  void spell(int ms) {
    WatchingApp* app = watchingApp();
    app->idleBusyNs = app->idleLongestNs = 0;
    app->countIdle = true;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    app->countIdle = false;
    busy.push_back(double(app->idleBusyNs) / 1e6);
    longest.push_back(double(app->idleLongestNs) / 1e6);
  }
};

}  // namespace wf::bench
