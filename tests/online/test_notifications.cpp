// Announcements: the fetch by last id, storing, the bell's count and the notifications page.
#include "broken_database.h"
#include "db_fixture.h"
#include "fake_web_service.h"
#include "screenshots.h"
#include "service_down.h"
#include "test_registry.h"

#include "actions/announcements/retrieve_notifications.h"
#include "components/status_blocks.h"
#include "components/status_switch.h"
#include "database/app_notification_db.h"
#include "database/tables.h"
#include "util/network/network_request.h"
#include "util/network/request_failure.h"
#include "models/shown_text.h"
#include "components/brand_buttons.h"
#include "pages/notifications/announcement_buttons.h"
#include "pages/notifications/notification_button.h"
#include "pages/notifications/notification_routes.h"
#include "pages/notifications/notifications_page.h"
#include "root_navigator.h"
#include "route_stubs.h"
#include "support/responsive/window_metrics.h"
#include "util/core/clock.h"
#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/partners/partner_params.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

// JSON written with single quotes, for readable fixtures.
QByteArray jq(const char* text) { return QByteArray(text).replace('\'', '"'); }

// Fills the template in two steps: the id first, then title and payload together, in a single
// pass, so that a % sequence in the title is not taken for a place to fill. The payload goes in
// without quotes and must be JSON already: null, or a quoted string as payloadWithActions() makes
// it. The title is not escaped, so it must not hold a double quote. Id 4 with "Mock week" gives
// the message "Body of Mock week".
QByteArray announcement(int id, const QString& title, const QByteArray& payload = "null") {
  return QString::fromUtf8(jq("{'id':%1,'title':'%2','message':'Body of "
                              "%2','thumbnail':null,'payload':%3,'created_at':'2026-12-01'}"))
      .arg(id)
      .arg(title, QString::fromUtf8(payload))
      .toUtf8();
}

// Joins the items as they are, without reading them, so a test can put null or a malformed item in
// the list. No items give [].
QByteArray listOf(const QList<QByteArray>& items) { return "[" + items.join(",") + "]"; }

// An announcement's payload (a JSON text, as the service sends it) whose "actions" text is the
// given object.
QByteArray payloadWithActions(const QByteArray& actionsObject) {
  Json payload = Json::object();
  payload["actions"] = actionsObject.toStdString();
  // Two dumps, one inside the other: the inner one turns the payload object into text, and the
  // outer one quotes and escapes that text as a JSON string. With the actions being text as well,
  // a reader has to parse three times to reach them: the reply, the payload, the actions.
  return QByteArray::fromStdString(Json(payload.dump()).dump());
}

// The notifications page's route, and stand-ins for the pages its buttons open.
struct AnnouncementRoutes : RouteStubs {
  // The tab asked for by the latest opening of /home; empty before the first, or when none was
  // named.
  std::optional<int> homeTab;
  int homes = 0;
  int performances = 0;
  AnnouncementRoutes() {
    registerNotificationRoutes();
    // The page builders keep this object's address, so it has to stay alive and in place for as
    // long as the routes can be opened. The counters tell one opening from two, which the name of
    // the top page alone would not.
    RouteGenerator::setOptionalPage<int>("/home", [this](std::optional<int> tab) {
      homeTab = tab;
      ++homes;
      return stub("FakeHome");
    });
    RouteGenerator::setPage("course-performance-page", [this] {
      ++performances;
      return stub("FakePerformance");
    });
  }
};

// The URL opener, answering that every link opened, with the links it was asked to open.
struct OpenerRecord {
  QStringList launched;
  OpenerRecord() {
    // Answers success on every channel and method, but records only the launch of a link. A caller
    // that waits for no answer passes an empty reply, hence the test before calling it.
    PlatformChannels::setHandlerForTests(
        [this](const QString& channel, const QString& method, const Json& args, PlatformChannels::Reply reply) {
          if (channel == WF_CHANNEL_URL_LAUNCHER && method == WF_METHOD_LAUNCH)
            launched << QString::fromStdString(args.value("url", std::string()));
          if (reply) reply(true, Json(true));
        });
  }
  // The handler holds this object's address and must not outlive it.
  ~OpenerRecord() { PlatformChannels::setHandlerForTests({}); }
};

// Keeps the order that fetchAll() gives, so the comparisons check the order as well, newest first.
// A row without an id would show as -1.
std::vector<int> storedIds() {
  std::vector<int> ids;
  for (const AppNotification& n : await(AppNotificationDb().fetchAll())) ids.push_back(n.id.value_or(-1));
  return ids;
}

