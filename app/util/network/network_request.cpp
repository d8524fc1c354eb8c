#include "util/network/network_request.h"

#include "util/core/log.h"
#include "util/core/partner_code.h"
#include "util/network/network_module.h"
#include "util/network/web_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <stdexcept>

namespace wf {
namespace {

int gTimeoutMs = NetworkRequest::kDefaultTimeoutMs;
qint64 gMaxReplyBytes = NetworkRequest::kMaxReplyBytes;

constexpr int kShortBodyChars = 300;

// A failure on the device or in reading the reply: described to the user and in the log.
class RequestFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QString shortened(const QString& text) { return text.left(100) + "..."; }

bool isOneOf(const QByteArray& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name.compare(n, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString asciiText(const QByteArray& body) {
  QString out;
  out.reserve(body.size());
  for (char c : body) out.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter));
  return out;
}

}  // namespace

struct NetworkRequest::State {
  Spec spec;
  QPointer<QObject> context;
  bool hasContext = false;
  bool dropped = false;

  bool contextGone() const { return dropped || (hasContext && !context); }
};

void NetworkRequest::setTimeoutMs(int ms) { gTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs; }
int NetworkRequest::timeoutMs() { return gTimeoutMs; }
void NetworkRequest::setMaxReplyBytes(qint64 bytes) { gMaxReplyBytes = bytes > 0 ? bytes : kMaxReplyBytes; }

Json NetworkRequest::postBody(const std::optional<Json>& params) {
  Json body = params && params->is_object() ? *params : Json::object();
  body["partner"] = PartnerCode::current();
  return body;
}

QString NetworkRequest::statusText(int status) {
  return QStringLiteral("The server could not complete the request (status %1). Please try again later.").arg(status);
}

QString NetworkRequest::errorTextFor(int status, const QString& body, const QByteArray& contentType) {
  const QString trimmed = body.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > 20 * kShortBodyChars) return statusText(status);
  if (trimmed.startsWith('{')) {
    try {
      const Json object = parseJson(trimmed.toStdString());
      const QString message = JsonReader(object, "Error reply").stringOr("message", {}).trimmed();
      if (!message.isEmpty() && message.size() <= kShortBodyChars) return message;
    } catch (const JsonError&) {
    }
    return statusText(status);
  }
  const QByteArray type = contentType.split(';').first().trimmed().toLower();
  const bool plain = type.isEmpty() || type == "text/plain";
  if (plain && trimmed.size() <= kShortBodyChars && !trimmed.contains('<')) return trimmed;
  return statusText(status);
}

QString NetworkRequest::redacted(const Json& value) {
  std::function<Json(const Json&)> mask = [&mask](const Json& v) -> Json {
    if (v.is_object()) {
      Json out = Json::object();
      for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = mask(it.value());
      return out;
    }
    if (v.is_array()) {
      Json out = Json::array();
      for (const Json& e : v) out.push_back(mask(e));
      return out;
    }
    if (v.is_null()) return v;
    return "***";
  };
  return dumpJson(mask(value));
}

QString NetworkRequest::decodeBody(const QByteArray& body, const QByteArray& contentType) {
  QByteArray charset;
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray p = part.trimmed();
    if (p.toLower().startsWith("charset=")) {
      charset = p.mid(8).trimmed();
      if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) charset = charset.mid(1, charset.size() - 2);
    }
  }
  // JSON is UTF-8: a reply that names no charset is read as UTF-8.
  if (charset.isEmpty() || isOneOf(charset, {"utf-8", "utf8", "csUTF8"})) {
    return QStringDecoder(QStringDecoder::Utf8).decode(body);
  }
  if (isOneOf(charset, {"us-ascii", "ascii", "iso-ir-6", "ANSI_X3.4-1968", "ANSI_X3.4-1986", "ISO_646.irv:1991",
                        "ISO646-US", "us", "IBM367", "cp367", "csASCII"})) {
    return asciiText(body);
  }
  return QString::fromLatin1(body);  // Latin-1 under any of its names, and any other charset
}

void NetworkRequest::send(QObject* context, Spec spec) {
  auto state = std::make_shared<State>();
  state->spec = std::move(spec);
  state->context = context;
  state->hasContext = context != nullptr;
  const Spec& s = state->spec;
  const bool isPost = s.method == Method::Post;

  if (isPost) {
    log("calling " + s.url + ", with Params: " + (s.params ? redacted(*s.params) : QStringLiteral("null")));
  } else {
    log("Url = " + s.url);
  }

  auto fail = [state](const QString& description) {
    log(kProcessingError + description);
    log("Stack trace:\n" + QString(state->spec.method == Method::Post ? "NetworkRequest::post " : "NetworkRequest::get ") +
        state->spec.url);
    try {
      if (state->spec.onError) state->spec.onError(kProcessingError + description);
    } catch (...) {
      log(kProcessingError + "the error callback failed: " + describe(std::current_exception()));
    }
  };
  auto endLoading = [state] {
    try {
      if (state->spec.onLoading) state->spec.onLoading(false);
    } catch (...) {
      log(kProcessingError + "the loading callback failed: " + describe(std::current_exception()));
    }
  };

  try {
    if (s.onLoading) s.onLoading(true);
    if (isPost) log("Step 1");
    QString whyNot;
    if (!WebService::isAllowedAddress(s.url, &whyNot)) throw RequestFailure(whyNot.toStdString());

    QString noModule;
    const NetworkModuleApi* network = NetworkModule::api(&noModule);
    if (!network) throw RequestFailure(noModule.toStdString());

    HttpExchange exchange;
    exchange.post = isPost;
    exchange.url = s.url;
    exchange.timeoutMs = gTimeoutMs;
    exchange.maxReplyBytes = gMaxReplyBytes;
    if (isPost) {
      exchange.contentType = "application/json; charset=utf-8";
      exchange.body = dumpJson(postBody(s.params)).toUtf8();
    } else {
      exchange.contentType = "application/json";
      exchange.allowRedirect = [](const QString& target, QString* whyNot) {
        if (WebService::isAllowedAddress(target, whyNot)) return true;
        log("Redirect refused: " + *whyNot);
        return false;
      };
    }
    QObject* call = network->startHttp(exchange, [state](const HttpOutcome& outcome) { handleReply(state, outcome); });
    if (context) {
      QObject::connect(context, &QObject::destroyed, call, [state, call, network] {
        state->dropped = true;
        // A sent form is delivered all the same; only a GET is of no use any more.
        if (state->spec.method == Method::Get) network->abortHttp(call);
      });
    }
  } catch (...) {
    fail(describe(std::current_exception()));
    endLoading();
  }
}

