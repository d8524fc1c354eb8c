/*
 * Checks the request layer over HTTP: what a caller's callbacks hear for each sort of reply, which
 * requests never leave, what a POST carries and what the log may hold. Most tests start a
 * FakeWebService, set a reply for a method and path, send through NetworkRequest and run the event
 * loop until a CallRecord is done, then compare its loading flags, successes and errors. Loading
 * goes on and then off after success and failure alike; only a destroyed context leaves it on. The
 * time-out and the network module's path are shared by all tests, so one that changes them must
 * put them back.
 */
#include "fake_web_service.h"
#include "library_on_first_use.h"
#include "online_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "util/core/log.h"
#include "util/network/network_module.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace wf;
using namespace wf::test;

namespace {

const QString kPath = "/api/feedback/store";
const QString kPagePath = "/forum/api/threads";

// Builds the reply for the "kind" column of outcomes_data(). The method is not known here:
// outcomes() registers the reply for GET or POST. A row with a new kind needs a branch here too.
FakeReply replyOfKind(const QString& kind) {
  if (kind == "success") return FakeReply::envelope(true, "Saved");
  if (kind == "successFalse") return FakeReply::envelope(false, "Not allowed");
  // An envelope with neither "success" nor "message" is expected to be a failure with an empty
  // text, not an unreadable reply.
  if (kind == "noSuccessNoMessage") return FakeReply::json(R"({"data":null})");
  if (kind == "html404") return FakeReply::html(404, "<html><body><h1>Not Found</h1></body></html>");
  if (kind == "status500") return FakeReply::html(500, "<html>Server Error</html>");
  if (kind == "malformed") return FakeReply::json("{\"success\": tru");
  if (kind == "notObject") return FakeReply::json("[1,2]");
  // Valid JSON with a value of the wrong type: the text "true" must not pass for true, nor the
  // number 5 in the next kind for a message. Both rows expect a processing error.
  if (kind == "successAsText") return FakeReply::json(R"({"success":"true","message":"x"})");
  if (kind == "messageAsNumber") return FakeReply::json(R"({"success":true,"message":5})");
  // The envelope itself is well formed and says success, so the expected failure has to come from
  // turning "data" into a page.
  if (kind == "pageMissingKey")
    return FakeReply::envelope(
        true, "ok",
        R"({"per_page":20,"current_page":1,"last_page":1,"first_page_url":"a","last_page_url":"b","path":"p","data":[]})");
  if (kind == "slow") {
    FakeReply r = FakeReply::envelope(true, "late");
    // Far longer than the 300 ms time-out that outcomes() sets for this kind, so the time-out is
    // what ends the request.
    r.delayMs = 5000;
    return r;
  }
  if (kind == "dropped") return FakeReply::dropped();
  if (kind == "redirect") return FakeReply::redirect("/api/feedback/store-elsewhere");
  // "é" and "✓" take several bytes each in UTF-8, so with no charset named the message compares
  // equal only if the bytes are read as UTF-8.
  if (kind == "noCharset") {
    FakeReply r = FakeReply::json(QString(R"({"success":false,"message":"Café ✓"})").toUtf8());
    r.contentType = "application/json";
    return r;
  }
  if (kind == "latin1") {
    // The single byte E9 is "é" in ISO-8859-1 but broken UTF-8 when a quote follows it, so the
    // message comes out as "Café" only if the header's charset is followed.
    FakeReply r = FakeReply::json(QByteArray("{\"success\":false,\"message\":\"Caf\xE9\"}"));
    r.contentType = "application/json; charset=ISO-8859-1";
    return r;
  }
  // Ends the program, so a mistyped kind stops the run at once; it also means no return is needed
  // here.
  qFatal("unknown reply kind");
}

}  // namespace

// Each test owns its service, record and context. WebService::url() is called only once the
// FakeWebService exists, so that the address leads to that service.
class RequestLayerTest : public QObject {
  Q_OBJECT
  // A fixed wait: a reply that must go unheard has come by then.
  static constexpr int kUnheardMs = 800;

 private slots:
  void init() { NetworkRequest::setTimeoutMs(NetworkRequest::kDefaultTimeoutMs); }
  // Runs even when a failed check has left the test early, so the 300 ms time-out of the "slow"
  // rows cannot reach the next test.
  void cleanup() { NetworkRequest::setTimeoutMs(NetworkRequest::kDefaultTimeoutMs); }