// Runs one fetch to its end: true when onDone ran.
bool fetchOnce(FakeWebService& service, int timeoutMs = 10000) {
  // Counted from here because a test may fetch several times with the same service.
  const std::size_t before = service.requests().size();
  bool done = false;
  RetrieveNotifications::run(nullptr, [&done] { done = true; });
  // The loop waits on isInFlight() and not on done, because a failed fetch ends too, without
  // calling onDone. QTest::qWait keeps the event loop turning, and the reply can only arrive
  // through it.
  QDeadlineTimer deadline(timeoutMs);
  while (RetrieveNotifications::isInFlight() && !deadline.hasExpired()) QTest::qWait(5);
  if (RetrieveNotifications::isInFlight()) qWarning("fetchOnce: the fetch did not end within the deadline");
  // True needs both: onDone ran, and exactly one request reached the service. A fetch that asked
  // twice counts as false even if it succeeded.
  return done && service.requests().size() == before + 1;
}

// A fetch that succeeds and stores nothing: what an earlier fetch's failure said is forgotten.
void fetchNothing() {
  // A service of its own, gone when the function returns, so this request does not appear among
  // those a test counts on its own service.
  FakeWebService quiet;
  quiet.setReply("POST", "/api/announcements/{lastId}", FakeReply::envelope(true, "Done", "[]"));
  if (!fetchOnce(quiet)) qWarning("fetchNothing: the fetch did not succeed");
}

}  // namespace

class NotificationsTest : public QObject {
  Q_OBJECT
  // A fixed wait: well inside the slow reply's time: the fetch is still under way.
  static constexpr int kStillFetchingMs = 100;

 private slots:
  // Runs once, before any test and before the _data functions, one of which already reads the
  // partner's web site for its expected link.
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void init() {
    // An empty condition removes every row. The last id is taken from the stored rows, so any left
    // behind would change both the path that the next fetch asks for and the bell's count.
    await(db::DbConnection::instance().run([](db::Database& db) { db.remove<db::AppNotificationTable>({}); }));
    // A fetch still running would store its rows in the middle of this test, and fetchNothing()
    // would join it instead of sending its own request.
    QVERIFY(!RetrieveNotifications::isInFlight());
    fetchNothing();
    // The last failure is shared by the process, and an empty page shows it. A test that expects
    // "No records found" needs it cleared.
    QVERIFY(!RetrieveNotifications::lastFailure());
  }

  // With nothing stored the fetch asks from 0. Once 7, 8 and 9 are in, it asks from 9, the highest
  // id stored.
  void firstFetchStoresAllAndTheNextAsksFromTheLastId() {
    FakeWebService service;
    const QByteArray three = listOf({announcement(7, "A"), announcement(8, "B"), announcement(9, "C")});
    service.setReply("POST", "/api/announcements/{lastId}", FakeReply::envelope(true, "Done", three));
    QVERIFY(fetchOnce(service));
    QCOMPARE(service.requests().back().path, QString("/api/announcements/0"));
    // The request names the partner in its body, while the last id goes in the path.
    const Json body = parseJson(service.requests().back().body.toStdString());
    QCOMPARE(QString::fromStdString(body.at("vendor").get<std::string>()), PartnerParams::instance().partnerCode());
    QCOMPARE(storedIds(), (std::vector<int>{9, 8, 7}));
    QCOMPARE(await(AppNotificationDb().find(8))->created_at, std::optional<QString>("2026-12-01"));

    service.setReply("POST", "/api/announcements/{lastId}",
                     FakeReply::envelope(true, "Done", listOf({announcement(9, "C")})));
    QVERIFY(fetchOnce(service));
    QCOMPARE(service.requests().back().path, QString("/api/announcements/9"));
    QCOMPARE(storedIds(), (std::vector<int>{9, 8, 7}));  // 9 again stores nothing new
  }

