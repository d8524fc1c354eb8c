#include "pages/exam/exam_ui_routes.h"

#include "fragments/exam/event_exam_completed_message.h"
#include "fragments/exam/exam_course_page.h"
#include "pages/exam/exam_course_preview_page.h"
#include "pages/exam/exam_page.h"
#include "support/route/route_generator.h"

#include <QCoreApplication>
#include <QTimer>

namespace wf {

void registerExamUiRoutes() {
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
  // The first exam page of a run should not pay for the first use of its fonts and views on
  // the candidate's click: paid once the app has started and sits idle.
  constexpr int kFirstUseDelayMs = 3000;
  static bool firstUseScheduled = false;
  if (QCoreApplication::instance() && !firstUseScheduled) {
    firstUseScheduled = true;
    QTimer::singleShot(kFirstUseDelayMs, QCoreApplication::instance(), [] { ExamCoursePage::prepareFirstUse(); });
  }
}

}  // namespace wf
