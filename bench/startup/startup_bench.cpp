// Start to first frame: the real program against a bare Qt Widgets window and against the same
// window with one line of text (the goal is set against that one), started in alternation with
// WF_QUIT_AFTER_FIRST_PAINT so that each prints "first-paint" once its first frame is on screen
// and quits. Times from the start of the process to that line.
// Usage: bench_startup [rounds] [program...] (default 21 rounds, the brindlemoor_online of this
// build; several programs compare builds in one run); on a display or under xvfb-run.
#include "bench_timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDeadlineMs = 20'000;
// The display server is still busy with the last frame of a program that has just quit (tens of
// milliseconds for a window of this size): each start waits for it, so that no program's figure
// carries the one before it.
constexpr int kSettleMs = 300;

// Milliseconds to the first-paint line, or a negative figure when the program failed.
double timeToFirstPaint(const QString& program) {
  QThread::msleep(kSettleMs);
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
    if (!process.waitForReadyRead(int(kDeadlineMs - timer.elapsed())) && process.state() == QProcess::NotRunning) break;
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
  const int rounds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 21;
  const QString dir = QCoreApplication::applicationDirPath();
  // The programs under test, then the window with one line of text (a reference), then the bare
  // window (the baseline) last.
  QStringList programs;
  for (int i = 2; i < argc; ++i) programs << QFileInfo(QString(argv[i])).absoluteFilePath();
  if (programs.isEmpty()) programs << QDir(dir).absoluteFilePath("../../brindlemoor_online");
  programs << QDir(dir).absoluteFilePath("bench_text_window");
  programs << QDir(dir).absoluteFilePath("bench_bare_window");
  const int n = int(programs.size());
  std::vector<std::vector<double>> ms(static_cast<std::size_t>(n));
  std::vector<std::vector<double>> ratios(static_cast<std::size_t>(n));
  std::vector<std::vector<double>> textRatios(static_cast<std::size_t>(n));  // against the text window
  for (const QString& p : programs) (void)timeToFirstPaint(p);  // one untimed start each fills the file cache
  for (int round = 0; round < rounds; ++round) {
    // Rotate the order so that no program always follows the same one.
    std::vector<double> got(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const int which = (round + k) % n;
      got[std::size_t(which)] = timeToFirstPaint(programs[which]);
      if (got[std::size_t(which)] < 0) return 1;
    }
    for (int k = 0; k < n; ++k) {
      ms[std::size_t(k)].push_back(got[std::size_t(k)]);
      ratios[std::size_t(k)].push_back(got[std::size_t(k)] / got[std::size_t(n - 1)]);
      textRatios[std::size_t(k)].push_back(got[std::size_t(k)] / got[std::size_t(n - 2)]);
    }
  }
  const double bareMedian = wf::bench::median(ms[std::size_t(n - 1)]);
  std::printf("start to first frame over %d rounds, each program once per round in rotating order (medians):\n",
              rounds);
  for (int k = 0; k < n; ++k) {
    const auto& m = ms[std::size_t(k)];
    std::printf("  %-40s %7.1f ms (min %.1f, max %.1f)",
                qPrintable(QFileInfo(programs[k]).dir().dirName() + "/" + QFileInfo(programs[k]).fileName()),
                wf::bench::median(m), wf::bench::percentile(m, 0), wf::bench::percentile(m, 1));
    if (k < n - 1)
      std::printf("  %.2f x the bare window (median of round ratios %.2f x%s)", wf::bench::median(m) / bareMedian,
                  wf::bench::median(ratios[std::size_t(k)]), k < n - 2 ? "" : "; reference: one line of text");
    // What any window with text pays at start is the text window's too: the program's own
    // share is its time over that window's, round by round.
    if (k < n - 2)
      std::printf("\n  %-40s %.2f x the window with one line of text (median of round ratios; goal <= 1.10 x)", "",
                  wf::bench::median(textRatios[std::size_t(k)]));
    std::printf("\n");
  }
  return 0;
}
