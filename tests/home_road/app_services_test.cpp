// Registering the pages starts nothing that runs while the program runs: the 15-minute reminder
// check, the database's opening and the first-use work of the home and exam pages are scheduled
// when the app starts its services, and not before; the opening and the first-use work wait for
// the first paint.
#include "recording_work.h"
#include "settle.h"
#include "test_registry.h"

#include "components/first_use_work.h"
#include "database/db_connection.h"
#include "entry/app_services.h"
#include "fragments/exam/exam_course_page.h"
#include "pages/home/home_page.h"
#include "entry/page_routes.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "support/route/route_generator.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QDeadlineTimer>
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
    QVERIFY2(FirstUseWork::scheduled().isEmpty(), qPrintable(FirstUseWork::scheduled().join(", ")));

    startAppServices();
    QCOMPARE(recorded->scheduled, QStringList{WorkManagerHandler::kPracticeReminderTask});
    QVERIFY(recorded->handler);
    QCOMPARE(FirstUseWork::scheduled(), (QStringList{kDatabaseOpeningName, HomePage::kFirstUseName}));
    WorkManagerHandler::instance().setService(std::make_unique<DesktopWorkService>());
  }

  // The database opens, and the home's first-use work, then the exam page's, start, on the first
  // paint and not before;
  // they go in steps over turns of the event loop and no widget is left between any two turns
  // (a step still waiting when the application object goes is destroyed under the lock of Qt's
  // event queue, where a widget's destructor would wait for that lock for ever).
  void theFirstUseWorkStartsOnTheFirstPaintAndLeavesNoWidget() {
    db::DbConnection& database = db::DbConnection::instance();
    database.restartForTests();                                   // closed, whatever an earlier test opened
    if (FirstUseWork::scheduled().isEmpty()) startAppServices();  // this test run alone
    QTest::qWait(50);
    QVERIFY(FirstUseWork::lastTimes(HomePage::kFirstUseName).empty());  // nothing painted yet
    QVERIFY(!database.workerStarted());

    QWidget first;
    first.resize(200, 100);
    const int widgets = int(QApplication::allWidgets().size());
    first.show();
    QDeadlineTimer deadline(test::kWaitMs);
    int turns = 0;
    while (FirstUseWork::lastTimes(ExamCoursePage::kFirstUseName).empty() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QCOMPARE(int(QApplication::allWidgets().size()), widgets);
      ++turns;
      QTest::qWait(1);
    }
    QVERIFY2(!FirstUseWork::lastTimes(ExamCoursePage::kFirstUseName).empty(), "the exam page's first-use work ended");
    QVERIFY(database.workerStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!database.databasePath().isEmpty(), test::kWaitMs);
    QVERIFY(FirstUseWork::scheduled().isEmpty());
    const std::vector<FirstUseWork::StepTime> home = FirstUseWork::lastTimes(HomePage::kFirstUseName);
    QVERIFY(home.size() > 2);
    QVERIFY2(turns > 2, "the steps are spread over turns of the loop");
  }
};

WF_REGISTER_TEST(AppServicesTest)
#include "app_services_test.moc"
