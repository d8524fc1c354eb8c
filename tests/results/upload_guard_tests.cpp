/*
 * Checks that choosing upload in a saved result's menu sends nothing more while an earlier upload
 * is still running. A local HTTP server takes the place of the web service through WF_API_BASE_URL
 * and stays silent until told to answer, which keeps the first upload running as long as the test
 * needs. Server and test share one thread, so the request count moves only while the test waits.
 */
#include "pages/results/list_saved_results_page.h"
#include "result_fixture.h"
#include "settle.h"
#include "test_registry.h"
#include "util/helpers/helpers.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace wf;

// Holds every request open until told to answer, counting the requests it got.
class HeldService : public QObject {
 public:
  HeldService() {
    // No port is given, so the system picks a free one; url() reads it back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        sockets_ << s;
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
          buffer_[s] += s->readAll();
          // A request can arrive in pieces. It counts once its headers have ended with a blank
          // line, and later bytes on the same socket do not count again.
          if (buffer_[s].contains("\r\n\r\n") && !counted_.contains(s)) {
            counted_ << s;
            ++requests;
          }
        });
      }
    });
  }
  QString url() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
  void answerAll() {
    const QByteArray body = R"({"status":false,"message":"Rejected","data":null})";
    for (QTcpSocket* s : sockets_)
      s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }
  int requests = 0;

 private:
  QTcpServer server_;
  QList<QTcpSocket*> sockets_;
  QList<QTcpSocket*> counted_;
  QHash<QTcpSocket*, QByteArray> buffer_;
};

class UploadGuardTest : public QObject {
  Q_OBJECT
  // A fixed wait: a second upload that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 300;
 private slots:
  // A second "Upload Result" while the first runs sends nothing more.
  void uploadRunsOnceAtATime() {
    HeldService service;
    const QByteArray previous = qgetenv("WF_API_BASE_URL");
    qputenv("WF_API_BASE_URL", service.url().toUtf8());
    Helpers::setMessageSink([](QObject*, const QString&, Helpers::MessageStyle) {});
    auto result =
        std::make_shared<ExamResult>(test::savedResult({.reference = "guard", .courses = 1, .subjectRows = true}));
    result->id = 1;
    SavedResultMenuButton menu(result, {});
    menu.choose(0);
    QVERIFY(menu.isLoading());
    menu.choose(0);
    QTRY_COMPARE_WITH_TIMEOUT(service.requests, 1, test::kWaitMs);
    // The check for one request passes as soon as the first arrives, so this wait gives a wrongly
    // sent second one time to show up.
    QTest::qWait(kUnsentMs);
    QCOMPARE(service.requests, 1);
    service.answerAll();
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isLoading(), test::kWaitMs);
    menu.choose(0);  // free again once the first has ended
    QTRY_COMPARE_WITH_TIMEOUT(service.requests, 2, test::kWaitMs);
    service.answerAll();
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isLoading(), test::kWaitMs);
    Helpers::setMessageSink({});
    qputenv("WF_API_BASE_URL", previous);
  }
};

WF_REGISTER_TEST(UploadGuardTest)
#include "upload_guard_tests.moc"