  void outcomes_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");  // exact text, or with a trailing "*" a prefix
    const QString processing = NetworkRequest::kProcessingError + "*";
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
      // Puts the method before the name, so one call in the loop yields "GET 500" on one pass and
      // "POST 500" on the next, with the same expectations. Rows that hold for one method only are
      // added after the loop.
      auto row = [&](const char* name, const QString& kind, bool success, const QString& error) {
        QTest::newRow((method + " " + name).constData()) << method << kind << success << error;
      };
      row("200 success", "success", true, "");
      row("200 success false", "successFalse", false, "Not allowed");
      row("200 without success and message", "noSuccessNoMessage", false, "");
      row("404 html", "html404", false, NetworkRequest::statusText(404));
      row("500", "status500", false, NetworkRequest::statusText(500));
      row("malformed json", "malformed", false, processing);
      row("not an object", "notObject", false, processing);
      row("success as text", "successAsText", false, processing);
      row("message as number", "messageAsNumber", false, processing);
      // Asks for more than the common prefix, so a request that failed for another reason would
      // not pass as a time-out.
      row("time-out", "slow", false, NetworkRequest::kProcessingError + "the service did not answer*");
      row("dropped connection", "dropped", false, processing);
      row("no charset is utf-8", "noCharset", false, QString("Café ✓"));
      row("latin-1 charset", "latin1", false, QString("Café"));
    }
    QTest::newRow("GET page missing a key") << QByteArray("GET") << "pageMissingKey" << false << processing;
    QTest::newRow("POST redirect is a failure")
        << QByteArray("POST") << "redirect" << false << NetworkRequest::statusText(302);
  }

  void outcomes() {
    QFETCH(QByteArray, method);
    QFETCH(QString, kind);
    QFETCH(bool, success);
    QFETCH(QString, error);
    FakeWebService service;
    if (kind == "slow") NetworkRequest::setTimeoutMs(300);
    const bool paged = kind == "pageMissingKey";
    const QString path = paged ? kPagePath : kPath;
    service.setReply(method, path, replyOfKind(kind));

    CallRecord record;
    QObject context;
    // The page type has to be named in the call for the reply to be read as PaginatedData<Thread>;
    // the other kinds go through the record's own send().
    if (paged) {
      NetworkRequest::get<PaginatedData<Thread>>(
          &context, WebService::url(path), [&](const BaseResponse<PaginatedData<Thread>>&) { ++record.successes; },
          record.onLoading(), record.onError());
    } else {
      record.send(method, &context, WebService::url(path));
    }
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    QCOMPARE(record.successes, success ? 1 : 0);
    if (success) {
      QVERIFY(record.errors.isEmpty());
      QCOMPARE(record.successMessage, QString("Saved"));
    } else {
      // Exactly one error is required even where its text is empty; this check also guards the
      // errors[0] below.
      QCOMPARE(record.errors.size(), 1);
      // A trailing "*" is taken off and the rest compared as a prefix, so "abc*" accepts "abcd".
      // Without it the whole text must match, and an empty expectation accepts only an empty
      // error.
      if (error.endsWith('*')) QVERIFY2(record.errors[0].startsWith(error.chopped(1)), qPrintable(record.errors[0]));
      else QCOMPARE(record.errors[0], error);
    }
    if (kind == "redirect") {
      QCOMPARE(int(service.requests().size()), 1);  // never re-sent to the new address
    }
  }

  void connectionRefusedReachesTheErrorCallback_data() {
    QTest::addColumn<bool>("post");
    QTest::newRow("GET") << false;
    QTest::newRow("POST") << true;
  }
  void connectionRefusedReachesTheErrorCallback() {
    QFETCH(bool, post);
    // Listening on port 0 lets the system choose a free port. The number is read while the probe
    // still listens, because serverPort() gives 0 after close(); once closed, nothing answers
    // there and the connection is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QString url = QString("http://127.0.0.1:%1/api/report-error").arg(probe.serverPort());
    probe.close();
    CallRecord record;
    QObject context;
    record.send(post ? "POST" : "GET", &context, url);
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    QCOMPARE(record.successes, 0);
    QCOMPARE(record.errors.size(), 1);
    QVERIFY(record.errors[0].startsWith(NetworkRequest::kProcessingError));
  }

  void insecureAddressesAreRefusedBeforeSending_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://api.example.org/x" << true;
    QTest::newRow("http loopback") << "http://127.0.0.1:8080/x" << true;
    QTest::newRow("http localhost") << "http://localhost/x" << true;
    QTest::newRow("http ipv6 loopback") << "http://[::1]:80/x" << true;
    QTest::newRow("http elsewhere") << "http://api.example.org/x" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false;
    QTest::newRow("not a url") << "::nonsense" << false;
  }
  void insecureAddressesAreRefusedBeforeSending() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(WebService::isAllowedAddress(url), allowed);
    // The allowed rows check only the address rule and stop here, so no request goes out to the
    // hosts they name.
    if (allowed) return;
    CallRecord record;
    QObject context;
    NetworkRequest::post<Json>(&context, url, record.onLoading(), record.onError());
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));  // refused at once
    QCOMPARE(record.errors.size(), 1);
    QVERIFY(record.errors[0].startsWith(NetworkRequest::kProcessingError));
  }

  // Without its module the request layer still answers every call: a failure that says why,
  // and the loading state ended; once the module is back, requests go out again.
  void missingNetworkModuleFailsTheRequest_data() {
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("url");
    QTest::newRow("GET over https") << false << "https://api.example.org/x";
    QTest::newRow("POST over https") << true << "https://api.example.org/x";
    QTest::newRow("GET to this machine") << false << "http://127.0.0.1:9/x";
    QTest::newRow("POST to this machine") << true << "http://127.0.0.1:9/x";
  }
  void missingNetworkModuleFailsTheRequest() {
    QFETCH(bool, post);
    QFETCH(QString, url);
    // The folder does not exist, so loading the module fails whatever the address, both for https
    // and for this machine.
    NetworkModule::setPath(QDir::temp().filePath("no_such_folder/network.so"));
    CallRecord failed;
    QObject context;
    failed.send(post ? "POST" : "GET", &context, url);
    // Put back before the first check, since a failed check returns at once and cleanup() resets
    // only the time-out. The checks below do not wait, so the failure must have been told during
    // send().
    NetworkModule::setPath({});
    QCOMPARE(failed.loading, (std::vector<bool>{true, false}));
    QCOMPARE(failed.successes, 0);
    QCOMPARE(failed.errors.size(), 1);
    QVERIFY2(failed.errors[0].startsWith(NetworkRequest::kProcessingError + "the network module could not be loaded"),
             qPrintable(failed.errors[0]));

    // The same context is used again with the default path. One request reaching the service
    // without an error shows that the earlier failure to load was not remembered.
    FakeWebService service;
    CallRecord sent;
    NetworkRequest::post<Json>(&context, WebService::url(kPath), sent.onLoading(), sent.onError());
    QTRY_VERIFY_WITH_TIMEOUT(sent.done(), kWaitMs);
    QVERIFY2(sent.errors.empty(), sent.errors.empty() ? "" : qPrintable(sent.errors[0]));
    QCOMPARE(int(service.requests().size()), 1);
  }

  // The module made ready ahead: what comes next runs on a later turn of the loop, with the
  // module there to use, and not at all once its context is gone.
  void preparedModuleRunsWhatComesNextLater() {
    QObject context;
    bool ran = false;
    NetworkModule::prepare(&context, [&ran] { ran = true; });
    // The event loop has not run since prepare(), so this fails if the callback is called directly
    // from it.
    QVERIFY(!ran);
    QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);
    QString error;
    QVERIFY2(NetworkModule::api(&error), qPrintable(error));

    auto gone = std::make_unique<QObject>();
    bool ranAfterGone = false;
    NetworkModule::prepare(gone.get(), [&ranAfterGone] { ranAfterGone = true; });
    // The context goes before the loop gets a turn. The wait that follows runs the loop, so a call
    // still queued would show up in the flag.
    gone.reset();
    QTest::qWait(50);
    QVERIFY(!ranAfterGone);
  }

  // The libraries a module links are read from its file; nothing loaded already is left to load.
  void moduleLibrariesAreReadFromItsFile() {
    const QString module = QCoreApplication::applicationDirPath() + QStringLiteral("/network.so");
    const QStringList needed = LibraryOnFirstUse::neededBy(module);
    QVERIFY2(needed.contains(QStringLiteral("libQt6Network.so.6")), qPrintable(needed.join(", ")));
    QVERIFY(needed.contains(QStringLiteral("libQt6Core.so.6")));
    // A file that cannot be read gives an empty list, not an error.
    QVERIFY(LibraryOnFirstUse::neededBy(QDir::temp().filePath("no_such_folder/network.so")).isEmpty());
    // This program links Qt Network itself: everything the module links is loaded already.
    LibraryOnFirstUse library(nullptr, module);
    QCOMPARE(library.pendingLibraries(), QStringList());
  }

  // The request layer sets "partner" itself: it replaces a value the caller gave and adds the key
  // where the caller gave no parameters.
  void everyPostCarriesThePartnerCode() {
    FakeWebService service;
    const QString code = PartnerParams::instance().partnerCode();
    CallRecord first, second;
    QObject context;
    PostOptions<Json> withParams;
    // "forged" must go out as the real partner code, while "vendor" and "event_code" stay as
    // given.
    withParams.params = Json{{"vendor", "v"}, {"partner", "forged"}, {"event_code", "E1"}};
    const Json callerCopy = *withParams.params;
    NetworkRequest::post<Json>(&context, WebService::url("/api/events/show"), first.onLoading(), first.onError(),
                               withParams);
    NetworkRequest::post<Json>(&context, WebService::url("/forum/api/posts/4/likes"), second.onLoading(),
                               second.onError());
    QTRY_VERIFY_WITH_TIMEOUT(first.done() && second.done(), kWaitMs);
    QCOMPARE(int(service.requests().size()), 2);
    // The two requests may arrive in either order, so each is told by its path and not by its
    // position.
    for (const RecordedRequest& r : service.requests()) {
      QCOMPARE(r.method, QByteArray("POST"));
      QCOMPARE(r.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
      QCOMPARE(r.headers.value("accept"), QByteArray("application/json"));
      const Json body = Json::parse(r.body.toStdString());
      if (r.path == "/api/events/show") {
        // Comparing the whole bodies as text also fails on a key too many, not only on a wrong
        // partner.
        QCOMPARE(QString::fromStdString(body.dump()),
                 QString::fromStdString(
                     Json{{"vendor", "v"}, {"partner", code.toStdString()}, {"event_code", "E1"}}.dump()));
      } else {
        QCOMPARE(QString::fromStdString(body.dump()),
                 QString::fromStdString(Json{{"partner", code.toStdString()}}.dump()));
      }
    }
    QVERIFY(*withParams.params == callerCopy);  // the caller's map is left as it was
  }

  // The handler gets the whole decoded reply, "data" included, even when the envelope says
  // success:false; the error callback comes after it and the success callback is not called.
  void responseHandlerSeesTheReplyBeforeTheEnvelope() {
    FakeWebService service;
    service.setReply("POST", kPath, FakeReply::envelope(false, "Refused", R"({"id":3})"));
    QStringList order;
    CallRecord record;
    QObject context;
    PostOptions<Json> options;
    options.responseHandler = [&](const Json& decoded) {
      order << "handler";
      // A failed QCOMPARE in here leaves only the lambda: the test is marked as failed but carries
      // on.
      QCOMPARE(decoded["data"]["id"].get<int>(), 3);
    };
    options.callback = [&](const BaseResponse<Json>&) { order << "success"; };
    NetworkRequest::post<Json>(
        &context, WebService::url(kPath), record.onLoading(), [&](const QString& t) { order << "error:" + t; },
        options);
    // Errors go to the order list here and not to the record, so the wait watches for the second
    // loading call.
    QTRY_COMPARE_WITH_TIMEOUT(record.loading.size(), std::size_t(2), kWaitMs);
    QCOMPARE(order, (QStringList{"handler", "error:Refused"}));
  }

  // An exception thrown by the success callback must not escape into the event loop. It becomes
  // one processing error, and the loading state still ends.
  void failingCallbackIsReportedAsProcessingError() {
    FakeWebService service;
    CallRecord record;
    QObject context;
    PostOptions<Json> options;
    options.callback = [](const BaseResponse<Json>&) { throw std::runtime_error("boom"); };
    LogCapture logs;
    NetworkRequest::post<Json>(&context, WebService::url(kPath), record.onLoading(), record.onError(), options);
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    // The callback's own words are the program's internals: the log has them, the user plain words.
    QCOMPARE(record.errors, QStringList{NetworkRequest::kProcessingError +
                                        RequestFailure::wordsFor(RequestFailure::Kind::Unreadable)});
    QVERIFY(logs.contains(NetworkRequest::kProcessingError + "boom"));
  }

  void replyForAClosedPageIsDropped() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "late");
    slow.delayMs = 300;
    service.setReply("POST", kPath, slow);
    CallRecord record;
    // A plain pointer, because the page has to be destroyed in the middle of the request.
    auto* page = new QObject;
    PostOptions<Json> options;
    options.callback = [&](const BaseResponse<Json>&) { ++record.successes; };
    NetworkRequest::post<Json>(page, WebService::url(kPath), record.onLoading(), record.onError(), options);
    // Waits until the service has the request, so the page is deleted while a reply is on its way
    // and not before anything was sent.
    QTRY_COMPARE_WITH_TIMEOUT(int(service.requests().size()), 1, kWaitMs);
    delete page;
    QTest::qWait(kUnheardMs);
    // The reply was due after 300 ms and the wait lasted 800. Not even the end of loading is told,
    // as the callbacks may refer to a page that is gone.
    QCOMPARE(record.loading, std::vector<bool>{true});
    QCOMPARE(record.successes, 0);
    QVERIFY(record.errors.isEmpty());
  }

  void logsCarryTheUrlButNoPersonalData() {
    FakeWebService service;
    service.setReply("POST", "/api/offline-app/register",
                     FakeReply::envelope(true, "ok", R"({"id":7,"name":"Ada Obi","phone":"08031234567"})"));
    LogCapture logs;
    CallRecord record;
    QObject context;
    PostOptions<Json> options;
    // The name and phone are in both the request and the reply, the email and registration number
    // in the request alone, so the search below covers what is logged of either.
    options.params =
        Json{{"name", "Ada Obi"}, {"phone", "08031234567"}, {"email", "ada@example.org"}, {"regno", "REG99"}};
    const QString url = WebService::url("/api/offline-app/register");
    NetworkRequest::post<Json>(&context, url, record.onLoading(), record.onError(), options);
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    const QString all = logs.lines().join('\n');
    // Shows that the call was logged at all; otherwise the search for personal values would pass
    // on an empty log.
    QVERIFY(all.contains("calling " + url + ", with Params: "));
    for (const char* secret : {"Ada Obi", "08031234567", "ada@example.org", "REG99"})
      QVERIFY2(!all.contains(secret), secret);
  }

  // The log gets the start of the body, while the caller gets only the words for the status.
  void non200BodyIsLoggedShortened() {
    FakeWebService service;
    // 6 + 300 + 7 = 313 characters, well over the 100 that are logged.
    const QByteArray longBody = "<html>" + QByteArray(300, 'x') + "</html>";
    service.setReply("GET", kPagePath, FakeReply::html(404, longBody));
    LogCapture logs;
    CallRecord record;
    QObject context;
    NetworkRequest::get<Json>(
        &context, WebService::url(kPagePath), [](const BaseResponse<Json>&) {}, record.onLoading(), record.onError());
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    // The first 100 characters are "<html>" and 94 of the x's, followed directly by the dots.
    QVERIFY(logs.contains("Network Error: " + QString::fromLatin1(longBody.left(100)) + "..."));
    // One character more must not be found, so a longer cut or the whole body logged elsewhere
    // fails here.
    QVERIFY(!logs.contains(QString::fromLatin1(longBody.left(101))));
    QCOMPARE(record.errors, QStringList{NetworkRequest::statusText(404)});
  }
};

// The class is declared in a .cpp file, so the .moc file has to be included after it for its slots
// to be found and run.
WF_REGISTER_TEST(RequestLayerTest)
#include "test_request_layer.moc"
