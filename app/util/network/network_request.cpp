/*
 * Sends one JSON request and carries its reply from thread to thread: `send` checks the address
 * and starts the exchange, `readReply` decodes and parses on a pool thread, and `handleRead` runs
 * the caller's callbacks back on the application's thread. One shared State travels through the
 * lambdas and keeps the spec alive until the last of them is done. Failures to send, in transport
 * and in reading meet in `finishWithFailure`, which logs, reports and ends the loading state. The
 * stages after the send ask `contextGone` before they call back, since the page can close between
 * them.
 */
#include "util/network/network_request.h"

#include "util/core/log.h"
#include "util/core/partner_code.h"
#include "util/helpers/helpers.h"
#include "util/network/network_module.h"
#include "util/network/web_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace wf {
namespace {

// Process-wide, not per request: `send` copies both limits into the exchange, and `handleReply`
// reads them again for its messages.
int gTimeoutMs = NetworkRequest::kDefaultTimeoutMs;
qint64 gMaxReplyBytes = NetworkRequest::kMaxReplyBytes;

constexpr int kShortBodyChars = 300;

// Rethrows because an exception_ptr gives no other access to what it holds; the pointer must not
// be null.
QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// Any failure in handling a reply, in the user's words: the request layer's own failures say
// what they are; everything else (the parser, the envelope, a record reader or a callback that
// found the data unusable) means the reply could not be read.
RequestFailure asRequestFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const RequestFailure& failure) {
    return failure;
  } catch (...) {
    return RequestFailure(RequestFailure::Kind::Unreadable, describe(std::current_exception()));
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
  // Plain char may be signed, so without the cast a byte such as 0xE9 would be negative and pass
  // as ASCII. Each byte gives exactly one character, so the length is kept.
  for (char c : body) out.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter));
  return out;
}

}  // namespace

struct NetworkRequest::State {
  Spec spec;
  QPointer<QObject> context;
  // Tells a request that never had a context from one whose context has been destroyed; the
  // QPointer is null in both cases.
  bool hasContext = false;
  bool dropped = false;

  // With a null context from the start both flags stay false, so the callbacks still run.
  bool contextGone() const { return dropped || (hasContext && !context); }
};

void NetworkRequest::setTimeoutMs(int ms) { gTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs; }
int NetworkRequest::timeoutMs() { return gTimeoutMs; }
void NetworkRequest::setMaxReplyBytes(qint64 bytes) { gMaxReplyBytes = bytes > 0 ? bytes : kMaxReplyBytes; }

Json NetworkRequest::postBody(const std::optional<Json>& params) {
  // Params that are absent or not an object give an empty object, so the body then holds the
  // partner field alone. The copy leaves the caller's value unchanged, and the assignment below
  // replaces a "partner" it may already have.
  Json body = params && params->is_object() ? *params : Json::object();
  body["partner"] = PartnerCode::current();
  return body;
}

QString NetworkRequest::statusText(int status) {
  return QStringLiteral("The server could not complete the request (status %1). Please try again later.").arg(status);
}

QString NetworkRequest::errorTextFor(int status, const QString& body, const QByteArray& contentType) {
  const QString trimmed = body.trimmed();
  // A JSON body may be much longer than the message in it, so the cap before parsing is loose, 20
  // * 300 = 6000 characters; the limit of 300 is applied to the text that would be shown.
  if (trimmed.isEmpty() || trimmed.size() > 20 * kShortBodyChars) return statusText(status);
  // A leading brace decides for JSON whatever the content type says. Such a body is never shown
  // raw: if it does not parse, or its message is empty or too long, the status text is used.
  if (trimmed.startsWith('{')) {
    try {
      const Json object = parseJson(trimmed.toStdString());
      const QString message = JsonReader(object, "Error reply").stringOr("message", {}).trimmed();
      if (!message.isEmpty() && message.size() <= kShortBodyChars) return message;
    } catch (const JsonError&) {
    }
    return statusText(status);
  }
  // "Text/Plain; charset=utf-8" becomes "text/plain". An empty header still splits into one empty
  // part, so there is a first element to take.
  const QByteArray type = contentType.split(';').first().trimmed().toLower();
  const bool plain = type.isEmpty() || type == "text/plain";
  // The test for '<' keeps out markup that arrives labelled as plain text or with no type at all.
  if (plain && trimmed.size() <= kShortBodyChars && !trimmed.contains('<')) return trimmed;
  return statusText(status);
}

