/*
 * Fills the route table with factories that build a new page widget for each of three exam routes
 * from the arguments given to that route.
 */
#include "pages/exam/exam_ui_routes.h"

#include "fragments/exam/event_exam_completed_message.h"
#include "pages/exam/exam_course_preview_page.h"
#include "pages/exam/exam_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerExamUiRoutes() {
  // The page gets the caller's shared Exam itself, so answers land in that same object and not in
  // a copy.
  RouteGenerator::setPage<std::shared_ptr<Exam>>(QStringLiteral("/exam-page"), [](const std::shared_ptr<Exam>& exam) {
    return static_cast<QWidget*>(new ExamPage(exam));
  });
  RouteGenerator::setMapPage<ExamResult, ExamCourseResult>(
      QStringLiteral("/exam-course-preview-page"),
      [](std::shared_ptr<ExamResult> result, std::shared_ptr<ExamCourseResult> course) {
        return static_cast<QWidget*>(new ExamCoursePreviewPage(std::move(result), std::move(course)));
      });
  RouteGenerator::setPage(QStringLiteral("/event-exam-completed-message-page"),
                          [] { return static_cast<QWidget*>(new EventExamCompletedMessage); });
}

}  // namespace wf
