// Pictures of the event screens for looking at; runs only when WF_SCREENSHOT_DIR names a folder.
#include "events_fixture.h"
#include "fake_web_service.h"
#include "screenshots.h"
#include "service_down.h"
#include "test_registry.h"

#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "layout/platform_layout.h"
#include "pages/events/challenge_leaderborad_page.h"
#include "pages/events/list_challenge_events.h"
#include "pages/events/select_event_course_fragment.h"
#include "pages/events/select_event_course_page.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

// Takes pictures of the event screens at each size in the data rows, with a fake web service
// behind them. pages() walks one navigator through the challenge list, a leader board, the subject
// choice and the Tutor tab; failures() repeats the first two with a badly behaving service.
// Replies are set before a page is pushed, and a picture is taken after the page has settled. The
// checks cover loading alone, so how a screen looks is left to whoever opens the pictures.
class EventsScreenshots : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // QtTest runs this before the other slots, so the prefs are open before a page is built;
    // without a folder they stay untouched.
    if (!screenshotFolder().isEmpty()) openPrefs();
  }
  void pages_data() { addSizeRows({QSize(400, 800), QSize(700, 800), QSize(1280, 720)}); }
  void pages() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    const QString tag = sizeTag(size);
    FakeWebService service;
    // The creation times lie around the 10:30 given to envelopeAt below: event 1 is half an hour
    // later, event 2 half an hour earlier, event 3 a month earlier and ended. Its long title shows
    // how a row copes at 400 pixels.
    const QByteArray events =
        "[" + eventJson({.id = 1, .title = "UTME Mock Challenge (July)", .createdAt = R"("2026-06-01 11:00:00")"}) +
        "," + eventJson({.id = 2, .title = "Science Challenge", .createdAt = R"("2026-06-01 10:00:00")"}) + "," +
        eventJson({.id = 3,
                   .title = "May Challenge: English, Mathematics and the Sciences for every candidate",
                   .status = "ended",
                   .createdAt = R"("2026-05-01 10:00:00")"}) +
        "]";
    service.setReply("GET", "/api/offline-app/challenge/events",
                     FakeReply::json(envelopeAt(events, R"("2026-06-01 10:30:00")")));
    // The three entries differ in which of the two names is null: the second, the first, then
    // both. Totals are passed apart from the subjects and must be kept in step by hand: 6 + 6 + 6
    // + 7 = 25 of 40, and 25 + 28 = 53 of 80.
    service.setReply(
        "GET", "/api/offline-app/challenge/leader-board/{event}",
        FakeReply::envelope(
            true, "Done",
            pageOf(
                boardEntry("\"chidinma_okafor\"", "null",
                           boardSubject(101, 1, "ENGLISH", 10, 6) + "," + boardSubject(201, 2, "MATHEMATICS", 10, 6) +
                               "," + boardSubject(301, 3, "PHYSICS", 10, 6) + "," +
                               boardSubject(401, 4, "CHEMISTRY", 10, 7),
                           25, 40) +
                "," +
                boardEntry("null", "\"Ada Obi\"",
                           boardSubject(101, 1, "ENGLISH", 40, 25) + "," + boardSubject(201, 2, "MATHEMATICS", 40, 28),
                           53, 80) +
                "," + boardEntry("null", "null", boardSubject(101, 1, "ENGLISH", 60, 1), 1, 60))));
    RouteRecorder routes({"/exam-page"});
    // Declared after the service and the routes, so it is destroyed before them.
    Root root(size);

    auto* list = new ListChallengeEvents;
    {
      // The spy has to exist before the push. wait() counts just the emissions that arrive while
      // it waits, so loaded must come after push() has returned.
      QSignalSpy loaded(list, &ListChallengeEvents::loaded);
      root.nav->push(list);
      QVERIFY(loaded.wait(kWaitMs));
    }
    // Runs the event loop a little longer, so that layout and painting queued by the load are done
    // before the picture.
    QTest::qWait(100);
    keepShot(root.nav.get(), "challenges_" + tag);

    auto* board = new ChallengeLeaderboradPage(makeEvent({.id = 3, .title = "May Challenge"}));
    {
      QSignalSpy loaded(board, &ChallengeLeaderboradPage::loaded);
      root.nav->push(board);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(100);
    keepShot(root.nav.get(), "leaderboard_" + tag);

    auto* choice = new SelectChallengeCoursesPage(makeEvent({.id = 2, .title = "Science Challenge", .subjects = 2}));
    root.nav->push(choice);
    QTest::mouseClick(choice->checklist()->line(1), Qt::LeftButton);
    QTest::mouseClick(choice->checklist()->line(2), Qt::LeftButton);
    QTest::qWait(100);
    keepShot(root.nav.get(), "subject_choice_" + tag);

    // The tab as the home page frames it.
    auto* tab = new PlatformLayout({.body = new TutorExamPageFragment, .title = QStringLiteral("Tutor")});
    root.nav->push(tab);
    QTest::qWait(100);
    keepShot(root.nav.get(), "tutor_" + tag);
  }

  // The challenge list and a leader board with the service out of reach, answering 500 and
  // sending what cannot be read.
  void failures_data() { addBadServiceRows(); }
  void failures() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    QFETCH(BadService, bad);
    // Both the kind of failure and the size go into the name, so that one row does not overwrite
    // the picture of another.
    const QString tag = QString(badServiceName(bad)) + "_" + sizeTag(size);
    FakeWebService service;
    // Shared by both serveBadly calls and declared before root, so whatever they put in it
    // outlasts the pages.
    std::optional<ServiceDown> down;
    serveBadly(service, "/api/offline-app/challenge/events", bad, down);
    serveBadly(service, "/api/offline-app/challenge/leader-board/{event}", bad, down);
    Root root(size);
    auto* list = new ListChallengeEvents;
    {
      QSignalSpy loaded(list, &ListChallengeEvents::loaded);
      root.nav->push(list);
      // loaded must be emitted after a failed load too, or this wait runs out and the row fails.
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(150);
    keepShot(root.nav.get(), "challenges_failed_" + tag);
    auto* board = new ChallengeLeaderboradPage(makeEvent({.id = 3, .title = "May Challenge"}));
    {
      QSignalSpy loaded(board, &ChallengeLeaderboradPage::loaded);
      root.nav->push(board);
      QVERIFY(loaded.wait(kWaitMs));
    }
    QTest::qWait(150);
    keepShot(root.nav.get(), "leaderboard_failed_" + tag);
  }
};

WF_REGISTER_TEST(EventsScreenshots)
#include "events_screenshot_test.moc"
