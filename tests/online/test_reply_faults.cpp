// What the request layer does with replies that could crash, freeze or confuse: nesting past
// the JSON limit, bodies over the cap however they are sent, broken compression, and every
// failure told in plain words, for a GET of a list and for a POST of a form.
#include "fake_web_service.h"
#include "online_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/outlined_text_field.h"
#include "components/status_switch.h"
#include "fragments/forum/forum_page_fragment.h"
#include "models/shown_text.h"
#include "pages/feedback/feedback_page.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "dto/app_global_provider.h"
#include "util/core/log.h"
#include "util/network/network_module.h"
#include "util/network/network_request.h"
#include "util/network/request_failure.h"
#include "util/network/web_service.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

const QString kListPath = WebService::kThreads;   // the forum's list of threads
const QString kFormPath = WebService::kFeedback;  // the feedback form

QString processing(RequestFailure::Kind kind) {
  return NetworkRequest::kProcessingError + RequestFailure::wordsFor(kind);
}

QByteArray nested(const QString& shape, int depth) {
  QByteArray out;
  if (shape == "arrays") return QByteArray(depth, '[') + QByteArray(depth, ']');
  out.reserve(depth * 6);
  for (int i = 0; i < depth; ++i) out += "{\"a\":";
  out += "1";
  out += QByteArray(depth, '}');
  return out;
}

// The GET that the forum list sends, with the callbacks a list page gives it: the failure as a
// floating message, the loading flag for its "Loading...".
struct ListLoad {
  CallRecord record;
  QObject page;
  void start() {
    NetworkRequest::get<PaginatedData<Thread>>(
        &page, WebService::url(kListPath), [this](const BaseResponse<PaginatedData<Thread>>&) { ++record.successes; },
        record.onLoading(),
        [this](const QString& text) {
          record.errors << text;
          Helpers::showMessageWithGet(text);
        });
  }
};

// A closed port on this machine: the connection is refused.
QString refusedBaseUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

// Words a candidate cannot act on: the parser's, the socket's, the service's own address.
const QStringList kInternals = {"Invalid JSON", "parse error", "syntax error", "column", "Connection refused",
                                "not found",    "Host ",       "127.0.0.1",    "socket", "transport",
                                "<html",        "status 2",    "json",         "KB"};

void verifyPlain(const QString& shown) {
  for (const QString& internal : kInternals)
    QVERIFY2(!shown.contains(internal, Qt::CaseSensitive), qPrintable(shown + " (has \"" + internal + "\")"));
}

}  // namespace

class ReplyFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AppGlobalProvider::instance().resetForTests(); }
  void cleanup() {
    NetworkRequest::setTimeoutMs(NetworkRequest::kDefaultTimeoutMs);
    NetworkRequest::setMaxReplyBytes(0);
    NetworkModule::setPath({});
    qunsetenv("WF_FAKE_TRANSPORT_ERROR");
  }

  // Nesting past the limit ends in a message, never a crash, and the loading state ends;
  // within it, the reply is read.
  void deepNestingEndsInAMessage_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("reads");
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
      for (const char* shape : {"arrays", "objects"}) {
        for (const int depth : {600, 100000}) {
          QTest::newRow(qPrintable(QString("%1 %2 deep %3").arg(method, shape).arg(depth)))
              << method << QString(shape) << depth << false;
        }
        QTest::newRow(qPrintable(QString("%1 %2 within the limit").arg(method, shape)))
            << method << QString(shape) << kMaxJsonDepth - 2 << true;
      }
    }
  }
  void deepNestingEndsInAMessage() {
    QFETCH(QByteArray, method);
    QFETCH(QString, shape);
    QFETCH(int, depth);
    QFETCH(bool, reads);
    FakeWebService service;
    const QByteArray body = R"({"success":true,"message":"ok","data":)" + nested(shape, depth) + "}";
    QVERIFY(body.size() < NetworkRequest::kMaxReplyBytes);
    service.setReply(method, kFormPath, FakeReply::json(body));
    CallRecord record;
    QObject context;
    bool handlerCalled = false;
    record.send(method, &context, WebService::url(kFormPath), [&](const Json&) { handlerCalled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    if (reads) {
      QCOMPARE(record.successes, 1);
      QVERIFY(record.errors.isEmpty());
      return;
    }
    QCOMPARE(record.successes, 0);
    QVERIFY(!handlerCalled);
    QCOMPARE(record.errors, QStringList{processing(RequestFailure::Kind::Unreadable)});
  }

  // The envelope's message is shown as it is (a snack bar, a word-wrapped label): one of
  // 3,000,000 characters reaches the caller cut to a short text with "…", on success and on
  // success:false, and the loading state ends. The feedback form shows what it was given.
  void aHugeMessageIsCutAsItIsRead_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("success");
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")})
      for (const bool success : {true, false})
        QTest::newRow(qPrintable(QString("%1 success:%2").arg(method, success ? "true" : "false")))
            << method << success;
  }
  void aHugeMessageIsCutAsItIsRead() {
    QFETCH(QByteArray, method);
    QFETCH(bool, success);
    const QString huge = QString("Thanks ") + QString(3000000 - 7, 'w');
    const FakeReply reply = FakeReply::envelope(success, huge);
    QVERIFY(reply.body.size() < NetworkRequest::kMaxReplyBytes);
    FakeWebService service;
    service.setReply(method, kFormPath, reply);
    // The message's start, cut with "…" to the short-text length.
    auto cut = [](const QString& shown) {
      return shown.size() == ShownText::kShortChars && shown.startsWith("Thanks www") && shown.back() == QChar(0x2026);
    };

    CallRecord record;
    QObject context;
    record.send(method, &context, WebService::url(kFormPath));
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    QCOMPARE(record.successes, success ? 1 : 0);
    QCOMPARE(record.errors.size(), success ? 0 : 1);
    const QString told = success ? record.successMessage : record.errors[0];
    QVERIFY2(cut(told), qPrintable(QString("%1 characters").arg(told.size())));

    if (method != "POST") return;
    ShownMessages messages;
    FeedbackPage page;
    page.commentField()->setText("A long reply");
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && !messages.texts.isEmpty(), kWaitMs);
    QVERIFY(!page.submitButton()->isLoading());
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(cut(messages.texts[0]), qPrintable(QString("%1 characters").arg(messages.texts[0].size())));
  }

  // A body over the cap is refused however it is sent: with a length, chunked without one, or
  // compressed to a fraction of what it inflates to.
  void oversizedRepliesAreRefusedHoweverSent_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fits");
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
      auto row = [&](const char* how, bool fits) {
        QTest::newRow(qPrintable(QString("%1 %2").arg(method, how))) << method << QString(how) << fits;
      };
      row("with a length", false);
      row("chunked", false);
      row("gzip bomb", false);
      row("chunked within the cap", true);
      row("gzip within the cap", true);
      row("deflate within the cap", true);
      row("raw deflate within the cap", true);
    }
  }
  void oversizedRepliesAreRefusedHoweverSent() {
    QFETCH(QByteArray, method);
    QFETCH(QString, how);
    QFETCH(bool, fits);
    // Larger than the inflater's buffer, so a body that fits still inflates in several steps.
    constexpr int kCap = 256 * 1024;
    NetworkRequest::setMaxReplyBytes(kCap);
    const QByteArray big =
        "{\"success\":true,\"message\":\"big\",\"data\":\"" + QByteArray(fits ? kCap / 2 : 4 * kCap, 'x') + "\"}";
    FakeReply reply;
    if (how == "with a length") reply = FakeReply::json(big);
    else if (how.startsWith("chunked")) reply = FakeReply::chunked(big, 4096);
    else if (how == "gzip bomb") reply = FakeReply::gzipBomb(32 * 1024 * 1024);
    else if (how == "gzip within the cap") reply = FakeReply::gzipped(big);
    else {
      // qCompress: a 4-byte length, then a zlib stream (2-byte header, deflate, 4-byte sum).
      const QByteArray zlib = qCompress(big).mid(4);
      reply = FakeReply::json(how.startsWith("raw") ? zlib.mid(2).chopped(4) : zlib);
      reply.contentEncoding = "deflate";
    }
    if (!reply.contentEncoding.isEmpty()) QVERIFY(reply.body.size() < kCap / 2);  // under the cap on the wire
    FakeWebService service;
    service.setReply(method, kFormPath, reply);
    CallRecord record;
    QObject context;
    record.send(method, &context, WebService::url(kFormPath));
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading, (std::vector<bool>{true, false}));
    if (fits) {
      QVERIFY2(record.errors.isEmpty(), qPrintable(record.errors.value(0)));
      QCOMPARE(record.successMessage, QString("big"));
      return;
    }
    QCOMPARE(record.successes, 0);
    QCOMPARE(record.errors, QStringList{processing(RequestFailure::Kind::TooLarge)});
  }

  // A body that breaks off or will not inflate is a reply the program cannot read.
  void brokenBodiesAreUnreadable_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("gzip that is not gzip") << "bad gzip";
    QTest::newRow("gzip cut short") << "cut gzip";
  }
  void brokenBodiesAreUnreadable() {
    QFETCH(QString, how);
    FakeReply reply = FakeReply::gzipped(R"({"success":true,"message":"whole"})");
    if (how == "bad gzip") reply.body = QByteArray(2000, 'z');
    else reply.body.chop(12);
    FakeWebService service;
    service.setReply("GET", kFormPath, reply);
    CallRecord record;
    QObject context;
    LogCapture logs;
    record.send("GET", &context, WebService::url(kFormPath));
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.successes, 0);
    QCOMPARE(record.errors, QStringList{processing(RequestFailure::Kind::Unreadable)});
  }

  // Every failure, for the list a GET reads and for a form a POST sends: the words shown are
  // ones a candidate can act on, the technical reason is in the log, the forum list shows the
  // failure in place of its threads, the form keeps what was typed, the loading state ends, and
  // once the service answers, "Try again" shows the threads and a second "Submit" is sent.
  void failuresAreToldInPlainWords_data() {
    QTest::addColumn<bool>("form");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");  // the technical reason, in the log only
    const QString unreachable = processing(RequestFailure::Kind::Unreachable);
    for (const bool form : {false, true}) {
      auto row = [&](const char* name, const QString& shown, const QString& logged) {
        QTest::newRow(qPrintable(QString(form ? "POST form, " : "GET list, ") + name))
            << form << QString(name) << shown << logged;
      };
      row("refused", unreachable, "Connection refused");
      row("unknown host", unreachable, "not found");
      row("no network", unreachable, "Network unreachable");
      row("time-out", processing(RequestFailure::Kind::TimedOut), "no answer within");
      row("malformed JSON", processing(RequestFailure::Kind::Unreadable), "Invalid JSON: parse error");
      row("HTML 404", NetworkRequest::statusText(404), "Not Found");
      row("text/plain 500", "The service is down for maintenance", "");
      row("JSON message 422", "The comment field is required.", "");
      row("success false", "Comments are closed today", "");
    }
  }
  void failuresAreToldInPlainWords() {
    QFETCH(bool, form);
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    const QByteArray method = form ? "POST" : "GET";
    const QString path = form ? kFormPath : kListPath;
    FakeWebService service;
    if (failure == "refused") {
      qputenv(WebService::kBaseUrlVariable, refusedBaseUrl().toUtf8());
    } else if (failure == "unknown host" || failure == "no network") {
      // No name server or lost network here: a stand-in module fails as the transport would.
      NetworkModule::setPath(WF_FAILING_NETWORK_MODULE);
      if (failure == "no network")
        qputenv("WF_FAKE_TRANSPORT_ERROR", QByteArray::number(transport_error::kUnknownNetwork));
    } else if (failure == "time-out") {
      NetworkRequest::setTimeoutMs(300);
      service.setReply(method, path, FakeReply::hanging());
    } else if (failure == "malformed JSON") {
      service.setReply(method, path, FakeReply::json("{\"success\": tru"));
    } else if (failure == "HTML 404") {
      service.setReply(method, path, FakeReply::html(404, "<html><body><h1>Not Found</h1></body></html>"));
    } else if (failure == "text/plain 500") {
      FakeReply r = FakeReply::json("The service is down for maintenance\n", 500);
      r.contentType = "text/plain; charset=utf-8";
      service.setReply(method, path, r);
    } else if (failure == "JSON message 422") {
      service.setReply(method, path,
                       FakeReply::json(R"({"message":"The comment field is required.","errors":{}})", 422));
    } else {
      service.setReply(method, path, FakeReply::envelope(false, "Comments are closed today"));
    }
    // The service answering again, as it does once the network is back.
    auto answerAgain = [&] {
      qputenv(WebService::kBaseUrlVariable, service.baseUrl().toUtf8());
      NetworkModule::setPath({});
      qunsetenv("WF_FAKE_TRANSPORT_ERROR");
      NetworkRequest::setTimeoutMs(NetworkRequest::kDefaultTimeoutMs);
      service.setReply("GET", kListPath,
                       FakeForum::ok(FakeForum::page({FakeForum::thread(7, "Past questions", "Who has 2019?")})));
      service.setReply("POST", kFormPath, FakeReply::envelope(true, "Thank you for your feedback"));
    };

    ShownMessages messages;
    LogCapture logs;
    if (form) {
      FeedbackPage page;
      QSignalSpy finished(&page, &FeedbackPage::finished);
      page.commentField()->setText("Keep what I typed");
      QTest::mouseClick(page.submitButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && !messages.texts.isEmpty(), kWaitMs);
      QVERIFY(!page.submitButton()->isLoading());
      QCOMPARE(finished.count(), 0);
      QCOMPARE(page.commentField()->text(), QString("Keep what I typed"));
      QCOMPARE(messages.texts, QStringList{shown});
      verifyPlain(messages.texts[0]);

      answerAgain();
      QTest::mouseClick(page.submitButton(), Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kWaitMs);
      QCOMPARE(messages.texts.last(), QString("Thank you for your feedback"));
      QCOMPARE(QString::fromUtf8(service.requests().back().body).contains("Keep what I typed"), true);
    } else {
      // The request as the list sends it: loading on, then off, no success.
      ListLoad list;
      list.start();
      QTRY_VERIFY_WITH_TIMEOUT(list.record.done(), kWaitMs);
      QCOMPARE(list.record.loading, (std::vector<bool>{true, false}));
      QCOMPARE(list.record.successes, 0);
      QCOMPARE(messages.texts, QStringList{shown});
      verifyPlain(messages.texts[0]);

      // The forum's list page: the failure in place of the threads, never "No records found".
      messages.texts.clear();
      ControllerRegistry::clearForTests();
      ControllerRegistry::put(std::make_unique<ForumStateManager>());
      ForumPageFragment page;
      page.resize(800, 600);
      page.show();
      QTRY_VERIFY_WITH_TIMEOUT(page.isShowingFailure(), kWaitMs);
      QVERIFY(!ForumStateManager::instance()->isLoading());
      QVERIFY(!page.isShowingLoading());
      QVERIFY(!page.isShowingEmpty());
      QCOMPARE(messages.texts, QStringList{shown});
      QCOMPARE(page.listStatus()->failureText(), shown);
      QAbstractButton* tryAgain = page.listStatus()->tryAgainButton();
      QVERIFY(tryAgain && tryAgain->isVisible());

      answerAgain();
      QTest::mouseClick(tryAgain, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!ForumStateManager::instance()->isLoading() && page.threadItems().size() == 1, kWaitMs);
      QVERIFY(!page.isShowingFailure());
      QCOMPARE(page.threadItems()[0]->thread()->title, QString("Past questions"));
      ControllerRegistry::clearForTests();
    }
    if (!logged.isEmpty()) QVERIFY2(logs.contains(logged), qPrintable(logs.lines().join('\n')));
  }
};

WF_REGISTER_TEST(ReplyFaultsTest)
#include "test_reply_faults.moc"
