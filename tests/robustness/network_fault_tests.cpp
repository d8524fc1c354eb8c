// The request layer against a misbehaving service: redirects elsewhere, huge replies, pages
// closed while a form is being sent, cookies, error pages, and registration's reply handler.
#include "online_fixture.h"
#include "fake_web_service.h"
#include "settle.h"
#include "test_registry.h"

#include "actions/network/register_user_details.h"
#include "dto/app_global_provider.h"
#include "support/prefs/prefs_handler.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QElapsedTimer>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

// Each test scripts replies in a FakeWebService, sends a GET or POST through NetworkRequest and
// turns the event loop until the CallRecord reports done. The record gathers loading changes,
// successes and errors, while the service lists the requests that reached it, so a test can check
// both ends of a call. The last test goes through RegisterUserDetails instead and reads its
// outcome from the stored user. The reply cap and the timeout are static settings, which is why
// they are put back after each run.
const QString kGetPath = "/api/offline-app/challenge/events";
const QString kPostPath = "/api/feedback/store";

// The callback writes into record by reference, so record must outlive the call. The tests declare
// it before the context object, which is therefore destroyed first.
void getJson(QObject* context, const QString& url, CallRecord& record) {
  NetworkRequest::get<Json>(
      context, url, [&record](const BaseResponse<Json>&) { ++record.successes; }, record.onLoading(), record.onError());
}

}  // namespace

class NetworkFaultTest : public QObject {
  Q_OBJECT
  // A fixed wait: a reply that must go unheard has come by then.
  static constexpr int kUnheardMs = 400;

 private slots:
  // Qt Test runs this after every test function and every data row, failed ones too, so a lowered
  // cap can't leak into the next run. A cap of 0 stands for the built-in kMaxReplyBytes.
  void cleanup() {
    NetworkRequest::setMaxReplyBytes(0);
    NetworkRequest::setTimeoutMs(NetworkRequest::kDefaultTimeoutMs);
  }

  // Every hop of a GET passes the same address rule as the first request.
  void redirectsPassTheAddressRule_data() {
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("followed");
    // %1 is filled in with the fake service's port when the row runs. Rows without it pass through
    // the replacement unchanged.
    QTest::newRow("http to 0.0.0.0") << QByteArray("http://0.0.0.0:%1/api/elsewhere") << false;
    // The .invalid ending is reserved and never resolves, so a look-up would fail here too. Only
    // the wording of the error tells a refusal by the rule from a failed look-up.
    QTest::newRow("http to an unresolvable name") << QByteArray("http://no-such-host.invalid/api/elsewhere") << false;
    QTest::newRow("http loopback, same service") << QByteArray("http://127.0.0.1:%1/api/elsewhere") << true;
    QTest::newRow("relative path") << QByteArray("/api/elsewhere") << true;
  }
  void redirectsPassTheAddressRule() {
    QFETCH(QByteArray, location);
    QFETCH(bool, followed);
    FakeWebService service;
    const QByteArray port = QByteArray::number(QUrl(service.baseUrl()).port());
    service.setReply("GET", kGetPath, FakeReply::redirect(location.replace("%1", port)));
    service.setReply("GET", "/api/elsewhere", FakeReply::envelope(true, "moved", "[]"));
    CallRecord record;
    QObject context;
    QElapsedTimer clock;
    clock.start();
    getJson(&context, WebService::url(kGetPath), record);
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    // Loading goes on once and off once for the whole call, even when a redirect adds a second
    // request.
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    if (followed) {
      QCOMPARE(record.successes, 1);
      // Two requests are the original and the hop. In the refused rows the count stays at one,
      // because the hop never reaches the service.
      QCOMPARE(int(service.requests().size()), 2);
      return;
    }
    QCOMPARE(record.successes, 0);
    QCOMPARE(int(service.requests().size()), 1);
    QCOMPARE(record.errors.size(), 1);
    QVERIFY2(record.errors[0].startsWith(NetworkRequest::kProcessingError), qPrintable(record.errors[0]));
    // Refused by the rule itself, not by a failed look-up or connection.
    QVERIFY2(record.errors[0].contains("not allowed"), qPrintable(record.errors[0]));
    QVERIFY(clock.elapsed() < 15000);
  }

