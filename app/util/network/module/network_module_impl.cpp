// The network module: HTTP over one QNetworkAccessManager, the local socket of the single
// running copy, and the address check that needs Qt Network's parser. Nothing of the app is
// linked in; what the app decides arrives as callbacks.
#include "util/network/network_module.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace wf {
namespace {

// The service keeps no session: nothing is stored from a reply or sent with a request.
class NoCookieJar : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

QNetworkAccessManager& manager() {
  static QPointer<QNetworkAccessManager> instance;
  if (!instance) {
    instance = new QNetworkAccessManager(QCoreApplication::instance());
    // Straight to the service, as the app has always connected; no system proxy.
    instance->setProxy(QNetworkProxy::NoProxy);
    instance->setCookieJar(new NoCookieJar(instance));
  }
  return *instance;
}

struct Exchange {
  HttpExchange spec;
  std::function<void(const HttpOutcome&)> done;
  QNetworkReply* reply = nullptr;
  bool timedOut = false;
  bool tooLarge = false;
  QString redirectRefused;

  void refuseTooLarge() {
    if (tooLarge) return;
    tooLarge = true;
    reply->abort();
  }

  HttpOutcome outcome() const {
    HttpOutcome out;
    using Failure = HttpOutcome::Failure;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int errorCode = int(reply->error());
    if (timedOut) {
      out.failure = Failure::TimedOut;
    } else if (tooLarge) {
      out.failure = Failure::TooLarge;
    } else if (!redirectRefused.isEmpty()) {
      out.failure = Failure::RedirectRefused;
      out.detail = redirectRefused;
    } else if (!status.isValid() || (errorCode > 0 && errorCode < 200)) {
      // Errors below 200 are the connection's (refused, closed, TLS, proxy), not the service's.
      out.failure = Failure::Connection;
      out.detail = reply->errorString();
    } else {
      out.status = status.toInt();
      out.body = reply->readAll();
      if (out.body.size() > spec.maxReplyBytes) {
        out.failure = Failure::TooLarge;
        out.body.clear();
      }
      out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    return out;
  }
};

QObject* startHttp(const HttpExchange& spec, std::function<void(const HttpOutcome&)> done) {
  auto exchange = std::make_shared<Exchange>();
  exchange->spec = spec;
  exchange->done = std::move(done);
  QNetworkRequest request{QUrl(spec.url)};
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("Content-Type", spec.contentType);
  if (spec.post) {
    // A redirected POST would come back as a GET; a 3xx is a failure instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    exchange->reply = manager().post(request, spec.body);
  } else {
    // Each hop is checked before it is looked up or contacted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    exchange->reply = manager().get(request);
    QObject::connect(exchange->reply, &QNetworkReply::redirected, exchange->reply, [e = exchange.get()](const QUrl& target) {
      QString why;
      if (e->spec.allowRedirect && e->spec.allowRedirect(target.toString(QUrl::FullyEncoded), &why)) {
        emit e->reply->redirectAllowed();
        return;
      }
      e->redirectRefused = why.isEmpty() ? QStringLiteral("redirect not allowed") : why;
      e->reply->abort();
    });
  }
  QNetworkReply* reply = exchange->reply;
  QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] {
    exchange->reply->deleteLater();
    const HttpOutcome out = exchange->outcome();
    if (exchange->done) exchange->done(out);
  });
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply, [e = exchange.get()] {
    e->timedOut = true;
    e->reply->abort();
  });
  timer->start(spec.timeoutMs);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [e = exchange.get()] {
    const QVariant length = e->reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > e->spec.maxReplyBytes) e->refuseTooLarge();
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [e = exchange.get()](qint64 received, qint64) {
    if (received > e->spec.maxReplyBytes) e->refuseTooLarge();
  });
  return reply;
}

void abortHttp(QObject* exchange) {
  if (auto* reply = qobject_cast<QNetworkReply*>(exchange)) reply->abort();
}

bool isLoopbackAddress(const QString& host) {
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

bool listenLocal(const QString& name, std::function<void()> asked, QString* error) {
  QLocalServer::removeServer(name);  // a socket left by a copy that was killed
  auto* server = new QLocalServer(QCoreApplication::instance());
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    if (error) *error = server->errorString();
    delete server;
    return false;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [server, asked = std::move(asked)] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (asked) asked();
    }
  });
  return true;
}

bool askLocal(const QString& name, int timeoutMs) {
  constexpr int kRetryMs = 50;
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(name);
    if (socket.waitForConnected(int(deadline.remainingTime()))) break;
    // No listener yet (the running copy is still starting) or a refused one: try again.
    socket.abort();
    if (deadline.hasExpired()) return false;
    QThread::msleep(std::min<qint64>(kRetryMs, deadline.remainingTime()));
  }
  socket.write("raise\n");
  const bool sent = socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1)));
  socket.disconnectFromServer();
  return sent;
}

const NetworkModuleApi kApi{startHttp, abortHttp, isLoopbackAddress, listenLocal, askLocal};

}  // namespace
}  // namespace wf

extern "C" __attribute__((visibility("default"))) const wf::NetworkModuleApi* wf_network_module() { return &wf::kApi; }
