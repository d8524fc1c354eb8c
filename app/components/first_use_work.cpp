/*
 * Runs a list of steps one at a time on the event loop, beside an optional worker, and times each
 * step. start() puts the work into a shared Run, and runNextStep() takes one step from it and
 * posts itself again until the list is at its end. The times then go into a table by name, which
 * lastTimes() reads. Work handed to afterFirstFrame() is held by an application-wide event filter
 * until some widget paints.
 */
#include "components/first_use_work.h"

#include "util/helpers/background_op.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace wf {
namespace {

// Held by shared pointer in the timers' and the worker's callbacks, so it lives until the last of
// them is gone.
struct Run {
  QString name;
  std::vector<FirstUseStep> steps;
  std::vector<FirstUseWork::StepTime> times;
  std::size_t next = 0;
  bool workerDone = true;
  std::function<void()> done;
};

QHash<QString, std::vector<FirstUseWork::StepTime>>& finishedTimes() {
  static QHash<QString, std::vector<FirstUseWork::StepTime>> times;
  return times;
}

void runNextStep(const std::shared_ptr<Run>& run) {
  constexpr int kWorkerWaitMs = 10;
  if (run->next == run->steps.size()) {
    // Stored before done() is called, so done() can already read this run through lastTimes(); a
    // list without steps gets here at once.
    finishedTimes()[run->name] = std::move(run->times);
    if (run->done) run->done();
    return;
  }
  const FirstUseStep& step = run->steps[run->next];
  if (step.needsWorker && !run->workerDone) {
    // next is not advanced, so the same step is tried again 10 ms later, with the event loop free
    // meanwhile.
    QTimer::singleShot(kWorkerWaitMs, qApp, [run] { runNextStep(run); });
    return;
  }
  ++run->next;
  QElapsedTimer clock;
  clock.start();
  step.run();
  run->times.push_back({step.what, double(clock.nsecsElapsed()) / 1e6});
  QTimer::singleShot(0, qApp, [run] { runNextStep(run); });
}

// Waits for the first paint of any widget; what is scheduled starts on the turn after it,
// when that frame has been flushed.
class FirstFrameWatch : public QObject {
 public:
  static FirstFrameWatch& instance() {
    // The watch is a child of qApp and dies with it; the QPointer then reads null, and a later
    // application gets a new one.
    static QPointer<FirstFrameWatch> watch;
    if (!watch) watch = new FirstFrameWatch(qApp);
    return *watch;
  }
  void add(const QString& name, std::function<void()> start) {
    waiting_.push_back({name, std::move(start)});
    if (!watching_) {
      watching_ = true;
      qApp->installEventFilter(this);
    }
  }
  QStringList names() const {
    QStringList out;
    for (const auto& [name, start] : waiting_) out << name;
    return out;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && watching_) {
      watching_ = false;
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { startAll(); });
    }
    return false;
  }

 private:
  using QObject::QObject;
  void startAll() {
    // Taken out first: a start may call add(), which would otherwise grow the vector this loop
    // walks.
    auto waiting = std::exchange(waiting_, {});
    for (auto& [name, start] : waiting) start();
  }
  std::vector<std::pair<QString, std::function<void()>>> waiting_;
  bool watching_ = false;
};

}  // namespace

void FirstUseWork::start(const QString& name, std::vector<FirstUseStep> steps, std::function<void()> worker,
                         std::function<void()> done) {
  if (!qApp) return;
  auto run = std::make_shared<Run>();
  run->name = name;
  run->steps = std::move(steps);
  run->done = std::move(done);
  if (worker) {
    run->workerDone = false;
    BackgroundOp::run(
        qApp, std::move(worker), [run] { run->workerDone = true; },
        {QStringLiteral("The %1's first use").arg(name), [run](const QString&) { run->workerDone = true; }});
  }
  runNextStep(run);
}

void FirstUseWork::renderPiece(int width, const Build& build) {
  QWidget host;
  auto* box = new QVBoxLayout(&host);
  box->setContentsMargins(0, 0, 0, 0);
  build(&host, box);
  // At least one pixel high, since an image without height is null and cannot be painted on.
  host.resize(width, std::max(1, box->totalHeightForWidth(width)));
  box->activate();
  QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
  host.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
}

void FirstUseWork::afterFirstFrame(const QString& name, std::function<void()> start) {
  if (!qApp) return;
  FirstFrameWatch::instance().add(name, std::move(start));
}

QStringList FirstUseWork::scheduled() { return qApp ? FirstFrameWatch::instance().names() : QStringList(); }

std::vector<FirstUseWork::StepTime> FirstUseWork::lastTimes(const QString& name) { return finishedTimes().value(name); }

}  // namespace wf
