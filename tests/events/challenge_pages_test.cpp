// The challenge list and the leader board against the fake web service.
#include "events_fixture.h"
#include "focus_ring_check.h"
#include "fake_web_service.h"
#include "service_down.h"
#include "test_registry.h"

#include "components/status_blocks.h"
#include "components/status_switch.h"
#include "pages/events/challenge_leaderborad_page.h"
#include "pages/events/list_challenge_events.h"
#include "support/responsive/platform_list.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

// Looks the row up by its event's title, so the tests do not depend on the order of the rows. The
// first match wins, which is why each test gives its events different titles; null means that no
// row carries the title.
ChallengeEventItem* itemTitled(ListChallengeEvents* page, const QString& title) {
  for (ChallengeEventItem* item : page->items())
    if (item->challengeEvent().title == title) return item;
  return nullptr;
}

// Waits for the page's reply to be handled, then builds every row it has (rows are built as
// they come into view).
template <class Page>
bool waitLoaded(Page* page) {
  // The spy hears only what is emitted after this line. The tests call this right after the push
  // or the click, before the event loop has run again; a signal that came earlier would be missed
  // and the wait would run out.
  QSignalSpy spy(page, &Page::loaded);
  // False means that nothing was signalled within kWaitMs. A failed load signals loaded as well,
  // so true says only that the reply was dealt with, and the caller must check the outcome.
  const bool handled = spy.wait(kWaitMs);
  // The template keyword is needed because Page is a template parameter; without it the "<" would
  // be read as a comparison.
  for (LazyItemView* view : page->template findChildren<LazyItemView*>()) view->buildAll();
  return handled;
}

}  // namespace