  void emptyReplyStoresNothingAndStillReports_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty list") << QByteArray("[]");
    QTest::newRow("no data") << QByteArray("null");
  }
  // A reply without announcements is a success: onDone still runs, which is what makes fetchOnce()
  // true here.
  void emptyReplyStoresNothingAndStillReports() {
    QFETCH(QByteArray, data);
    FakeWebService service;
    service.setReply("POST", "/api/announcements/{lastId}", FakeReply::envelope(true, "Done", data));
    QVERIFY(fetchOnce(service));
    QVERIFY(storedIds().empty());
  }

  void failedFetchChangesNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("status 500") << 0;
    QTest::newRow("success false") << 1;
    QTest::newRow("dropped connection") << 2;
  }
  void failedFetchChangesNothing() {
    QFETCH(int, kind);
    FakeWebService service;
    // An older row is stored first, so the test can tell "unchanged" from "emptied", and the
    // request has to ask from 4.
    await(AppNotificationDb().createIfNotExists(
        AppNotification::fromJson(parseJson(announcement(4, "Old").toStdString()))));
    // In the order of the kind column. The success-false reply carries announcement 5 all the
    // same, to show that its data is ignored.
    const FakeReply replies[] = {FakeReply::html(500, "<html>oops</html>"),
                                 FakeReply::envelope(false, "No", listOf({announcement(5, "New")})),
                                 FakeReply::dropped()};
    service.setReply("POST", "/api/announcements/{lastId}", replies[kind]);
    QVERIFY(!fetchOnce(service));
    QVERIFY(!RetrieveNotifications::isInFlight());
    QCOMPARE(storedIds(), std::vector<int>{4});
    QCOMPARE(service.requests().back().path, QString("/api/announcements/4"));
  }

  void twoBellsAtOnceFetchOnceAndStoreEachAnnouncementOnce() {
    FakeWebService service;
    service.setReply("POST", "/api/announcements/{lastId}",
                     FakeReply::envelope(true, "Done", listOf({announcement(1, "A"), announcement(2, "B")})));
    int done = 0;
    RetrieveNotifications::run(nullptr, [&done] { ++done; });
    // Called before the event loop has turned, so the first fetch is still under way. The second
    // call joins it: both callbacks run, but a single request is sent.
    RetrieveNotifications::run(nullptr, [&done] { ++done; });
    QTRY_COMPARE_WITH_TIMEOUT(done, 2, kWaitMs);
    QCOMPARE(int(service.requests().size()), 1);
    QCOMPARE(storedIds(), (std::vector<int>{2, 1}));
  }

  void announcementWithoutIdIsSkipped() {
    FakeWebService service;
    // Without an id there is nothing to recognise the item by. If the database gave it one, each
    // fetch would add another copy, hence the second fetch below.
    const QByteArray noId = jq("{'title':'Loose','message':'no id','payload':null}");
    service.setReply("POST", "/api/announcements/{lastId}",
                     FakeReply::envelope(true, "Done", listOf({noId, announcement(3, "Kept")})));
    QVERIFY(fetchOnce(service));
    QVERIFY(fetchOnce(service));  // fetched again: still not stored a second time under a new id
    QCOMPARE(storedIds(), std::vector<int>{3});
  }

  // An item that does not read (an id of another kind, a title that is not text, null) is left
  // out and logged; the rest of the batch is stored.
  void unreadableItemsAreLeftOutAndTheRestStored() {
    FakeWebService service;
    // Three of the five items cannot be read: the id 7 as text, the title 12 as a number, and
    // null. 8 and 9 stand between them, so reading must go on after a bad item.
    const QByteArray textId = jq("{'id':'7','title':'Text id','message':'m','payload':null}");
    const QByteArray numberTitle = jq("{'id':10,'title':12,'message':'m','payload':null}");
    service.setReply(
        "POST", "/api/announcements/{lastId}",
        FakeReply::envelope(true, "Done",
                            listOf({textId, announcement(8, "B"), numberTitle, "null", announcement(9, "C")})));
    // Starts before the fetch, whose log line it has to catch.
    LogCapture logs;
    QVERIFY(fetchOnce(service));
    QCOMPARE(storedIds(), (std::vector<int>{9, 8}));
    QVERIFY(logs.contains("left out 3 unreadable"));
    QVERIFY(fetchOnce(service));
    // The unreadable item with id 10 does not count as the last id: the highest one stored is 9,
    // so 10 can still be sent again.
    QCOMPARE(service.requests().back().path, QString("/api/announcements/9"));
  }

  void actionButtonsFromThePayload_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("labels");
    // Encodes one level less than payloadWithActions(): this text goes straight into
    // AppNotification::payload, without passing through a reply where it would have to be a quoted
    // string.
    auto actions = [](const QString& object) {
      Json payload = Json::object();
      payload["actions"] = object.toStdString();
      return QString::fromStdString(payload.dump());
    };
    QTest::newRow("no payload") << QString() << QStringList{};
    QTest::newRow("payload without actions") << QString("{}") << QStringList{};
    QTest::newRow("null actions") << QString(jq("{'actions':null}")) << QStringList{};
    QTest::newRow("forum then link") << actions(
                                            jq("{'forum':true,'link':{'label':'Open','url':'https://example.org/a'}}"))
                                     << QStringList{"Goto Forum", "Open"};
    QTest::newRow("link without label") << actions(jq("{'link':{'url':'https://example.org'}}"))
                                        << QStringList{"Visit"};
    QTest::newRow("link without url") << actions(jq("{'link':{}}")) << QStringList{"Visit"};
    // The presence of the key decides and not its value: performance_analysis with 0 still gives
    // its button. An unknown key such as quiz gives none.
    QTest::newRow("performance and unknown")
        << actions(jq("{'quiz':1,'performance_analysis':0}")) << QStringList{"Performance Analysis"};
    QTest::newRow("payload not an object") << QString("[1,2]") << QStringList{};
    QTest::newRow("payload not json") << QString("{oops") << QStringList{};
    QTest::newRow("actions not an object") << actions("[\"forum\"]") << QStringList{};
    // A malformed link costs only its own button; the forum's stays.
    QTest::newRow("link not an object") << actions(jq("{'forum':1,'link':'https://example.org'}"))
                                        << QStringList{"Goto Forum"};
    // A label of the wrong type drops the link, whereas a missing label falls back to "Visit". The
    // url follows the same pattern in the next row.
    QTest::newRow("label not text") << actions(jq("{'link':{'label':5,'url':'https://example.org'}}")) << QStringList{};
    QTest::newRow("url not text") << actions(jq("{'link':{'url':['https://example.org']}}")) << QStringList{};
    // The scheme decides whether a link gets a button: this row and the file row get none, while
    // HTTP in capitals further down does, so the case of the letters does not matter.
    QTest::newRow("javascript link refused")
        << actions(jq("{'link':{'label':'Go','url':'javascript:alert(1)'}}")) << QStringList{};
    QTest::newRow("file link refused") << actions(jq("{'link':{'url':'file:///etc/passwd'}}")) << QStringList{};
    QTest::newRow("plain http opens") << actions(jq("{'link':{'url':'HTTP://example.org'}}")) << QStringList{"Visit"};
  }
  void actionButtonsFromThePayload() {
    QFETCH(QString, payload);
    QFETCH(QStringList, labels);
    AppNotification n;
    n.id = 1;
    // A null QString stands for an announcement without a payload. The text {} is not null, so
    // that row does set one.
    if (!payload.isNull()) n.payload = payload;
    QStringList got;
    for (const NotificationAction& a : NotificationActions::actionList(NotificationActions::actionsOf(n)))
      got << a.label;
    QCOMPARE(got, labels);
    // Checks that each action in the list also becomes a widget. The buttons have no parent here,
    // so the test deletes them itself.
    const QList<QWidget*> buttons = AnnouncementButtons::getActionButtons(NotificationActions::actionsOf(n));
    QCOMPARE(int(buttons.size()), int(labels.size()));
    qDeleteAll(buttons);
  }

  void linkWithoutUrlOpensTheEditionsWebsite() {
    // An empty object names no url, and the action then carries the partner's web site. That is
    // why a link without url still has its button in the rows above.
    const auto action = NotificationActions::actionFor("link", Json::object());
    QVERIFY(action);
    QCOMPARE(action->url, PartnerParams::instance().website());
  }

  // The bell opens the notifications page; each button of an announcement leads where it says:
  // the forum tab and the performance analysis in the page's place, a link to the opener (the
  // edition's web site when it names no address).
  void bellAndAnnouncementButtonsLeadWhereTheySay_data() {
    QTest::addColumn<QByteArray>("actions");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("top");       // the page on top afterwards
    QTest::addColumn<QString>("launched");  // the link the opener was given, "" for none
    QTest::newRow("Goto Forum") << jq("{'forum':true}") << "Goto Forum"
                                << "FakeHome"
                                << "";
    QTest::newRow("Performance Analysis") << jq("{'performance_analysis':1}") << "Performance Analysis"
                                          << "FakePerformance"
                                          << "";
    QTest::newRow("link") << jq("{'link':{'label':'Read more','url':'https://example.org/news?id=4'}}") << "Read more"
                          << "NotificationsPage"
                          << "https://example.org/news?id=4";
    // The expected address goes through QUrl in the fully encoded form, to match the text that the
    // opener receives rather than the web site as it is written in the parameters.
    QTest::newRow("link without address")
        << jq("{'link':{'label':'Our site'}}") << "Our site"
        << "NotificationsPage" << QUrl(PartnerParams::instance().website()).toString(QUrl::FullyEncoded);
  }
  // Follows the whole way: the bell's own fetch stores the announcement, a click on the bell
  // pushes the page, and a click on the announcement's single button leads on. The stored row is
  // the link between the two, so nothing is put in the database by hand.
  void bellAndAnnouncementButtonsLeadWhereTheySay() {
    QFETCH(QByteArray, actions);
    QFETCH(QString, label);
    QFETCH(QString, top);
    QFETCH(QString, launched);
    FakeWebService service;
    service.setReply(
        "POST", "/api/announcements/{lastId}",
        FakeReply::envelope(true, "Done", listOf({announcement(4, "Mock week", payloadWithActions(actions))})));
    // Both are declared before the navigator, so they are destroyed after it and their handlers
    // stay valid while its pages live.
    AnnouncementRoutes routes;
    OpenerRecord opener;
    RootNavigator root(QSize(1280, 720));
    auto* below = RouteStubs::stub("Below");
    auto* bell = new NotificationButton(below);
    root.nav->push(below);
    QTRY_COMPARE_WITH_TIMEOUT(bell->count(), 1, kWaitMs);  // stored by the bell's fetch

    QTest::mouseClick(bell, Qt::LeftButton);
    QCOMPARE(root.topName(), QString("NotificationsPage"));
    // Two pages: "Below" with the bell, and the notifications page over it.
    QCOMPARE(root.nav->depth(), 2);
    auto* page = qobject_cast<NotificationsPage*>(root.nav->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    const QList<BrandOutlinedButton*> buttons = page->findChildren<BrandOutlinedButton*>("NotificationAction");
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->label(), label);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    // Lets whatever the click has posted run before the stack of pages is read.
    QCoreApplication::processEvents();

    QCOMPARE(root.topName(), top);
    QCOMPARE(root.nav->depth(), 2);  // in the page's place, never above it
    QCOMPARE(routes.homes, top == "FakeHome" ? 1 : 0);
    // The forum is tab 1 of the home page, so opening /home without a tab would not be enough.
    if (routes.homes) QCOMPARE(routes.homeTab, std::optional<int>(1));
    QCOMPARE(routes.performances, top == "FakePerformance" ? 1 : 0);
    // Compares the whole list: a link must be opened exactly once, and the other buttons must open
    // none.
    QCOMPARE(opener.launched, launched.isEmpty() ? QStringList{} : QStringList{launched});
  }

  void badgeCountsStoredAnnouncementsAndClearsWhenThePageIsOpened() {
    FakeWebService service;
    service.setReply("POST", "/api/announcements/{lastId}",
                     FakeReply::envelope(true, "Done", listOf({announcement(1, "A"), announcement(2, "B")})));
    QWidget window;
    window.resize(400, 800);
    // Gives the code that measures the window this one to measure. The pointer is shared by the
    // process, so it is set back to null before the local window is destroyed.
    WindowMetrics::setRoot(&window);
    auto* bell = new NotificationButton(&window);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(bell->count(), 2, kWaitMs);  // the fetch on first show stored both
    QVERIFY(bell->badgeShown());
    QCOMPARE(bell->badgeText(), QString("2"));

    auto* page = new NotificationsPage;
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    QCOMPARE(int(page->notifications().size()), 2);
    QCOMPARE(page->notifications()[0].id, std::optional<int>(2));  // newest first
    // Nobody tells the bell to count again here: opening the page marks both announcements as
    // seen, and the bell has to follow by itself.
    QTRY_COMPARE_WITH_TIMEOUT(bell->count(), 0, kWaitMs);
    QVERIFY(!bell->badgeShown());

    // A new announcement counts again; the ones seen stay seen.
    await(AppNotificationDb().createIfNotExists(
        AppNotification::fromJson(parseJson(announcement(3, "C").toStdString()))));
    // Writing to the database directly does not go through a fetch, so the bell is asked to count
    // again. 1 and 2 were seen, which leaves 3 as the only one counted.
    bell->checkNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(bell->count(), 1, kWaitMs);
    delete page;
    WindowMetrics::setRoot(nullptr);
  }

  // The fetch in init() succeeded with an empty list, so there is no failure to report and the
  // page may say that there is nothing.
  void pageWithoutAnnouncementsSaysSo() {
    NotificationsPage page;
    page.resize(400, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isLoaded(), kWaitMs);
    QVERIFY(page.findChild<QWidget*>("NotificationList") == nullptr);
    bool saysEmpty = false;
    // Collects over all labels, since the words may stand in any of them.
    for (auto* l : page.findChildren<QLabel*>()) saysEmpty |= l->text() == "No records found";
    QVERIFY(saysEmpty);
  }

  void unreadableStoreShowsTheFailureAndTryAgainReadsAgain() {
    // An optional, so that the test can make the store readable again halfway through with reset()
    // while the page stays open.
    std::optional<BrokenRunDatabase> broken;
    broken.emplace("notifications_unreadable");
    auto page = std::make_unique<NotificationsPage>();
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    StatusSwitch* status = page->status();
    QCOMPARE(status->shown(), StatusSwitch::Shown::Failed);
    QCOMPARE(status->failureText(), QString("Could not read the notifications stored on this device"));
    // A store that cannot be read must not look like an empty one.
    QVERIFY(!page->findChild<EmptyRecords*>());
    QAbstractButton* tryAgain = status->tryAgainButton();
    QVERIFY(tryAgain && tryAgain->isVisible());

    // The store readable again, with one announcement in it: "Try again" lists it.
    broken.reset();
    // Comes after the reset, because the row has to go into the readable store, and before the
    // click, because "Try again" reads at once.
    await(AppNotificationDb().createIfNotExists(
        AppNotification::fromJson(parseJson(announcement(5, "Back").toStdString()))));
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Content, kWaitMs);
    QCOMPARE(int(page->notifications().size()), 1);
    QCOMPARE(page->notifications()[0].title, QString("Back"));
    QVERIFY(page->findChild<QWidget*>("NotificationList"));
  }

  // Nothing stored and the last fetch failed: the page says why, never "No records found", and
  // "Try again" fetches, then lists what the service sent once it answers.
  void emptyPageAfterAFailedFetchSaysWhyAndTryAgainFetches_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("service down") << 0
                                  << NetworkRequest::kProcessingError +
                                         RequestFailure::wordsFor(RequestFailure::Kind::Unreachable);
    QTest::newRow("status 500") << 1 << NetworkRequest::statusText(500);
    QTest::newRow("malformed reply") << 2
                                     << NetworkRequest::kProcessingError +
                                            RequestFailure::wordsFor(RequestFailure::Kind::Unreadable);
    QTest::newRow("success false") << 3 << "No announcements for this edition";
  }
  void emptyPageAfterAFailedFetchSaysWhyAndTryAgainFetches() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    FakeWebService service;
    // In the order of the kind column. For kind 0 the reply only fills the place, since
    // ServiceDown keeps the service from being reached. The third is JSON cut off in the middle,
    // sent as an otherwise normal answer.
    const FakeReply bad[] = {FakeReply::json("{}"), FakeReply::html(500, "<h1>Server Error</h1>"),
                             FakeReply::json(R"({"success":true,"data":[{"id":)"),
                             FakeReply::envelope(false, "No announcements for this edition")};
    service.setReply("POST", "/api/announcements/{lastId}", bad[kind]);
    std::optional<ServiceDown> down;
    if (kind == 0) down.emplace();
    // The failed fetch is run to its end before the page exists, so the page has to take the
    // reason from lastFailure() rather than from a callback.
    RetrieveNotifications::run(nullptr, [] {});
    QTRY_VERIFY_WITH_TIMEOUT(!RetrieveNotifications::isInFlight(), kWaitMs);
    QCOMPARE(RetrieveNotifications::lastFailure(), std::optional<QString>(shown));

    auto page = std::make_unique<NotificationsPage>();
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    StatusSwitch* status = page->status();
    QCOMPARE(status->shown(), StatusSwitch::Shown::Failed);
    QCOMPARE(status->failureText(), shown);
    QVERIFY(!page->findChild<EmptyRecords*>());
    QAbstractButton* tryAgain = status->tryAgainButton();
    QVERIFY(tryAgain && tryAgain->isVisible());

    // The outage ends and the good reply is in place before the click, because "Try again" sends
    // its request from there.
    down.reset();
    service.setReply("POST", "/api/announcements/{lastId}",
                     FakeReply::envelope(true, "Done", listOf({announcement(6, "Back")})));
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Content, kWaitMs);
    QCOMPARE(int(page->notifications().size()), 1);
    QCOMPARE(page->notifications()[0].title, QString("Back"));
    // A successful fetch clears the stored reason; otherwise a later empty page would still show
    // it.
    QVERIFY(!RetrieveNotifications::lastFailure());
  }

  // Nothing stored while a fetch runs: the page waits for it rather than saying there is none.
  void emptyPageWaitsForTheFetchUnderWay() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "Done", listOf({announcement(8, "Soon")}));
    // 300 ms against the 100 ms wait below leaves about 200 ms in which the page can be checked
    // while the fetch is still running.
    slow.delayMs = 300;
    service.setReply("POST", "/api/announcements/{lastId}", slow);
    RetrieveNotifications::run(nullptr, [] {});
    auto page = std::make_unique<NotificationsPage>();
    page->resize(400, 800);
    page->show();
    QTest::qWait(kStillFetchingMs);
    // Guards the next check: if the fetch had already ended, the state of the page would say
    // nothing about waiting.
    QVERIFY(RetrieveNotifications::isInFlight());
    QCOMPARE(page->status()->shown(), StatusSwitch::Shown::Loading);
    QVERIFY(!page->findChild<EmptyRecords*>());
    QTRY_COMPARE_WITH_TIMEOUT(page->status()->shown(), StatusSwitch::Shown::Content, kWaitMs);
    QCOMPARE(page->notifications()[0].title, QString("Soon"));
  }

  void theWaitEndsWithTheList() {
    // The page is loading from its construction on, before it is shown, so no empty list can
    // appear first.
    auto page = std::make_unique<NotificationsPage>();
    QVERIFY(page->status()->isLoading());
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    QCOMPARE(page->status()->shown(), StatusSwitch::Shown::Empty);
    // findChild also finds hidden widgets, so this asks for the waiting sign to be gone and not
    // just out of sight.
    QVERIFY(!page->findChild<Loading*>());
  }

  // Opening the page marks what it lists as seen with the local time, written as every other
  // time column is; the ISO text that earlier builds wrote reads the same way and stays seen.
  void seenTimeIsLocalTextAndBothFormsRead() {
    auto store = [](int id, const char* title) {
      await(AppNotificationDb().createIfNotExists(
          AppNotification::fromJson(parseJson(announcement(id, title).toStdString()))));
    };
    store(1, "Seen before");
    store(2, "New");
    // The result is the number of rows marked. Row 1 is given the older ISO form with a T; row 2
    // stays unread for the page to mark.
    QCOMPARE(await(AppNotificationDb().markViewed({1}, "2026-12-01T10:20:30")), 1);
    // Read through find(), the T comes back as a space, although the column keeps the text as it
    // was written.
    QCOMPARE(await(AppNotificationDb().find(1))->viewed_at, std::optional<QString>("2026-12-01 10:20:30"));
    QCOMPARE(await(AppNotificationDb().unreadNotificationCount()), 1);

    // Cut to whole seconds because the stored text has none smaller: a page opened at 10:20:30.700
    // writes 10:20:30, which would lie before an uncut start time.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(Clock::now().toSecsSinceEpoch());
    auto page = std::make_unique<NotificationsPage>();
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    // Marking as seen may finish after the list is loaded, so it is awaited by itself before the
    // column is read.
    QTRY_COMPARE_WITH_TIMEOUT(await(AppNotificationDb().unreadNotificationCount()), 0, kWaitMs);
    const QDateTime after = Clock::now();
    // Reads the column from the table's own row. Going through AppNotificationDb().find() would
    // hide which of the two forms is stored.
    auto storedText = [](int id) {
      return await(db::DbConnection::instance().run([id](db::Database& db) {
        return db.selectOne<db::AppNotificationData>({db::eq(db::AppNotificationTable::id, id)})->viewed_at;
      }));
    };
    const std::optional<QString> written = storedText(2);
    QVERIFY(written);
    QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(*written).hasMatch(),
             qPrintable(*written));
    // Without a zone in the text QDateTime takes it as local time. A time written in UTC would
    // fall outside the range wherever the two differ.
    const QDateTime at = QDateTime::fromString(*written, "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(at >= before && at <= after, qPrintable(*written));
    QCOMPARE(storedText(1), std::optional<QString>("2026-12-01T10:20:30"));  // not written again
  }

  // The text is cut on the way to the page and not on the way into the store, so the same
  // announcement is checked at both ends.
  void hugeAnnouncementIsStoredWholeAndShownCut() {
    const QString title(3000000, QChar('t'));
    const QString message(1000000, QChar('m'));
    Json item = Json::object();
    item["id"] = 21;
    item["title"] = title.toStdString();
    item["message"] = message.toStdString();
    await(AppNotificationDb().createIfNotExists(AppNotification::fromJson(item)));
    auto page = std::make_unique<NotificationsPage>();
    page->resize(400, 800);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded() && page->findChild<QLabel*>("NotificationTitle"), kWaitMs);
    const AppNotification& shown = page->notifications()[0];
    QCOMPARE(shown.title.size(), qsizetype(ShownText::kShortChars));
    QCOMPARE(shown.message.size(), qsizetype(ShownText::kBodyChars));
    // The ellipsis counts within the limit: the title has exactly kShortChars characters with it
    // as the last one.
    QVERIFY(shown.title.endsWith(QChar(0x2026)));
    // The label's text may be somewhat longer than the cut title, so it is held to a bound instead
    // of an exact size.
    QVERIFY(page->findChild<QLabel*>("NotificationTitle")->text().size() < 2 * ShownText::kShortChars);
    QVERIFY(page->findChild<QLabel*>("NotificationMessage")->text().size() <= ShownText::kBodyChars);
    // The store keeps what the service sent.
    const std::vector<AppNotification> stored = await(AppNotificationDb().fetchAll());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].title.size(), title.size());
  }

  // The page with an unreadable store, and with nothing stored after a fetch with the service
  // down, answering 500 or sending what cannot be read, at the two extreme sizes.
  void failureScreenshots() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    auto shoot = [](QSize size, const QString& name) {
      // A new navigator for each picture, so the page is built afresh and reads the store and the
      // last failure as they are at that moment.
      RootNavigator root(size);
      root.nav->push(new NotificationsPage);
      auto* page = qobject_cast<NotificationsPage*>(root.nav->currentPage());
      QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
      QTest::qWait(150);
      keepShot(root.nav.get(), "notifications_" + name + "_" + sizeTag(size));
    };
    for (QSize size : {QSize(1280, 720), QSize(400, 800)}) {
      {
        // Its own block, so that the store is readable again before the pictures of the service's
        // failures are taken.
        BrokenRunDatabase broken("notifications_shots");
        shoot(size, "unreadable");
      }
      for (BadService bad : {BadService::Down, BadService::Status500, BadService::Malformed}) {
        FakeWebService service;
        std::optional<ServiceDown> down;
        serveBadly(service, "/api/announcements/{lastId}", bad, down, "POST", R"({"success":true,"data":[{"id":)");
        // The fetch has to fail before the page opens: with nothing stored, the page shows the
        // reason that this fetch left behind. Each round replaces the reason of the round before.
        RetrieveNotifications::run(nullptr, [] {});
        QTRY_VERIFY_WITH_TIMEOUT(!RetrieveNotifications::isInFlight(), kWaitMs);
        shoot(size, QString("service_") + badServiceName(bad));
      }
    }
  }

  // Renders the bell and the page for a look by eye when WF_SCREENSHOT_DIR names a folder.
  void screenshots() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    FakeWebService service;
    Json payload = Json::object();
    payload["actions"] = jq("{'forum':1,'link':{'label':'Read more','url':'https://example.org'}}").toStdString();
    // Encoded twice, as in payloadWithActions(), because announcement() puts the payload in
    // without quotes.
    const QByteArray withLink = QByteArray::fromStdString(Json(payload.dump()).dump());
    service.setReply(
        "POST", "/api/announcements/{lastId}",
        FakeReply::envelope(true, "Done",
                            listOf({announcement(1, "Mock exam week"), announcement(2, "New questions", withLink),
                                    announcement(3, "Maintenance tonight")})));
    QVERIFY(fetchOnce(service));
    // Opening the page marks all that it lists as seen, so each size needs new rows with new ids:
    // 10 to 12, then 13 to 15, then 16 to 18. Reused ids would leave the bell without a count, and
    // the wait for it would run out.
    int nextId = 10;
    for (QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
      for (int i = 0; i < 3; ++i)  // unseen ones, so the bell shows a count
        await(AppNotificationDb().createIfNotExists(
            AppNotification::fromJson(parseJson(announcement(nextId++, "Unseen").toStdString()))));
      QWidget window;
      window.resize(size);
      WindowMetrics::setRoot(&window);
      auto* bar = new QWidget(&window);
      bar->setObjectName("bar");
      bar->setStyleSheet("QWidget#bar { background: #5b2a86; }");
      bar->setGeometry(0, 0, size.width(), 64);
      auto* bell = new NotificationButton(bar);
      // Placed from the right edge, since the bar has no layout: at a width of 400 the bell stands
      // at 340.
      bell->move(size.width() - 60, 10);
      window.show();
      QTRY_VERIFY_WITH_TIMEOUT(bell->count() > 0, kWaitMs);
      QTest::qWait(100);
      keepShot(&window, "bell_" + sizeTag(size));
      auto* page = new NotificationsPage(&window);
      // Starts below the bar of 64 pixels, so the bell stays in the picture: a window of 400 by
      // 800 leaves the page 400 by 736.
      page->setGeometry(0, 64, size.width(), size.height() - 64);
      page->show();
      QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
      QTest::qWait(300);
      keepShot(&window, "notifications_" + sizeTag(size));
      // The window of this round is about to be destroyed, and the next round sets its own.
      WindowMetrics::setRoot(nullptr);
    }
  }
};

WF_REGISTER_TEST(NotificationsTest)
#include "test_notifications.moc"