QString NetworkRequest::redacted(const Json& value) {
  // A lambda cannot name itself, so the recursion goes through this std::function. Capturing it by
  // reference holds because `mask` is called only before this method returns.
  std::function<Json(const Json&, int)> mask = [&mask](const Json& v, int depth) -> Json {
    if (v.is_null()) return v;
    // {"a":{"b":1},"c":null} is logged as {"a":{"b":"***"},"c":null}: nulls stay visible, scalars
    // do not. The depth test also bounds the recursion.
    if (depth >= kMaxJsonDepth || !v.is_structured()) return "***";
    Json out = v.is_object() ? Json::object() : Json::array();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (v.is_object()) out[it.key()] = mask(it.value(), depth + 1);
      else out.push_back(mask(*it, depth + 1));
    }
    return out;
  };
  return dumpJson(mask(value, 0));
}

QString NetworkRequest::decodeBody(const QByteArray& body, const QByteArray& contentType) {
  QByteArray charset;
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray p = part.trimmed();
    // Only the comparison is lower-cased; the value keeps its case and is matched without regard
    // to case further down. If the header names several charsets, the last one wins.
    if (p.toLower().startsWith("charset=")) {
      charset = p.mid(8).trimmed();
      // A lone quote mark both starts and ends with a quote, so the size test keeps it from being
      // taken for a quoted name.
      if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
        charset = charset.mid(1, charset.size() - 2);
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
  // Refers into the shared state, not to the parameter, which has been moved from.
  const Spec& s = state->spec;
  const bool isPost = s.method == Method::Post;

  if (isPost) {
    log("calling " + s.url + ", with Params: " + (s.params ? redacted(*s.params) : QStringLiteral("null")));
  } else {
    log("Url = " + s.url);
  }

  // Whatever throws in this block, the loading callback included, ends in `finishWithFailure`. The
  // error and loading(false) then reach the caller before `send` returns.
  try {
    if (s.onLoading) s.onLoading(true);
    if (isPost) log("Step 1");
    QString whyNot;
    // Comes before the module is asked for, so a refused address does not cause it to load.
    if (!WebService::isAllowedAddress(s.url, &whyNot)) throw RequestFailure(whyNot, whyNot);

    QString noModule;
    const NetworkModuleApi* network = NetworkModule::api(&noModule);
    if (!network) throw RequestFailure(QStringLiteral("the network module could not be loaded"), noModule);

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
      // Runs on the module's thread, so it captures nothing of the request or the page. It logs
      // `*whyNot` and therefore needs a non-null pointer.
      exchange.allowRedirect = [](const QString& target, QString* whyNot) {
        if (WebService::isAllowedAddress(target, whyNot)) return true;
        log("Redirect refused: " + *whyNot);
        return false;
      };
    }
    // Holding the state here is what keeps the callbacks and the URL alive once `send` has
    // returned.
    QObject* call = network->startHttp(exchange, [state](const HttpOutcome& outcome) { handleReply(state, outcome); });
    if (context) {
      // With `call` as the receiver, the connection goes when the exchange object does, so a page
      // that closes later cannot abort an exchange that is already over.
      QObject::connect(context, &QObject::destroyed, call, [state, call, network] {
        // Set before the abort, because `done` still runs for an aborted exchange and must find
        // the request dropped.
        state->dropped = true;
        // A sent form is delivered all the same; only a GET is of no use any more.
        if (state->spec.method == Method::Get) network->abortHttp(call);
      });
    }
  } catch (const RequestFailure& failure) {
    finishWithFailure(state, failure);
  } catch (...) {
    finishWithFailure(
        state, RequestFailure(QStringLiteral("the request could not be sent"), describe(std::current_exception())));
  }
}