  void replyOverTheCapIsRefused_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("bodyBytes");
    // The bytes of filler alone pass the cap by 1024, before the JSON around them is counted.
    QTest::newRow("GET, the real cap") << QByteArray("GET") << qint64(0) << int(NetworkRequest::kMaxReplyBytes + 1024);
    QTest::newRow("POST, a lowered cap") << QByteArray("POST") << qint64(64 * 1024) << 200 * 1024;
  }
  void replyOverTheCapIsRefused() {
    QFETCH(QByteArray, method);
    QFETCH(qint64, cap);
    QFETCH(int, bodyBytes);
    NetworkRequest::setMaxReplyBytes(cap);
    FakeWebService service;
    // The body is well-formed JSON reporting success, so its size is the only ground for refusing
    // it.
    QByteArray body = "{\"success\":true,\"message\":\"big\",\"data\":\"";
    body += QByteArray(bodyBytes, 'x');
    body += "\"}";
    const QString path = method == "GET" ? kGetPath : kPostPath;
    service.setReply(method, path, FakeReply::json(body));
    CallRecord record;
    QObject context;
    if (method == "GET") {
      getJson(&context, WebService::url(path), record);
    } else {
      PostOptions<Json> options;
      options.callback = [&record](const BaseResponse<Json>&) { ++record.successes; };
      NetworkRequest::post<Json>(&context, WebService::url(path), record.onLoading(), record.onError(), options);
    }
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.successes, 0);
    QCOMPARE(record.errors.size(), 1);
    // The whole text is compared, not just its start, so a parse error or a dropped connection
    // can't pass for the cap's refusal.
    QCOMPARE(record.errors[0], NetworkRequest::kProcessingError + "the reply is too large");
  }

  void replyJustUnderTheCapIsRead() {
    NetworkRequest::setMaxReplyBytes(64 * 1024);
    FakeWebService service;
    // The filler is 61440 bytes and the JSON around it 43, so the body is 61483 bytes against a
    // cap of 65536.
    QByteArray body = "{\"success\":true,\"message\":\"fits\",\"data\":\"" + QByteArray(60 * 1024, 'x') + "\"}";
    service.setReply("GET", kGetPath, FakeReply::json(body));
    CallRecord record;
    QObject context;
    getJson(&context, WebService::url(kGetPath), record);
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.successes, 1);
  }

  // A form whose page closes while it is being sent still reaches the service; its page
  // hears nothing more.
  void postOutlivesItsPage() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "Thank you for your feedback");
    // The delay keeps the reply outstanding after the request has arrived. It must stay well below
    // kUnheardMs, or the wait below would end before the reply came and prove nothing.
    slow.delayMs = 200;
    service.setReply("POST", kPostPath, slow);
    CallRecord record;
    auto* page = new QObject;
    PostOptions<Json> options;
    options.params = Json{{"category", "Feedback"}, {"complaint", "sent on leaving"}};
    options.callback = [&record](const BaseResponse<Json>&) { ++record.successes; };
    NetworkRequest::post<Json>(page, WebService::url(kPostPath), record.onLoading(), record.onError(), options);
    delete page;  // at once: before the request has even left
    QTRY_COMPARE_WITH_TIMEOUT(int(service.requests().size()), 1, kWaitMs);
    QVERIFY(service.requests()[0].body.contains("sent on leaving"));
    QTest::qWait(kUnheardMs);  // the reply comes and goes unheard
    // The single true was reported inside post(), before the page was deleted. The closing false
    // is missing because it would have gone to a page that no longer exists.
    QCOMPARE(record.loading, std::vector<bool>{true});
    QCOMPARE(record.successes, 0);
    QVERIFY(record.errors.isEmpty());
  }

  void noCookieIsKeptOrSent() {
    FakeWebService service;
    FakeReply setsCookie = FakeReply::envelope(true, "ok");
    // The line break inside the content type starts a second header line, which is how the reply
    // comes to carry Set-Cookie. This relies on the fake service writing the value out as it
    // stands.
    setsCookie.contentType = "application/json; charset=utf-8\r\nSet-Cookie: session=abc123; Path=/";
    service.setReply("POST", kPostPath, setsCookie);
    // It takes two rounds: the first reply sets the cookie, and only the second request could send
    // it back. Path=/ makes it apply to the same address.
    for (int i = 0; i < 2; ++i) {
      CallRecord record;
      QObject context;
      NetworkRequest::post<Json>(&context, WebService::url(kPostPath), record.onLoading(), record.onError());
      QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
      QVERIFY(record.errors.isEmpty());
    }
    QCOMPARE(int(service.requests().size()), 2);
    for (const RecordedRequest& r : service.requests()) QVERIFY(!r.headers.contains("cookie"));
  }

  // The service's own words reach the user when it gives some; an HTML error page does not.
  void errorStatusShowsTheServicesWords_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("422 JSON message") << 422 << QByteArray("application/json")
                                      << QByteArray("{\"message\":\"The email field is required.\",\"errors\":{}}")
                                      << "The email field is required.";
    // The closing newline is trimmed from what is shown.
    QTest::newRow("404 short plain text")
        << 404 << QByteArray("text/plain") << QByteArray("Event not found\n") << "Event not found";
    QTest::newRow("404 HTML page") << 404 << QByteArray("text/html")
                                   << QByteArray("<html><body><h1>Not Found</h1></body></html>")
                                   << NetworkRequest::statusText(404);
    QTest::newRow("500 JSON without message")
        << 500 << QByteArray("application/json") << QByteArray("{\"error\":\"x\"}") << NetworkRequest::statusText(500);
    QTest::newRow("503 empty") << 503 << QByteArray("text/plain") << QByteArray() << NetworkRequest::statusText(503);
    // Plain text is shown only when short: the 15 characters of "Event not found" pass, while 2000
    // fall back to the status text.
    QTest::newRow("500 long plain text") << 500 << QByteArray("text/plain") << QByteArray(2000, 'e')
                                         << NetworkRequest::statusText(500);
  }
  void errorStatusShowsTheServicesWords() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    // The choice of words is checked directly first, then through a real POST, so a failure shows
    // whether the rule or the request path is at fault.
    QCOMPARE(NetworkRequest::errorTextFor(status, QString::fromUtf8(body), contentType), shown);
    FakeWebService service;
    FakeReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    service.setReply("POST", kPostPath, reply);
    CallRecord record;
    QObject context;
    NetworkRequest::post<Json>(&context, WebService::url(kPostPath), record.onLoading(), record.onError());
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.errors, QStringList{shown});
  }

  // The service answers a user it already knows with success false and the user's id.
  void registrationTakesTheIdOfEveryStatus200Reply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("id");  // 0: none
    QTest::newRow("success false with id")
        << QByteArray("{\"success\":false,\"message\":\"Exists\",\"data\":{\"id\":57}}") << 57;
    QTest::newRow("success with id") << QByteArray("{\"success\":true,\"data\":{\"id\":8}}") << 8;
    QTest::newRow("success false, id zero") << QByteArray("{\"success\":false,\"data\":{\"id\":0}}") << 0;
    // An id in quotes isn't converted to a number, so the user is left without one.
    QTest::newRow("id as text") << QByteArray("{\"success\":false,\"data\":{\"id\":\"57\"}}") << 0;
    QTest::newRow("no data") << QByteArray("{\"success\":false,\"message\":\"x\"}") << 0;
  }
  void registrationTakesTheIdOfEveryStatus200Reply() {
    QFETCH(QByteArray, reply);
    QFETCH(int, id);
    freshDataDir("registration_reply");
    PrefsHandler::closeForTests();
    WF_FINISH(PrefsHandler::init());
    FakeWebService service;
    service.setReply("POST", "/api/offline-app/register", FakeReply::json(reply));
    const User user("Ada Obi", "08031234567", "ada");
    // The user must be in the store before the reply comes, since the final check reads the id
    // from the stored user.
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    // No event loop has run since the first call, so that one is still in flight and this one is
    // dropped. The service therefore sees one request.
    RegisterUserDetails::run(user, AppGlobalProvider::instance());  // one in flight at a time
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    QCOMPARE(int(service.requests().size()), 1);
    // A row's 0 becomes an empty optional, so for id 0, a text id or missing data the stored user
    // must have no id at all, not an id of 0.
    QCOMPARE(PrefsHandler::getUser()->id, id ? std::optional<int>(id) : std::nullopt);
    PrefsHandler::closeForTests();
  }
};

// The .moc file is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file.
WF_REGISTER_TEST(NetworkFaultTest)
#include "network_fault_tests.moc"
