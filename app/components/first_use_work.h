// What a page pays the first time it is built (its fonts and their glyphs, its style sheets,
// its code), paid ahead while the program is idle: a list of steps run one a turn of the event
// loop, each building one piece into a host, rendering it off screen and destroying it within
// its turn, while what needs no widget is done on the pool. A click that arrives meanwhile waits
// for one step, never for the whole work.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace wf {

// One step. No widget lives from one step to the next: a step still waiting when the
// application object is destroyed is destroyed with Qt's queue of posted events, under its
// lock, and a widget destroyed there would wait for that lock for ever.
struct FirstUseStep {
  QString what;  // named in the benches' figures
  std::function<void()> run;
  // Put off, not blocked on, until the work's pool part is done (the steps after it wait too).
  bool needsWorker = false;
};

class FirstUseWork {
 public:
  using Build = std::function<void(QWidget* host, QVBoxLayout* box)>;
  struct StepTime {
    QString what;
    double ms = 0;
  };

  // Starts the work `name` ("home page"): `worker` on the pool (if any), the first step within
  // the call and each next one on a later turn of the event loop; `done` after the last. A
  // failure of the pool part is logged, and the steps that wait for it run all the same.
  static void start(const QString& name, std::vector<FirstUseStep> steps, std::function<void()> worker = {},
                    std::function<void()> done = {});

  // One piece built into a host `width` wide, laid out at its height for that width, rendered
  // into an image and destroyed. Rendered, never shown; the image is not looked at, so it is
  // not cleared first.
  static void renderPiece(int width, const Build& build);

  // Runs `start` on the turn of the event loop after the program's first paint, so that its
  // first frame waits for none of it. Listed by scheduled() until it starts.
  static void afterFirstFrame(const QString& name, std::function<void()> start);
  static QStringList scheduled();

  // Each step's time in the last run of the work `name` that reached its end (for the benches
  // and tests).
  static std::vector<StepTime> lastTimes(const QString& name);
};

}  // namespace wf