namespace {

struct DecodedReply {
  QString text;
  Json decoded;
  std::exception_ptr error;
};

}  // namespace

void NetworkRequest::handleReply(const std::shared_ptr<State>& state, const HttpOutcome& outcome) {
  const Spec& s = state->spec;
  if (state->contextGone()) {
    log("Reply dropped, its page has closed: " + s.url);
    return;
  }
  try {
    using Failure = HttpOutcome::Failure;
    switch (outcome.failure) {
      case Failure::TimedOut:
        throw RequestFailure("the service did not answer within " + std::to_string(gTimeoutMs / 1000) + " seconds");
      case Failure::TooLarge:
        throw RequestFailure("the reply is larger than " + std::to_string(gMaxReplyBytes / 1024) + " KB and was refused");
      case Failure::RedirectRefused:
        throw RequestFailure("the service sent the request on to an address that is not allowed (" +
                             outcome.detail.toStdString() + ")");
      case Failure::Connection:
        throw RequestFailure(outcome.detail.toStdString());
      case Failure::None:
        break;
    }
    const int status = outcome.status;
    const QByteArray body = outcome.body;
    const QByteArray contentType = outcome.contentType;
    // Decoding a large reply would hold up the window: it runs on the pool.
    QtConcurrent::run([body, contentType, status] {
      DecodedReply out;
      out.text = decodeBody(body, contentType);
      if (status == 200) {
        try {
          out.decoded = parseJson(out.text.toStdString());
        } catch (...) {
          out.error = std::current_exception();
        }
      }
      return out;
    }).then(QCoreApplication::instance(), [state, status, contentType](const DecodedReply& out) {
      handleDecoded(state, status, contentType, out.text, out.decoded, out.error);
    });
  } catch (...) {
    finishWithFailure(state, describe(std::current_exception()));
  }
}

void NetworkRequest::handleDecoded(const std::shared_ptr<State>& state, int status, const QByteArray& contentType,
                                   const QString& text, const Json& decodedReply, const std::exception_ptr& decodeError) {
  const Spec& s = state->spec;
  const bool isPost = s.method == Method::Post;
  if (state->contextGone()) {
    log("Reply dropped, its page has closed: " + s.url);
    return;
  }
  auto call = [](const auto& f, auto... args) {
    if (f) f(args...);
  };
  try {
    if (isPost) log("Step 2");
    if (status != 200) {
      if (isPost) {
        log("Error response");
        log(QStringLiteral("Status %1: ").arg(status) + shortened(text));
      } else {
        log(QStringLiteral("Network Error: ") + shortened(text));
      }
      call(s.onError, errorTextFor(status, text, contentType));
    } else {
      if (isPost) {
        log("Step 3");
      } else {
        log("Before json decode");
        log(QStringLiteral("Reply of %1 characters").arg(text.size()));
      }
      if (decodeError) std::rethrow_exception(decodeError);
      const Json& decoded = decodedReply;
      if (isPost) {
        log("Before Json decode");
        log(redacted(decoded));
        call(s.responseHandler, decoded);
        log("Step 4");
      }
      const Envelope envelope = s.readEnvelope(decoded);
      if (!isPost) log("After json decode");
      if (envelope.success) {
        if (isPost) log("Step 5");
        if (envelope.deliver) envelope.deliver();
        if (isPost) log("After Json decode");
      } else {
        call(s.onError, envelope.message);
      }
    }
  } catch (...) {
    finishWithFailure(state, describe(std::current_exception()));
    return;
  }
  endLoading(state);
}

void NetworkRequest::finishWithFailure(const std::shared_ptr<State>& state, const QString& description) {
  const Spec& s = state->spec;
  log(kProcessingError + description);
  log("Stack trace:\n" + QString(s.method == Method::Post ? "NetworkRequest::post " : "NetworkRequest::get ") + s.url);
  if (!state->contextGone()) {
    try {
      if (s.onError) s.onError(kProcessingError + description);
    } catch (...) {
      log(kProcessingError + "the error callback failed: " + describe(std::current_exception()));
    }
  }
  endLoading(state);
}

void NetworkRequest::endLoading(const std::shared_ptr<State>& state) {
  if (state->contextGone()) return;
  try {
    if (state->spec.onLoading) state->spec.onLoading(false);
  } catch (...) {
    log(kProcessingError + "the loading callback failed: " + describe(std::current_exception()));
  }
}

}  // namespace wf
