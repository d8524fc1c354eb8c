// A stand-in for the network module whose every exchange fails the way the transport reports a
// failure that this machine cannot produce without a name server or a network to lose: an
// unknown host, no network. The transport error is WF_FAKE_TRANSPORT_ERROR (a TransportError
// value; an unknown host when unset), the detail the words Qt Network gives for it.
#include "util/network/network_module.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace wf {
namespace {

QObject* startHttp(const HttpExchange& spec, std::function<void(const HttpOutcome&)> done) {
  HttpOutcome out;
  out.failure = HttpOutcome::Failure::Transport;
  bool set = false;
  const int code = qEnvironmentVariableIntValue("WF_FAKE_TRANSPORT_ERROR", &set);
  out.transportError = set ? code : transport_error::kHostNotFound;
  out.detail = out.transportError == transport_error::kHostNotFound
                   ? QStringLiteral("Host %1 not found").arg(QUrl(spec.url).host())
                   : QStringLiteral("Network unreachable");
  auto* exchange = new QObject(QCoreApplication::instance());
  QTimer::singleShot(0, exchange, [exchange, out, done = std::move(done)] {
    done(out);
    exchange->deleteLater();
  });
  return exchange;
}

void abortHttp(QObject*) {}

bool isLoopbackAddress(const QString& host) { return host.startsWith(QStringLiteral("127.")) || host == "::1"; }

bool listenLocal(const QString&, std::function<void()>, QString* error) {
  if (error) *error = QStringLiteral("not in this stand-in");
  return false;
}

bool askLocal(const QString&, int) { return false; }

const NetworkModuleApi kApi{startHttp, abortHttp, isLoopbackAddress, listenLocal, askLocal};

}  // namespace
}  // namespace wf

extern "C" __attribute__((visibility("default"))) const wf::NetworkModuleApi* wf_network_module() { return &wf::kApi; }
