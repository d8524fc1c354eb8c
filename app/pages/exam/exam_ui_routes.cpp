#include "pages/exam/exam_ui_routes.h"

#include "fragments/exam/event_exam_completed_message.h"
#include "pages/exam/exam_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerExamUiRoutes() {
  RouteGenerator::setPage<std::shared_ptr<Exam>>(QStringLiteral("/exam-page"), [](const std::shared_ptr<Exam>& exam) {
    return static_cast<QWidget*>(new ExamPage(exam));
  });
  RouteGenerator::setPage(QStringLiteral("/event-exam-completed-message-page"),
                          [] { return static_cast<QWidget*>(new EventExamCompletedMessage); });
}

}  // namespace wf