// What the pool hands back: the body's text, the decoded value and the envelope read from it,
// each built once and moved, never copied, on to the UI thread.
struct NetworkRequest::ReadReply {
  int status = 0;
  QString text;
  Json decoded;
  std::exception_ptr decodeError;
  QString redactedLog;  // a POST's decoded reply for the log
  Envelope envelope;
  std::exception_ptr envelopeError;
};

// Runs on the pool and touches neither the state nor a callback. Parse and envelope errors are
// stored, not thrown, so that `handleRead` can raise them at the right point of its own sequence.
std::unique_ptr<NetworkRequest::ReadReply> NetworkRequest::readReply(const QByteArray& body,
                                                                     const QByteArray& contentType, int status,
                                                                     bool post, EnvelopeReader readEnvelope) {
  auto out = std::make_unique<ReadReply>();
  out->status = status;
  out->text = decodeBody(body, contentType);
  // Other statuses need only the text, from which `errorTextFor` picks the words for the user.
  if (status != 200) return out;
  try {
    out->decoded = parseJson(out->text.toStdString());
  } catch (...) {
    out->decodeError = std::current_exception();
    return out;
  }
  // Done before the envelope is read, so a reply with an unusable envelope is still logged.
  if (post) out->redactedLog = redacted(out->decoded);
  try {
    out->envelope = readEnvelope(out->decoded);
  } catch (...) {
    // Kept apart from `decodeError`: the JSON itself is good, so a POST's `responseHandler` still
    // gets it before this error is raised.
    out->envelopeError = std::current_exception();
  }
  return out;
}

void NetworkRequest::handleReply(const std::shared_ptr<State>& state, const HttpOutcome& outcome) {
  const Spec& s = state->spec;
  if (state->contextGone()) {
    log("Reply dropped, its page has closed: " + s.url);
    return;
  }
  using Kind = RequestFailure::Kind;
  using Failure = HttpOutcome::Failure;
  switch (outcome.failure) {
    case Failure::TimedOut:
      // Dividing by 1000.0 keeps fractions: 30000 ms reads "30 seconds" and 1500 ms reads "1.5
      // seconds".
      finishWithFailure(
          state, RequestFailure(Kind::TimedOut,
                                QStringLiteral("no answer within %1 seconds").arg(gTimeoutMs / 1000.0, 0, 'g', 3)));
      return;
    case Failure::TooLarge:
      finishWithFailure(
          state,
          RequestFailure(Kind::TooLarge, QStringLiteral("the reply is larger than %1 KB").arg(gMaxReplyBytes / 1024)));
      return;
    case Failure::RedirectRefused:
      finishWithFailure(state, RequestFailure(Kind::RedirectRefused, outcome.detail));
      return;
    case Failure::Transport:
      finishWithFailure(
          state,
          RequestFailure(RequestFailure::kindOfTransportError(outcome.transportError),
                         QStringLiteral("%1 (transport error %2)").arg(outcome.detail).arg(outcome.transportError)));
      return;
    case Failure::None: break;
  }
  // Decoding, parsing and reading the envelope of a large reply would hold up the window: they
  // run on the pool, and only the result comes back.
  const QByteArray contentType = outcome.contentType;
  // The continuation is bound to the application object, not the page, so it runs even when the
  // page has closed and `handleRead` can log the dropped reply.
  QtConcurrent::run(&NetworkRequest::readReply, outcome.body, contentType, outcome.status, s.method == Method::Post,
                    s.readEnvelope)
      .then(QCoreApplication::instance(), [state, contentType](std::unique_ptr<ReadReply> reply) {
        handleRead(state, contentType, *reply);
        // A large reply's buffers are given back on the pool too.
        (void)QtConcurrent::run([done = std::shared_ptr<ReadReply>(std::move(reply))] {});
      });
}

