// What one preference write holds the UI thread, by what the store's file holds at the start:
// the small file of a candidate, a value of 256 KB, one filling the store's cap, and a 50 MB
// value. Each write is the app-state write a click makes, timed on the calling thread, which it
// holds until the file is on the disk; beside it the idle event loop's longest turn over the
// same time, and the opening of the store. Three runs, with the load.
#include "bench_timing.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/app_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace wf;

namespace {

double loadAverage() {
  QFile f("/proc/loadavg");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().split(' ').value(0).toDouble();
}

// The longest the event loop went without turning over `ms`, nothing else running.
double idleTurnMs(int ms) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QTimer turn;
  turn.setInterval(0);
  QObject::connect(&turn, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  last = clock.nsecsElapsed();
  turn.start();
  loop.exec();
  return double(longest) / 1e6;
}

struct Case {
  const char* name;
  qint64 valueBytes;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<Case> cases{{"a candidate's file", 0},
                                {"a 256 KB value", 256 * 1024},
                                {"a value filling the cap", 1024 * 1024 - 200},
                                {"a 50 MB value", qint64(50) * 1024 * 1024}};
  for (int run = 1; run <= 3; ++run) {
    std::printf("run %d (load average %.2f)\n", run, loadAverage());
    for (const Case& c : cases) {
      QTemporaryDir dir;
      qputenv("WF_APP_SUPPORT_DIR", dir.path().toUtf8());
      {
        QFile f(AppPaths::appSupportFile(PrefsHandler::kFileName));
        f.open(QIODevice::WriteOnly);
        f.write(
            R"({"user":"{\"name\":\"Ada\",\"phone\":\"0803\",\"username\":\"ada\"}","app_state":"paused","kept":")" +
            QByteArray(c.valueBytes, 'x') + "\"}");
      }
      PrefsHandler::closeForTests();
      QElapsedTimer open;
      open.start();
      PrefsHandler::init().waitForFinished();
      const double openMs = double(open.nsecsElapsed()) / 1e6;
      std::vector<double> writes;
      for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        PrefsHandler::setAppState(i % 2 ? "resumed" : "paused");
        writes.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      const double idle = idleTurnMs(200);
      std::printf(
          "  %-34s open %7.2f ms; a write, on the disk: median %6.2f ms, worst %6.2f ms; "
          "idle loop's longest turn %5.2f ms\n",
          c.name, openMs, bench::median(writes), *std::max_element(writes.begin(), writes.end()), idle);
    }
  }
  PrefsHandler::closeForTests();
  return 0;
}
