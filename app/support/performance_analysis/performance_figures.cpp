#include "support/performance_analysis/performance_figures.h"

#include <algorithm>
#include <cmath>

namespace wf {

int PerformanceFigures::truncated(double percent) { return int(std::trunc(percent)); }

double PerformanceFigures::fullCircleFraction(double percent) {
  return percent > 99 ? 1.0 : truncated(percent) / 100.0;
}

PerformanceFigures PerformanceFigures::of(const UserPerformance& p) {
  // More answers than questions happens when the bank lost questions that were answered.
  return {truncated(p.scorePercent()), truncated(p.failedAttemptPercent()),
          std::max(0, p.numOfQuestions - p.numOfAttempts)};
}

}  // namespace wf
