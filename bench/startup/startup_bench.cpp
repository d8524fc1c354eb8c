// Start to first frame: the real program against a bare Qt Widgets window, started in
// alternating pairs with WF_QUIT_AFTER_FIRST_PAINT so that each prints "first-paint" once its
// first frame is on screen and quits. Times from the start of the process to that line.
// Usage: bench_startup [pairs] [program] (default 21 pairs, the brindlemoor_online of this build);
// on a display or under xvfb-run.
#include "bench_timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDeadlineMs = 20'000;

// Milliseconds to the first-paint line, or a negative figure when the program failed.
double timeToFirstPaint(const QString& program) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WF_QUIT_AFTER_FIRST_PAINT", "1");
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QFileInfo(program).absolutePath());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer timer;
  timer.start();
  process.start(program, {});
  QByteArray out;
  while (timer.elapsed() < kDeadlineMs) {
    if (!process.waitForReadyRead(int(kDeadlineMs - timer.elapsed())) && process.state() == QProcess::NotRunning)
      break;
    out += process.readAllStandardOutput();
    if (out.contains("first-paint")) {
      const double ms = double(timer.nsecsElapsed()) / 1e6;
      if (!process.waitForFinished(kDeadlineMs)) process.kill();
      process.waitForFinished(kDeadlineMs);
      return ms;
    }
  }
  std::printf("%s gave no first-paint line within %d ms\n", qPrintable(program), kDeadlineMs);
  process.kill();
  process.waitForFinished(kDeadlineMs);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int pairs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 21;
  const QString dir = QCoreApplication::applicationDirPath();
  const QString real = argc > 2 ? QFileInfo(QString(argv[2])).absoluteFilePath()
                                : QDir(dir).absoluteFilePath("../../brindlemoor_online");
  const QString bare = QDir(dir).absoluteFilePath("bench_bare_window");
  std::vector<double> realMs, bareMs, ratios;
  (void)timeToFirstPaint(real);  // one untimed start of each fills the file cache
  (void)timeToFirstPaint(bare);
  for (int i = 0; i < pairs; ++i) {
    // Alternate which goes first so that neither always follows the other.
    const bool realFirst = i % 2 == 0;
    const double a = timeToFirstPaint(realFirst ? real : bare);
    const double b = timeToFirstPaint(realFirst ? bare : real);
    const double r = realFirst ? a : b, w = realFirst ? b : a;
    if (r < 0 || w < 0) return 1;
    realMs.push_back(r);
    bareMs.push_back(w);
    ratios.push_back(r / w);
  }
  const double realMedian = wf::bench::median(realMs), bareMedian = wf::bench::median(bareMs);
  std::printf("start to first frame over %d alternating pairs (medians):\n", pairs);
  std::printf("  brindlemoor_online: %7.1f ms (min %.1f, max %.1f)\n", realMedian,
              wf::bench::percentile(realMs, 0), wf::bench::percentile(realMs, 1));
  std::printf("  bare Qt window:     %7.1f ms (min %.1f, max %.1f)\n", bareMedian,
              wf::bench::percentile(bareMs, 0), wf::bench::percentile(bareMs, 1));
  std::printf("  ratio of medians:   %7.2f x  (median of pair ratios %.2f x; goal <= 1.20 x)\n",
              realMedian / bareMedian, wf::bench::median(ratios));
  return 0;
}
