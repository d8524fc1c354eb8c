#include "entry/app_services.h"

#include "components/custom_param.h"
#include "components/first_use_work.h"
#include "database/db_connection.h"
#include "fragments/exam/exam_course_page.h"
#include "pages/home/home_page.h"
#include "support/notifications/reminders/local_notifications.h"
#include "support/notifications/reminders/work_manager_handler.h"

namespace wf {

void startAppServices() {
  LocalNotifications::instance().setTitle(CustomParam::instance().appName());
  callbackDispatcher();
  WorkManagerHandler::instance().schedulePracticeReminder();
  // The file opens and migrates on the database's own thread while the splash is up, not beside
  // the first page that reads it.
  FirstUseWork::afterFirstFrame(kDatabaseOpeningName,
                                [] { (void)db::DbConnection::instance().run([](db::Database&) {}); });
  // What the first home page and the first exam page would pay on opening is paid while the
  // splash is up, one piece a turn, once the splash has painted.
  FirstUseWork::afterFirstFrame(HomePage::kFirstUseName,
                                [] { HomePage::prepareFirstUse([] { ExamCoursePage::prepareFirstUse(); }); });
}

}  // namespace wf
