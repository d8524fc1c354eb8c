// The whole numbers the performance screens show for a record.
#pragma once

#include "support/performance/user_performance.h"

namespace wf {

struct PerformanceFigures {
  int score;         // scorePercent truncated toward zero
  int failed;        // failedAttemptPercent truncated toward zero
  int notAttempted;  // questions without a stored answer; never below 0
  static PerformanceFigures of(const UserPerformance& p);

  static int truncated(double percent);
  // Share of the full-circle failed gauge: whole above 99 percent, else the truncated percent.
  static double fullCircleFraction(double percent);
};

}  // namespace wf