void NetworkRequest::handleRead(const std::shared_ptr<State>& state, const QByteArray& contentType,
                                const ReadReply& reply) {
  const Spec& s = state->spec;
  const bool isPost = s.method == Method::Post;
  // Asked again because the page may have closed while the pool was reading the reply.
  if (state->contextGone()) {
    log("Reply dropped, its page has closed: " + s.url);
    return;
  }
  auto reportError = [&s](const QString& text) {
    Helpers::FailureReport reporting;
    if (s.onError) s.onError(text);
  };
  try {
    if (isPost) log("Step 2");
    if (reply.status != 200) {
      if (isPost) {
        log("Error response");
        log(QStringLiteral("Status %1: ").arg(reply.status) + shortened(reply.text));
      } else {
        log(QStringLiteral("Network Error: ") + shortened(reply.text));
      }
      reportError(errorTextFor(reply.status, reply.text, contentType));
    } else {
      if (isPost) {
        log("Step 3");
      } else {
        log("Before json decode");
        log(QStringLiteral("Reply of %1 characters").arg(reply.text.size()));
      }
      // Rethrown inside the try, so a parse error takes the same way out as a callback that
      // throws.
      if (reply.decodeError) std::rethrow_exception(reply.decodeError);
      if (isPost) {
        log("Before Json decode");
        log(reply.redactedLog);
        // Runs whether or not the envelope reports success. If it throws, the success callback is
        // not called.
        if (s.responseHandler) s.responseHandler(reply.decoded);
        log("Step 4");
      }
      if (reply.envelopeError) std::rethrow_exception(reply.envelopeError);
      if (!isPost) log("After json decode");
      if (reply.envelope.success) {
        if (isPost) log("Step 5");
        // The pointer is untyped; `bindEnvelope` made the reader and this function for the same T,
        // which is what makes the cast back valid. It points into `reply` and is good only as long
        // as that holds the response.
        if (s.deliver) s.deliver(reply.envelope.response.get());
        if (isPost) log("After Json decode");
      } else {
        // The service answered and said no, so its message goes out without the "Error processing
        // request" prefix.
        reportError(reply.envelope.message);
      }
    }
  } catch (...) {
    finishWithFailure(state, asRequestFailure(std::current_exception()));
    // Returns here because `finishWithFailure` has already ended the loading state; going on would
    // report loading(false) twice.
    return;
  }
  endLoading(state);
}

void NetworkRequest::finishWithFailure(const std::shared_ptr<State>& state, const RequestFailure& failure) {
  const Spec& s = state->spec;
  // The log gets the technical detail even when the page has gone; the user gets the plain words
  // below.
  log(kProcessingError + failure.detail());
  log("Stack trace:\n" + QString(s.method == Method::Post ? "NetworkRequest::post " : "NetworkRequest::get ") + s.url);
  if (!state->contextGone()) {
    try {
      Helpers::FailureReport reporting;
      if (s.onError) s.onError(kProcessingError + failure.words());
    } catch (...) {
      // An error callback that throws is logged and goes no further, so loading(false) still
      // follows.
      log(kProcessingError + "the error callback failed: " + describe(std::current_exception()));
    }
  }
  endLoading(state);
}

void NetworkRequest::endLoading(const std::shared_ptr<State>& state) {
  // The success or error callback that ran just before may itself have closed the page.
  if (state->contextGone()) return;
  try {
    if (state->spec.onLoading) state->spec.onLoading(false);
  } catch (...) {
    log(kProcessingError + "the loading callback failed: " + describe(std::current_exception()));
  }
}

}  // namespace wf
