// Every area that builds pages plugs them into the route table here, one line per area (each
// area's register...Routes in its *_routes file), and the home page gets the pieces that other
// areas build. Registering starts nothing: the services start in entry/app_services.cpp.
#include "entry/page_routes.h"

#include "fragments/forum/forum_page_fragment.h"
#include "fragments/home/home_hooks.h"
#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "pages/notifications/notification_button.h"
#include "pages/study/materials/load_study_materials.h"

#include "pages/events/events_routes.h"
#include "pages/exam/exam_ui_routes.h"
#include "pages/feedback/feedback_routes.h"
#include "pages/forum/forum_routes.h"
#include "pages/home/home_routes.h"
#include "pages/notifications/notification_routes.h"
#include "pages/performance/performance_routes.h"
#include "pages/practice/practice_routes.h"
#include "pages/prepare_exam/exam_entry_routes.h"
#include "pages/reminders/study_tools_routes.h"
#include "pages/results/results_routes.h"
#include "pages/splash/front_door_routes.h"
#include "pages/study/study_pages_routes.h"

namespace wf {

void registerPageRoutes() {
  registerExamEntryRoutes();
  registerExamUiRoutes();
  registerResultsRoutes();
  registerPerformanceRoutes();
  registerFeedbackRoutes();
  registerNotificationRoutes();
  registerStudyToolsRoutes();
  registerForumRoutes();
  registerEventsRoutes();
  registerStudyPagesRoutes();
  registerFrontDoorRoutes();
  registerPracticeRoutes();
  registerHomeRoutes();

  HomeHooks::setForumTab([] { return new ForumPageFragment; });
  HomeHooks::setTutorTab([] { return new TutorExamPageFragment; });
  HomeHooks::setNotificationButton([] { return new NotificationButton; });
  HomeHooks::setFlashCardDialog([](QWidget* context) { showFlashCardDialog(context); });
  HomeHooks::setStudyMaterials([](QWidget* context) { LoadStudyMaterials().run(context); });
}

}  // namespace wf
