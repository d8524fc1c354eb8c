/*
 * Ties route names to functions that each build a new page, so that performance and retake pages
 * can be opened by name.
 */
#include "pages/performance/performance_routes.h"

#include "pages/performance/performance_pages.h"
#include "pages/retake/prepare_retake_exam_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerPerformanceRoutes() {
  RouteGenerator::setPage("course-performance-page", [] { return new CoursePerformancePage; });
  // The type in angle brackets is the one the page's constructor takes; whoever opens this route
  // has to pass a shared pointer of that type.
  RouteGenerator::setPage<std::shared_ptr<Course>>(
      "topic-performance-page", [](const std::shared_ptr<Course>& c) { return new TopicPerformancePage(c); });
  RouteGenerator::setPage<std::shared_ptr<CourseTopicPerformance>>(
      "topic-performance-detail-page",
      [](const std::shared_ptr<CourseTopicPerformance>& arg) { return new TopicPerformanceDetailPage(arg); });
  RouteGenerator::setPage<std::shared_ptr<RetakeExamDto>>(
      "/prepare-retake-exam-page",
      [](const std::shared_ptr<RetakeExamDto>& dto) { return new PrepareRetakeExamPage(dto); });
}

}  // namespace wf
