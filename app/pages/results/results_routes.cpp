/*
 * Ties three route paths to page builders, so that code navigating by path need not know the page
 * classes. The list takes no argument, the preview takes a shared ExamResult, and the subject
 * details take an Exam and an ExamCourse as two objects.
 */
#include "pages/results/results_routes.h"

#include "pages/result_details/subject_result_detail_page.h"
#include "pages/results/exam_preview_page.h"
#include "pages/results/list_saved_results_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerResultsRoutes() {
  // The cast gives the lambda the return type QWidget*.
  RouteGenerator::setPage(QStringLiteral("/list-saved-result-page"),
                          [] { return static_cast<QWidget*>(new ListSavedResultsPage); });
  RouteGenerator::setPage<std::shared_ptr<ExamResult>>(
      QStringLiteral("/exam-preview-page"),
      [](const std::shared_ptr<ExamResult>& result) { return static_cast<QWidget*>(new ExamPreviewPage(result)); });
  RouteGenerator::setMapPage<Exam, ExamCourse>(
      QStringLiteral("/subject-result-details-page"),
      [](std::shared_ptr<Exam> exam, std::shared_ptr<ExamCourse> course) {
        return static_cast<QWidget*>(new SubjectResultDetailPage(std::move(exam), std::move(course)));
      });
}

}  // namespace wf
