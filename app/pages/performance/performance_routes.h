#pragma once

namespace wf {
// "course-performance-page", "topic-performance-page", "topic-performance-detail-page" and
// "/prepare-retake-exam-page".
void registerPerformanceRoutes();
}  // namespace wf