// Where a test sets a reply, it does so before it makes the page, so that the page's first request
// finds it. The page is then pushed and waitLoaded is called before any row is looked at, since
// rows exist only after the reply has come and the lazy views have been built.
class ChallengePagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The time column is raw JSON that goes into the reply as it stands: a text brings its own
  // quotes, and a missing time is the bare word null.
  void eventRowsFollowTheServerTime_data() {
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<QDateTime>("deviceTime");
    QTest::addColumn<QStringList>("chips");  // of the rows Early, Running, Over, Closed
    QTest::addColumn<QStringList>("actions");
    const QDateTime device(QDate(2026, 6, 1), QTime(8, 0));
    // At 10:30 Early has half an hour to go. Running began at 10:00 and lasts 30 minutes, so it is
    // on its last minute and still active, while Over, with 29, has ended. Closed would run for
    // hours yet, but the service calls it ended. By the device's 08:00 Running and Over would both
    // be pending, so the chips show whose time is used.
    QTest::newRow("by the server's time")
        << QByteArray(R"("2026-06-01 10:30:00")") << device << QStringList{"pending", "active", "ended", "ended"}
        << QStringList{"Pending", "Start Exam", "Leader Board", "Leader Board"};
    // At 11:30 Early is 30 minutes into its 60 and active. Running and Over began 90 minutes ago,
    // well past their 30 and 29 minutes.
    QTest::newRow("no server time: the device's clock")
        << QByteArray("null") << QDateTime(QDate(2026, 6, 1), QTime(11, 30))
        << QStringList{"active", "ended", "ended", "ended"}
        << QStringList{"Start Exam", "Leader Board", "Leader Board", "Leader Board"};
  }
  void eventRowsFollowTheServerTime() {
    QFETCH(QByteArray, time);
    QFETCH(QDateTime, deviceTime);
    QFETCH(QStringList, chips);
    QFETCH(QStringList, actions);
    // Pinned before the page is made, so that the page finds this time when it asks for the
    // device's clock.
    PinnedClock clock(deviceTime);
    FakeWebService service;
    const QByteArray events =
        "[" + eventJson({.id = 1, .title = "Early", .createdAt = R"("2026-06-01 11:00:00")", .duration = 60}) + "," +
        eventJson({.id = 2, .title = "Running", .createdAt = R"("2026-06-01 10:00:00")", .duration = 30}) + "," +
        eventJson({.id = 3, .title = "Over", .createdAt = R"("2026-06-01 10:00:00")", .duration = 29}) + "," +
        eventJson(
            {.id = 4, .title = "Closed", .status = "ended", .createdAt = R"("2026-06-01 10:29:00")", .duration = 600}) +
        "]";
    // The events and the server's time travel in the same reply, so a row's state is worked out
    // from the time that came with it.
    service.setReply("GET", "/api/offline-app/challenge/events", FakeReply::json(envelopeAt(events, time)));
    Root root;
    auto* page = new ListChallengeEvents;
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    // Checked before the lookups by title, so that a surplus row fails the test too; the loop
    // below would not notice one.
    QCOMPARE(page->items().size(), 4);
    const QStringList titles{"Early", "Running", "Over", "Closed"};
    for (int i = 0; i < titles.size(); ++i) {
      ChallengeEventItem* item = itemTitled(page, titles[i]);
      // Names the missing title and leaves the test here, before the null item would be used.
      QVERIFY2(item, qPrintable(titles[i]));
      QCOMPARE(item->chipText(), chips[i]);
      QCOMPARE(item->actionText(), actions[i]);
    }
  }

  // Every stop of Tab on the challenge list shows the ring, at both widths: its refresh.
  void keyboardFocusShowsOnTheList_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void keyboardFocusShowsOnTheList() {
    QFETCH(QSize, size);
    FakeWebService service;
    // The time is null because the row's state does not matter here; the list only has to be
    // filled as in use.
    service.setReply("GET", "/api/offline-app/challenge/events",
                     FakeReply::json(envelopeAt("[" + eventJson({.id = 1, .title = "Running"}) + "]", "null")));
    Root root(size);
    auto* page = new ListChallengeEvents;
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    // Qt shows keyboard focus only in the active window, so the window must be active before Tab
    // is tried. Without the wait below, the result would depend on how fast the platform activates
    // it.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // The helper gives back the stops that lack a ring, so an empty list is the pass, and a
    // failure prints the stops at fault.
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // One stop is then checked by itself, found by its object name. An empty text means no fault;
    // any other text is printed as the reason.
    const QString fault = focusRingFault(page->findChild<QToolButton*>("RefreshButton"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The four events pair the service's word with the clock. A tap starts an event only when both
  // agree: Early fails by the clock, Held by the service, Running passes both, and Closed leads to
  // its board.
  void tapsOpenWhatTheStateAllows() {
    FakeWebService service;
    const QByteArray events =
        "[" + eventJson({.id = 1, .title = "Early", .createdAt = R"("2026-06-01 11:00:00")"}) + "," +
        eventJson({.id = 2, .title = "Running", .createdAt = R"("2026-06-01 10:00:00")"}) + "," +
        eventJson({.id = 3, .title = "Closed", .status = "ended"}) + "," +
        eventJson({.id = 4, .title = "Held", .status = "pending", .createdAt = R"("2026-06-01 10:00:00")"}) + "]";
    service.setReply("GET", "/api/offline-app/challenge/events",
                     FakeReply::json(envelopeAt(events, R"("2026-06-01 10:30:00")")));
    // Both pages that a tap can lead to are recorded, so a wrong turn shows up in routes.opened.
    RouteRecorder routes({"select-challenge-courses", "list-challenge-leaderboard-page"});
    ShownMessages messages;
    Root root;
    auto* page = new ListChallengeEvents;
    root.nav->push(page);
    QVERIFY(waitLoaded(page));

    // Not yet begun by the clock: refused although the service calls it active.
    QTest::mouseClick(itemTitled(page, "Early"), Qt::LeftButton);
    QCOMPARE(messages.texts, QStringList{"This event has not been activated yet"});
    QCOMPARE(root.nav->currentPage(), page);
    // Held began at 10:00 and it is 10:30, so by the clock alone it could be started. The
    // service's "pending" is what refuses it.
    QTest::mouseClick(itemTitled(page, "Held"), Qt::LeftButton);
    // A second message, with the list still on top, shows that the tap was answered and not merely
    // ignored.
    QCOMPARE(messages.texts.size(), 2);
    QCOMPARE(root.nav->currentPage(), page);
    QVERIFY(routes.opened.isEmpty());

    QTest::mouseClick(itemTitled(page, "Closed"), Qt::LeftButton);
    QCOMPARE(routes.opened, QStringList{"list-challenge-leaderboard-page"});
    // The id shows that the tapped row's own event was handed on, and not just that the right page
    // was opened.
    QCOMPARE(routes.lastEvent()->id, 3);
    // The opened page lies over the list, so it has to go before the next row can be clicked.
    root.nav->pop();
    QTest::mouseClick(itemTitled(page, "Running"), Qt::LeftButton);
    QCOMPARE(routes.opened.last(), QString("select-challenge-courses"));
    QCOMPARE(routes.lastEvent()->id, 2);
  }

  // Both replies arrive with status 200, so it is their content that makes the reload fail, not
  // the transport.
  void failedReloadKeepsTheList_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no success") << QByteArray(R"({"success":false,"message":"Not allowed","data":null})") << 200
                                << "Not allowed";
    // The event in this reply is well formed and only the time is wrong. The whole reply must
    // still be dropped, or "Other" would take the place of "Kept". Just the start of the message
    // is given, because what follows it comes from the parser.
    QTest::newRow("time that is not a time")
        << envelopeAt("[" + eventJson({.id = 9, .title = "Other"}) + "]", R"("soon")") << 200
        << "Error processing request: ";
  }
  void failedReloadKeepsTheList() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    FakeWebService service;
    service.setReply("GET", "/api/offline-app/challenge/events",
                     FakeReply::json(envelopeAt("[" + eventJson({.id = 1, .title = "Kept"}) + "]", "null")));
    ShownMessages messages;
    Root root;
    auto* page = new ListChallengeEvents;
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->items().size(), 1);
    // The first load has to be over before this reply replaces the good one at the same address,
    // or the list would have nothing to keep.
    FakeReply reply = FakeReply::json(body, status);
    reply.delayMs = 300;  // the wait shows from the press on
    service.setReply("GET", "/api/offline-app/challenge/events", reply);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    // Read straight after the click, before the delayed reply can have been handled, so it tests
    // that the press itself begins the wait.
    QVERIFY(page->isLoading());
    QVERIFY(waitLoaded(page));
    QVERIFY(!page->isLoading());
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].startsWith(message), qPrintable(messages.texts[0]));
    // One row alone would not tell the old list from the new, as both replies hold one event. The
    // title on the next line does.
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(page->items()[0]->challengeEvent().title, QString("Kept"));
  }

  void emptyListShowsNoRecords() {
    FakeWebService service;
    service.setReply("GET", "/api/offline-app/challenge/events", FakeReply::json(envelopeAt("[]", "null")));
    Root root;
    auto* page = new ListChallengeEvents;
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    QVERIFY(page->items().isEmpty());
    // The notice need not be there yet when loaded is signalled, so it is polled for rather than
    // checked once.
    QTRY_VERIFY_WITH_TIMEOUT(!page->findChildren<EmptyRecords*>().isEmpty(), kWaitMs);
  }

  void leaderBoardRows_data() {
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QStringList>("subjects");
    // The names show the order of choice: the username, then the name, then "User". Each chip adds
    // up the subjects' percentages, such as 25 of 40 and 28 of 40, which make 62.5 + 70 = 132.5 of
    // 200. The totals 18.3, 180.0 and 132.5 are in no sorted order, so a page that sorted its rows
    // would fail.
    QTest::newRow("in the service's order")
        << boardEntry("\"zed\"", "\"Zed\"",
                      boardSubject(101, 1, "ENG", 60, 1) + "," + boardSubject(201, 2, "MTH", 60, 10), 11, 120) +
               "," +
               boardEntry("null", "\"Ada Obi\"",
                          boardSubject(101, 1, "ENG", 10, 6) + "," + boardSubject(201, 2, "MTH", 10, 6) + "," +
                              boardSubject(301, 3, "PHY", 10, 6),
                          18, 30) +
               "," +
               boardEntry("null", "null",
                          boardSubject(101, 1, "ENG", 40, 25) + "," + boardSubject(201, 2, "MTH", 40, 28), 53, 80)
        << QStringList{"zed", "Ada Obi", "User"} << QStringList{"18.3/200", "180.0/300", "132.5/200"}
        << QStringList{"ENG, MTH", "ENG, MTH, PHY", "ENG, MTH"};
    // With no entries the loop over the rows does not run, and the test rests on the row count and
    // the notice for an empty list.
    QTest::newRow("empty board") << QByteArray() << QStringList() << QStringList() << QStringList();
  }
  void leaderBoardRows() {
    QFETCH(QByteArray, entries);
    QFETCH(QStringList, names);
    QFETCH(QStringList, chips);
    QFETCH(QStringList, subjects);
    FakeWebService service;
    service.setReply("GET", "/api/offline-app/challenge/leader-board/{event}",
                     FakeReply::envelope(true, "Done", pageOf(entries)));
    Root root;
    auto* page = new ChallengeLeaderboradPage(makeEvent({.id = 17, .title = "June Challenge"}));
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    // The reply is set for the pattern with {event} in it. This checks that the page filled in the
    // id of the event it was given.
    QCOMPARE(service.requests().back().path, QString("/api/offline-app/challenge/leader-board/17"));
    const QList<LeaderBoardItem*> items = page->items();
    // The sizes must agree before the loop, which uses one index for the items and for the
    // expected lists.
    QCOMPARE(items.size(), names.size());
    for (int i = 0; i < items.size(); ++i) {
      QCOMPARE(items[i]->nameText(), names[i]);
      QCOMPARE(items[i]->chipText(), chips[i]);
      QCOMPARE(items[i]->subjectsText(), subjects[i]);
    }
    if (names.isEmpty()) QTRY_VERIFY_WITH_TIMEOUT(!page->findChildren<EmptyRecords*>().isEmpty(), kWaitMs);
  }

  // No reply is set, so the page shows the fake service's own board. Tests that rely on that board
  // break here first if it changes.
  void leaderBoardOfTheDefaultService() {
    FakeWebService service;
    Root root;
    auto* page = new ChallengeLeaderboradPage(makeEvent({.id = 9}));
    root.nav->push(page);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(page->items()[0]->nameText(), QString("ada"));
    QCOMPARE(page->items()[0]->chipText(), QString("60.0/100"));
  }

  // A first load that fails shows the request layer's words and "Try again" where the empty
  // notice would be; once the service answers, "Try again" shows the rows.
  void failedFirstLoadShowsTheFailureAndTryAgain_data() {
    QTest::addColumn<bool>("leaderBoard");
    // The kind is the index into the array bad in the test below, so the two must be kept in step.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");  // "*" at the end: the text starts so
    const QString processing = QStringLiteral("Error processing request: *");
    for (bool board : {false, true}) {
      const char* page = board ? "leader board" : "events";
      QTest::addRow("%s, service down", page) << board << 0 << processing;
      // The expected text comes from the request layer itself. The HTML body of the reply must not
      // reach the user.
      QTest::addRow("%s, status 500", page) << board << 1 << NetworkRequest::statusText(500);
      QTest::addRow("%s, malformed reply", page) << board << 2 << processing;
      QTest::addRow("%s, no success", page) << board << 3 << "Not allowed";
    }
    // A list where the board's page belongs: the board cannot be read.
    QTest::addRow("leader board, unreadable board") << true << 4 << processing;
  }
  void failedFirstLoadShowsTheFailureAndTryAgain() {
    QFETCH(bool, leaderBoard);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    const QString path =
        leaderBoard ? "/api/offline-app/challenge/leader-board/{event}" : "/api/offline-app/challenge/events";
    const FakeReply good =
        leaderBoard
            ? FakeReply::envelope(true, "Done",
                                  pageOf(boardEntry("\"ada\"", "null", boardSubject(101, 1, "ENG", 10, 6), 6, 10)))
            : FakeReply::json(envelopeAt("[" + eventJson({.id = 1, .title = "June Challenge"}) + "]", "null"));
    // Entry 0 is the good reply because kind 0 fails through ServiceDown and not through its
    // content; it also keeps the other kinds at their index. Entry 2 is JSON cut off in the
    // middle, and entry 4 succeeds but holds a list instead of a page.
    const FakeReply bad[] = {good, FakeReply::html(500, "<html>oops</html>"),
                             FakeReply::json(R"({"success":true,"data":[{"id":)"),
                             FakeReply::json(R"({"success":false,"message":"Not allowed","data":null})"),
                             FakeReply::envelope(true, "Done", "[]")};
    FakeWebService service;
    service.setReply("GET", path, bad[kind]);
    // Held in an optional so that the outage can start before the page loads and end in the middle
    // of the test, without waiting for the end of the scope.
    std::optional<ServiceDown> down;
    if (kind == 0) down.emplace();
    ShownMessages messages;
    Root root;
    // The two pages are kept as a plain widget and a status, so that the checks after the branch
    // serve both.
    QWidget* page = nullptr;
    StatusSwitch* status = nullptr;
    if (leaderBoard) {
      auto* board = new ChallengeLeaderboradPage(makeEvent({.id = 17, .title = "June Challenge"}));
      root.nav->push(board);
      QVERIFY(waitLoaded(board));
      // No board at all, as opposed to a board without entries, which would count as a successful
      // load.
      QVERIFY(!board->board());
      QVERIFY(!board->isLoading());
      page = board;
      status = board->status();
    } else {
      auto* events = new ListChallengeEvents;
      root.nav->push(events);
      QVERIFY(waitLoaded(events));
      QVERIFY(!events->isLoading());
      page = events;
      status = events->status();
    }
    // Exactly one message: a failure must not be reported twice on its way up to the page.
    QCOMPARE(messages.texts.size(), 1);
    // The star is only a mark in the data, so it is cut off before the texts are compared.
    if (shown.endsWith('*')) QVERIFY2(messages.texts[0].startsWith(shown.chopped(1)), qPrintable(messages.texts[0]));
    else QCOMPARE(messages.texts[0], shown);
    QCOMPARE(status->shown(), StatusSwitch::Shown::Failed);
    QCOMPARE(status->failureText(), messages.texts[0]);
    // A list that could not be fetched must not be passed off as one that has no records.
    QVERIFY(page->findChildren<EmptyRecords*>().isEmpty());
    QAbstractButton* tryAgain = status->tryAgainButton();
    QVERIFY(tryAgain && tryAgain->isVisible());

    // The service must answer again before the click. For kinds other than 0 the optional is empty
    // and the reset does nothing.
    down.reset();
    service.setReply("GET", path, good);
    // The signal is named by text because page is only a QWidget here, which has no loaded member
    // to point to. The spy is set before the click so that it cannot miss the signal.
    QSignalSpy again(page, SIGNAL(loaded()));
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    QVERIFY(again.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Content, kWaitMs);
    // The casts hold because the same flag chose which class was built above.
    if (leaderBoard)
      QTRY_COMPARE_WITH_TIMEOUT(static_cast<ChallengeLeaderboradPage*>(page)->items().size(), 1, kWaitMs);
    else QTRY_COMPARE_WITH_TIMEOUT(static_cast<ListChallengeEvents*>(page)->items().size(), 1, kWaitMs);
  }
};

// The class has Q_OBJECT and stands in a .cpp file, so the .moc include must follow it, or the
// program will not link.
WF_REGISTER_TEST(ChallengePagesTest)
#include "challenge_pages_test.moc"
