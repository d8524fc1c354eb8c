// A page's first-use work run as the program runs it, each step in a turn of the event loop,
// and its figures printed: the time in all, each step's, and the longest step (what a click
// arriving meanwhile could wait for).
#pragma once

#include "bench_timing.h"

#include "components/first_use_work.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace wf::bench {

// `start` begins the work named `name` and calls its argument when the work has ended. False
// when it did not end within the deadline.
inline bool runFirstUse(std::FILE* out, const QString& name, const std::function<void(std::function<void()>)>& start,
                        int deadlineMs) {
  QEventLoop loop;
  bool done = false;
  QElapsedTimer all;
  all.start();
  start([&] {
    done = true;
    loop.quit();
  });
  QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
  if (!done) loop.exec();
  if (!done) {
    std::fprintf(out, "the %s's first-use work did not end within the deadline\n", qPrintable(name));
    return false;
  }
  const double ms = double(all.nsecsElapsed()) / 1e6;
  FirstUseWork::StepTime longest;
  std::vector<double> steps;
  QStringList each;
  for (const FirstUseWork::StepTime& step : FirstUseWork::lastTimes(name)) {
    steps.push_back(step.ms);
    each << QStringLiteral("%1 %2").arg(step.what).arg(step.ms, 0, 'f', 1);
    if (step.ms > longest.ms) longest = step;
  }
  std::fprintf(out, "  %s first-use steps (ms): %s\n", qPrintable(name), qPrintable(each.join(QStringLiteral(", "))));
  std::fprintf(out, "  first-use work: %zu steps in %.2f ms (median step %.2f ms), longest %.2f ms (%s)  goal: <= 8\n",
               steps.size(), ms, median(steps), longest.ms, qPrintable(longest.what));
  return true;
}

}  // namespace wf::bench
