/*
 * Registers the builders of two pages, each under the argument type its route is pushed with: a
 * QString content type, or a shared ExamPrepareDto that the page goes on sharing.
 */
#include "pages/prepare_exam/exam_entry_routes.h"

#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerExamEntryRoutes() {
  RouteGenerator::setPage<QString>("/select-exam-course-page",
                                   [](const QString& contentType) { return new SelectExamCoursePage(contentType); });
  RouteGenerator::setPage<std::shared_ptr<ExamPrepareDto>>(
      "/prepare-exam-page", [](const std::shared_ptr<ExamPrepareDto>& dto) { return new PrepareExamPage(dto); });
}

}  // namespace wf
