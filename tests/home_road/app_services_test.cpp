// Registering the pages starts nothing that runs while the program runs: the 15-minute reminder
// check is scheduled when the app starts its services, and not before.
#include "recording_work.h"
#include "test_registry.h"

#include "entry/app_services.h"
#include "entry/page_routes.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "support/route/route_generator.h"
#include "util/partners/partner_params.h"

#include <QtTest>

#include <memory>

using namespace wf;

class AppServicesTest : public QObject {
  Q_OBJECT

 private slots:
  // The edition first asked for holds for the whole run: the app's, before the services name it.
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void registeringThePagesSchedulesNothing() {
    auto work = std::make_unique<test::RecordingWork>();
    test::RecordingWork* recorded = work.get();
    WorkManagerHandler::instance().setService(std::move(work));
    RouteGenerator::clearPagesForTests();
    registerPageRoutes();
    QVERIFY2(recorded->scheduled.isEmpty(), qPrintable(recorded->scheduled.join(", ")));
    QVERIFY(!recorded->handler);

    startAppServices();
    QCOMPARE(recorded->scheduled, QStringList{WorkManagerHandler::kPracticeReminderTask});
    QVERIFY(recorded->handler);
    WorkManagerHandler::instance().setService(std::make_unique<DesktopWorkService>());
  }
};

WF_REGISTER_TEST(AppServicesTest)
#include "app_services_test.moc"
