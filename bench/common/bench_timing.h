// Timing helpers shared by the benchmarks.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace wf::bench {

// The calling thread's own CPU time: what a step costs, apart from the time other programs on
// the machine held the core.
inline qint64 threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The p-quantile (0..1) of the samples.
inline double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, std::size_t(double(samples.size()) * p))];
}

// The machine's load average over 1, 5 and 15 minutes, as the figures beside it were taken
// ("unknown" where the system does not say).
inline QString loadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2);
}

inline double median(std::vector<double> samples) { return percentile(std::move(samples), 0.5); }

// Median milliseconds of `runs` runs of work; prepare runs before each, untimed.
inline double medianMs(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (prepare) prepare();
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return median(std::move(times));
}

}  // namespace wf::bench
