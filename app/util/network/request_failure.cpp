/*
 * Turns a failure into two texts: words for the user, picked from one table by kind, and the lower
 * layer's detail, carried as the exception's what(). A transport error code goes through
 * kindOfTransportError first, and the kind it yields selects the words.
 */
#include "util/network/request_failure.h"

#include "util/network/network_module.h"

namespace wf {

// The detail is stored as UTF-8, which is how detail() decodes it again.
RequestFailure::RequestFailure(Kind kind, const QString& detail)
    : std::runtime_error(detail.toStdString()), words_(wordsFor(kind)) {}

RequestFailure::RequestFailure(QString words, const QString& detail)
    : std::runtime_error(detail.toStdString()), words_(std::move(words)) {}

QString RequestFailure::wordsFor(Kind kind) {
  switch (kind) {
    case Kind::Unreachable: return QStringLiteral("the service cannot be reached; check the connection and try again");
    case Kind::TimedOut: return QStringLiteral("the service did not answer in time");
    case Kind::Unreadable: return QStringLiteral("the service sent a reply the program cannot read");
    case Kind::TooLarge: return QStringLiteral("the reply is too large");
    case Kind::RedirectRefused:
      return QStringLiteral("the service sent the request on to an address that is not allowed");
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new kind lacks its row.
  return QStringLiteral("the service sent a reply the program cannot read");
}

RequestFailure::Kind RequestFailure::kindOfTransportError(int transportError) {
  using namespace transport_error;
  switch (transportError) {
    case kTimeout: return Kind::TimedOut;
    case kConnectionRefused:
    case kRemoteHostClosed:
    case kHostNotFound:
    case kSslHandshakeFailed:  // a network that intercepts the connection, a captive portal
    case kTemporaryNetworkFailure:
    case kNetworkSessionFailed:
    case kBackgroundRequestNotAllowed:
    case kUnknownNetwork: return Kind::Unreachable;
    default: break;
  }
  // Both ends of the proxy range are included. TooLarge and RedirectRefused never come out of this
  // mapping, so callers must choose them themselves.
  if (transportError >= kFirstProxy && transportError <= kLastProxy) return Kind::Unreachable;
  return Kind::Unreadable;  // a broken body, a protocol fault
}

}  // namespace wf
