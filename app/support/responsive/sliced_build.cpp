/*
 * Runs steps in slices, each slice starting a zero timer for the next one while steps are left.
 */
#include "support/responsive/sliced_build.h"

#include <QElapsedTimer>

namespace wf {

bool SlicedBuild::runSlice(const Step& step, int maxSteps) {
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < maxSteps; ++i) {
    if (!step()) return false;
    // The clock is read only after a step, so a 10 ms step runs to its end and then closes the
    // slice.
    if (clock.nsecsElapsed() >= qint64(kSliceMs) * 1'000'000) break;
  }
  return true;
}

SlicedBuild::SlicedBuild(Step step, QObject* parent) : QObject(parent), step_(std::move(step)) {
  next_.setSingleShot(true);
  next_.setInterval(0);
  connect(&next_, &QTimer::timeout, this, &SlicedBuild::slice);
}

void SlicedBuild::start() { slice(); }

void SlicedBuild::stop() { next_.stop(); }

void SlicedBuild::slice() {
  if (runSlice(step_)) next_.start();
}

}  // namespace wf
