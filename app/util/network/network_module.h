// Qt Network lives in a module of its own (network.so beside app.so), loaded the first time a
// request is sent or a local socket is needed, so that it and what it links (Kerberos, the
// proxy library) are not loaded at start. The module is the transport only: which addresses are
// allowed, what the user is told and what is logged stay with the caller.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace wf {

// One HTTP exchange as the module runs it.
struct HttpExchange {
  bool post = false;
  QString url;
  QByteArray body;         // sent with a POST
  QByteArray contentType;  // of the request
  int timeoutMs = 0;       // the whole exchange
  qint64 maxReplyBytes = 0;
  // A GET asks this for each redirect's target before it is looked up; false ends the exchange.
  // A POST never follows a redirect.
  std::function<bool(const QString& target, QString* whyNot)> allowRedirect;
};

// How it ended. The failures are told apart in this order: time-out, reply too large, redirect
// refused, then the transport's own errors: no status came back (refused, unknown host, closed,
// TLS), or a status 200 whose body broke off or could not be inflated.
struct HttpOutcome {
  enum class Failure { None, TimedOut, TooLarge, RedirectRefused, Transport };
  Failure failure = Failure::None;
  int transportError = 0;  // with Transport: a TransportError value
  QString detail;          // the transport's error text, or why the redirect was refused
  int status = 0;
  QByteArray body;
  QByteArray contentType;
};

// The transport errors the request layer tells apart: QNetworkReply::NetworkError's values (the
// module checks that they match). Ranges: 101-199 proxy, 201-299 content, 301-399 protocol.
namespace transport_error {
inline constexpr int kConnectionRefused = 1;
inline constexpr int kRemoteHostClosed = 2;
inline constexpr int kHostNotFound = 3;
inline constexpr int kTimeout = 4;
inline constexpr int kSslHandshakeFailed = 6;
inline constexpr int kTemporaryNetworkFailure = 7;
inline constexpr int kNetworkSessionFailed = 8;
inline constexpr int kBackgroundRequestNotAllowed = 9;
inline constexpr int kUnknownNetwork = 99;
inline constexpr int kFirstProxy = 101;
inline constexpr int kLastProxy = 199;
}  // namespace transport_error

struct NetworkModuleApi {
  // Starts an exchange; `done` runs once on the calling (UI) thread, on every path. The returned
  // object lives on that thread until then (a QObject to bind to); `abort` ends it early, and
  // `done` still runs. The exchange itself, the reading, counting and inflating of the body
  // included, runs on the module's own thread: `allowRedirect` is called there.
  QObject* (*startHttp)(const HttpExchange& exchange, std::function<void(const HttpOutcome&)> done);
  void (*abortHttp)(QObject* exchange);
  // Whether `host` is a loopback address literal (127.0.0.0/8, ::1, or either mapped).
  bool (*isLoopbackAddress)(const QString& host);
  // Listens on the local socket `name` (left by a copy that was killed or not), for this user
  // only; `asked` runs on the UI thread for each connection. False with `error` set when it
  // cannot listen.
  bool (*listenLocal)(const QString& name, std::function<void()> asked, QString* error);
  // Connects to the local socket `name` and says "raise"; true when it was sent. Waits for the
  // listener to appear for up to `timeoutMs`: a copy that has just started listens only once
  // its first frame is on screen.
  bool (*askLocal)(const QString& name, int timeoutMs);
};

using NetworkModuleEntry = const NetworkModuleApi* (*)();
inline constexpr char kNetworkModuleSymbol[] = "wf_network_module";
inline constexpr char kNetworkModuleFile[] = "network.so";

class NetworkModule {
 public:
  // The module's functions, loaded on the first call; null with `error` set when it cannot be
  // loaded.
  static const NetworkModuleApi* api(QString* error);
  // Loads the module ahead of its first use, one of the libraries it links a turn of the event
  // loop and then the module itself (loaded in one go, they hold the UI thread for about a
  // frame), and then runs `then` on the thread of `context`; nothing runs once `context` is gone.
  static void prepare(QObject* context, std::function<void()> then);
  // Another module file (tests); empty restores the one beside app.so.
  static void setPath(const QString& path);
};

}  // namespace wf
