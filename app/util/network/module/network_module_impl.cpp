// The network module: HTTP over one QNetworkAccessManager on a thread of its own, the local
// socket of the single running copy, and the address check that needs Qt Network's parser.
// Nothing of the app is linked in; what the app decides arrives as callbacks.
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
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace wf {
namespace {

static_assert(transport_error::kConnectionRefused == QNetworkReply::ConnectionRefusedError);
static_assert(transport_error::kRemoteHostClosed == QNetworkReply::RemoteHostClosedError);
static_assert(transport_error::kHostNotFound == QNetworkReply::HostNotFoundError);
static_assert(transport_error::kTimeout == QNetworkReply::TimeoutError);
static_assert(transport_error::kSslHandshakeFailed == QNetworkReply::SslHandshakeFailedError);
static_assert(transport_error::kTemporaryNetworkFailure == QNetworkReply::TemporaryNetworkFailureError);
static_assert(transport_error::kNetworkSessionFailed == QNetworkReply::NetworkSessionFailedError);
static_assert(transport_error::kBackgroundRequestNotAllowed == QNetworkReply::BackgroundRequestNotAllowedError);
static_assert(transport_error::kUnknownNetwork == QNetworkReply::UnknownNetworkError);
static_assert(transport_error::kFirstProxy == QNetworkReply::ProxyConnectionRefusedError);
static_assert(transport_error::kLastProxy == QNetworkReply::UnknownProxyError);

// The service keeps no session: nothing is stored from a reply or sent with a request.
class NoCookieJar : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// The thread every exchange runs on: the manager, the replies, their timers, and the reading,
// counting and inflating of bodies. A reply however large, chunked or compressed costs the UI
// thread nothing but the one outcome it is handed at the end.
class NetworkThread : public QThread {
 public:
  static NetworkThread& instance() {
    static NetworkThread* thread = [] {
      auto* t = new NetworkThread;
      t->setObjectName(QStringLiteral("wf network"));
      t->start();
      t->ready_.acquire();
      qAddPostRoutine(&NetworkThread::stop);
      return t;
    }();
    return *thread;
  }

  // Runs `work` on the thread, after the work posted before it; dropped once the thread has
  // stopped at the application's end.
  template <class Work>
  void post(Work work) {
    if (!stopped_.loadAcquire()) QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
  }
  QNetworkAccessManager& manager() { return *manager_; }  // on the thread only

 protected:
  void run() override {
    QNetworkAccessManager manager;
    // Straight to the service, as the app has always connected; no system proxy.
    manager.setProxy(QNetworkProxy::NoProxy);
    manager.setCookieJar(new NoCookieJar(&manager));
    QObject context;
    manager_ = &manager;
    context_ = &context;
    ready_.release();
    exec();
    // Replies still running are aborted with the manager, here on their own thread.
  }

 private:
  // At the application's end, while it still exists: an exchange never outlives it.
  static void stop() {
    NetworkThread& t = instance();
    t.stopped_.storeRelease(1);
    t.quit();
    t.wait(QDeadlineTimer(5000));
  }

  QSemaphore ready_;
  QAtomicInt stopped_;
  QNetworkAccessManager* manager_ = nullptr;
  QObject* context_ = nullptr;
};

// Inflates a gzip or deflate body as it arrives. The request names the encodings itself, so Qt
// Network hands the body over as it was sent and the cap applies to what it inflates to.
class Inflater {
 public:
  static bool handles(const QByteArray& encoding) {
    return encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
  }
  explicit Inflater(const QByteArray& encoding) : rawFallback_(encoding == "deflate") {
    // 15 window bits + 32: a gzip or a zlib header, told apart by the first bytes.
    ok_ = inflateInit2(&z_, 15 + 32) == Z_OK;
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Appends what `in` inflates to to `out`, stopping once `out` holds more than `limit`
  // bytes. False when the data is not of its encoding.
  bool feed(const QByteArray& in, QByteArray& out, qint64 limit) {
    if (!ok_) return false;
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z_.avail_in = uInt(in.size());
    char buffer[64 * 1024];
    while (out.size() <= limit) {
      if (ended_) {
        if (z_.avail_in == 0) break;
        // Another gzip member after the first: read on, as gzip does.
        if (inflateReset(&z_) != Z_OK) return ok_ = false;
        ended_ = false;
      }
      z_.next_out = reinterpret_cast<Bytef*>(buffer);
      z_.avail_out = sizeof buffer;
      const int result = inflate(&z_, Z_NO_FLUSH);
      if (result == Z_DATA_ERROR && rawFallback_ && !started_) {
        // "deflate" that some services send without the zlib header.
        rawFallback_ = false;
        inflateEnd(&z_);
        z_ = z_stream{};
        if (inflateInit2(&z_, -15) != Z_OK) return ok_ = false;
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z_.avail_in = uInt(in.size());
        continue;
      }
      if (result == Z_BUF_ERROR) break;  // nothing more until more arrives
      if (result != Z_OK && result != Z_STREAM_END) return ok_ = false;
      started_ = true;
      out.append(buffer, qsizetype(sizeof buffer - z_.avail_out));
      if (result == Z_STREAM_END) ended_ = true;
      else if (z_.avail_in == 0 && z_.avail_out != 0) break;  // all taken in, all given out
    }
    return true;
  }
  // Whether the body was whole: its last stream ended.
  bool complete() const { return ok_ && ended_; }
  QString error() const { return QString::fromLatin1(z_.msg ? z_.msg : "the data is not of its encoding"); }

 private:
  z_stream z_{};
  bool ok_ = false;
  bool rawFallback_ = false;
  bool started_ = false;
  bool ended_ = false;
};

constexpr qint64 kReadAheadBytes = 256 * 1024;

// One exchange. `spec` is fixed at the start; `done` and `handle` belong to the calling thread;
// the rest to the network thread.
struct Exchange {
  HttpExchange spec;
  std::function<void(const HttpOutcome&)> done;
  QObject* handle = nullptr;

  QNetworkReply* reply = nullptr;
  QByteArray body;
  std::unique_ptr<Inflater> inflater;  // set once the headers name a compressed body
  QString unreadable;                  // why the body could not be read
  bool timedOut = false;
  bool tooLarge = false;
  bool finished = false;
  QString redirectRefused;

  void refuseTooLarge() {
    if (tooLarge) return;
    tooLarge = true;
    body.clear();
    reply->abort();
  }

  void headersArrived() {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > spec.maxReplyBytes) {
      refuseTooLarge();
      return;
    }
    // Each response (a redirect's too) brings its own headers and body.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    body.clear();
    inflater.reset();
    if (Inflater::handles(encoding)) {
      inflater = std::make_unique<Inflater>(encoding);
    } else if (!encoding.isEmpty() && encoding != "identity") {
      unreadable = "the body is in an encoding that was not asked for: " + QString::fromLatin1(encoding);
      reply->abort();
    }
  }

  // What has arrived, inflated when it was sent compressed, counted against the cap.
  void take() {
    if (tooLarge || !unreadable.isEmpty()) return;
    const QByteArray data = reply->readAll();
    if (!inflater) {
      body += data;
    } else if (!inflater->feed(data, body, spec.maxReplyBytes)) {
      unreadable = "the body could not be inflated: " + inflater->error();
      body.clear();
      reply->abort();
      return;
    }
    if (body.size() > spec.maxReplyBytes) refuseTooLarge();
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
    } else if (!unreadable.isEmpty()) {
      out.failure = Failure::Transport;
      out.transportError = QNetworkReply::UnknownContentError;
      out.detail = unreadable;
    } else if (!status.isValid() || (errorCode != QNetworkReply::NoError && status.toInt() == 200)) {
      // No answer at all, or a 200 whose body broke off or would not inflate. Other statuses
      // come with an error of their own and are the service's answer.
      out.failure = Failure::Transport;
      out.transportError = errorCode;
      out.detail = reply->errorString();
    } else {
      out.status = status.toInt();
      out.body = body;
      out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    return out;
  }

  void finish(const std::shared_ptr<Exchange>& self) {
    if (finished) return;
    finished = true;
    take();
    if (inflater && !inflater->complete() && reply->error() == QNetworkReply::NoError && unreadable.isEmpty() &&
        !tooLarge)
      unreadable = QStringLiteral("the compressed body ended before its end");
    HttpOutcome out = outcome();
    body.clear();
    reply->deleteLater();
    reply = nullptr;
    QMetaObject::invokeMethod(
        handle,
        [self, out = std::move(out)] {
          if (self->done) self->done(out);
          self->done = nullptr;
          self->handle->deleteLater();
        },
        Qt::QueuedConnection);
  }
};

// What the caller holds: lives on the caller's thread until `done` has run, or the application
// ends.
class ExchangeHandle : public QObject {
 public:
  explicit ExchangeHandle(std::shared_ptr<Exchange> e)
      : QObject(QCoreApplication::instance()), exchange(std::move(e)) {}
  std::shared_ptr<Exchange> exchange;
};

void begin(const std::shared_ptr<Exchange>& exchange) {
  const HttpExchange& spec = exchange->spec;
  QNetworkRequest request{QUrl(spec.url)};
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("Content-Type", spec.contentType);
  // Named here, so Qt Network leaves the body as sent and Exchange inflates it under the cap.
  request.setRawHeader("Accept-Encoding", "gzip, deflate");
  QNetworkAccessManager& manager = NetworkThread::instance().manager();
  Exchange* e = exchange.get();
  if (spec.post) {
    // A redirected POST would come back as a GET; a 3xx is a failure instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    e->reply = manager.post(request, spec.body);
  } else {
    // Each hop is checked before it is looked up or contacted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    e->reply = manager.get(request);
    QObject::connect(e->reply, &QNetworkReply::redirected, e->reply, [e](const QUrl& target) {
      QString why;
      if (e->spec.allowRedirect && e->spec.allowRedirect(target.toString(QUrl::FullyEncoded), &why)) {
        emit e->reply->redirectAllowed();
        return;
      }
      e->redirectRefused = why.isEmpty() ? QStringLiteral("redirect not allowed") : why;
      e->reply->abort();
    });
  }
  QNetworkReply* reply = e->reply;
  // Qt Network reads no further ahead of what `take` has taken than this: a reply that comes
  // faster than it is taken (a large body on a fast link) waits in the socket, not in memory,
  // so a refused reply holds the cap and this much at most.
  reply->setReadBufferSize(kReadAheadBytes);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [e] { e->take(); });
  QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] { exchange->finish(exchange); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [e] { e->headersArrived(); });
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply, [e] {
    e->timedOut = true;
    e->reply->abort();
  });
  timer->start(spec.timeoutMs);
}

QObject* startHttp(const HttpExchange& spec, std::function<void(const HttpOutcome&)> done) {
  auto exchange = std::make_shared<Exchange>();
  exchange->spec = spec;
  exchange->done = std::move(done);
  auto* handle = new ExchangeHandle(exchange);
  exchange->handle = handle;
  NetworkThread::instance().post([exchange] { begin(exchange); });
  return handle;
}

void abortHttp(QObject* handle) {
  auto* h = dynamic_cast<ExchangeHandle*>(handle);
  if (!h) return;
  NetworkThread::instance().post([exchange = h->exchange] {
    if (exchange->reply && !exchange->finished) exchange->reply->abort();
  });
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
