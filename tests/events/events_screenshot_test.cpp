// Pictures of the event screens for looking at; runs only when WF_SCREENSHOT_DIR names a folder.
#include "events_fixture.h"
#include "fake_web_service.h"
#include "service_down.h"
#include "test_registry.h"

#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "layout/platform_layout.h"
#include "pages/events/challenge_leaderborad_page.h"
#include "pages/events/list_challenge_events.h"
#include "pages/events/select_event_course_fragment.h"
#include "pages/events/select_event_course_page.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

class EventsScreenshots : public QObject {
  Q_OBJECT
  QString dir_;
  void save(QWidget* w, const QString& name) { QVERIFY(w->grab().save(dir_ + "/" + name + ".png")); }

 private slots:
  // Each function skips, not initTestCase: a skip there would stop the classes run after this one.
  void initTestCase() {
    dir_ = qEnvironmentVariable("WF_SCREENSHOT_DIR");
    if (dir_.isEmpty()) return;
    QDir().mkpath(dir_);
    openPrefs();
  }
  void pages_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("700x800") << QSize(700, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void pages() {
    if (dir_.isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set");
    QFETCH(QSize, size);
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    FakeWebService service;
    const QByteArray events =
        "[" +
        eventJson({.id = 1, .title = "UTME Mock Challenge (July)", .createdAt = R"("2026-06-01 11:00:00")"}) + "," +
        eventJson({.id = 2, .title = "Science Challenge", .createdAt = R"("2026-06-01 10:00:00")"}) + "," +
        eventJson({.id = 3, .title = "May Challenge: English, Mathematics and the Sciences for every candidate",
                   .status = "ended", .createdAt = R"("2026-05-01 10:00:00")"}) +
        "]";
    service.setReply("GET", "/api/offline-app/challenge/events",
                     FakeReply::json(envelopeAt(events, R"("2026-06-01 10:30:00")")));
    service.setReply(
        "GET", "/api/offline-app/challenge/leader-board/{event}",
        FakeReply::envelope(
            true, "Done",
            pageOf(boardEntry("\"chidinma_okafor\"", "null",
                              boardSubject(101, 1, "ENGLISH", 10, 6) + "," + boardSubject(201, 2, "MATHEMATICS", 10, 6) +
                                  "," + boardSubject(301, 3, "PHYSICS", 10, 6) + "," +
                                  boardSubject(401, 4, "CHEMISTRY", 10, 7),
                              25, 40) +
                   "," + boardEntry("null", "\"Ada Obi\"", boardSubject(101, 1, "ENGLISH", 40, 25) + "," +
                                                               boardSubject(201, 2, "MATHEMATICS", 40, 28),
                                    53, 80) +
                   "," + boardEntry("null", "null", boardSubject(101, 1, "ENGLISH", 60, 1), 1, 60))));
    RouteRecorder routes({"/exam-page"});
    Root root(size);

    auto* list = new ListChallengeEvents;
    {
      QSignalSpy loaded(list, &ListChallengeEvents::loaded);
      root.nav->push(list);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(100);
    save(root.nav.get(), "challenges_" + tag);

    auto* board = new ChallengeLeaderboradPage(makeEvent({.id = 3, .title = "May Challenge"}));
    {
      QSignalSpy loaded(board, &ChallengeLeaderboradPage::loaded);
      root.nav->push(board);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(100);
    save(root.nav.get(), "leaderboard_" + tag);

    auto* choice = new SelectChallengeCoursesPage(makeEvent({.id = 2, .title = "Science Challenge", .subjects = 2}));
    root.nav->push(choice);
    QTest::mouseClick(choice->checklist()->line(1), Qt::LeftButton);
    QTest::mouseClick(choice->checklist()->line(2), Qt::LeftButton);
    QTest::qWait(100);
    save(root.nav.get(), "subject_choice_" + tag);

    // The tab as the home page frames it.
    auto* tab = new PlatformLayout({.body = new TutorExamPageFragment, .title = QStringLiteral("Tutor")});
    root.nav->push(tab);
    QTest::qWait(100);
    save(root.nav.get(), "tutor_" + tag);
  }

  // The challenge list and a leader board with the service out of reach, answering 500 and
  // sending what cannot be read.
  void failures_data() { addBadServiceRows(); }
  void failures() {
    if (dir_.isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set");
    QFETCH(QSize, size);
    QFETCH(BadService, bad);
    const QString tag = QString("%1_%2x%3").arg(badServiceName(bad)).arg(size.width()).arg(size.height());
    FakeWebService service;
    std::optional<ServiceDown> down;
    serveBadly(service, "/api/offline-app/challenge/events", bad, down);
    serveBadly(service, "/api/offline-app/challenge/leader-board/{event}", bad, down);
    Root root(size);
    auto* list = new ListChallengeEvents;
    {
      QSignalSpy loaded(list, &ListChallengeEvents::loaded);
      root.nav->push(list);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(150);
    save(root.nav.get(), "challenges_failed_" + tag);
    auto* board = new ChallengeLeaderboradPage(makeEvent({.id = 3, .title = "May Challenge"}));
    {
      QSignalSpy loaded(board, &ChallengeLeaderboradPage::loaded);
      root.nav->push(board);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(150);
    save(root.nav.get(), "leaderboard_failed_" + tag);
  }
};

WF_REGISTER_TEST(EventsScreenshots)
#include "events_screenshot_test.moc"
