// The one gateway to the web service: GET and POST of JSON through the network module.
// The caller starts a request and goes on; what it learns arrives through its callbacks, on
// the UI thread, in this order: loading(true), then at most one of success or error, then
// loading(false) — on every path, time-out and refused connection included.
//
// Callbacks are bound to `context` (the calling page): once it is destroyed no callback runs
// again. A GET is then aborted; a POST runs to its end, so that what the user sent (a report,
// a result) still reaches the service. A null context binds the request to nothing.
//
// Every address, redirects included, passes WebService::isAllowedAddress before it is looked
// up; a POST never follows a redirect. Replies over kMaxReplyBytes are refused however they are
// sent (chunked, compressed); the network module counts and inflates them on its own thread,
// and the body is decoded, parsed and read into its envelope on the pool, so the UI thread
// handles only the finished envelope, handed over by move.
// No cookie is kept or sent.
//
// Error texts for the user: the service's message when the envelope says no success; for a
// reply other than 200 the service's own words when its body is a short plain text or a JSON
// object with a "message", else a short text with the status; "Error processing request: "
// and plain words (RequestFailure) for a failure on the device or an unreadable reply, while
// the technical reason goes to the log. Logs carry the URL and the status, never the values of
// a body.
#pragma once

#include "util/core/json.h"
#include "util/network/base_response.h"
#include "util/network/request_failure.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wf {

struct HttpOutcome;

using LoadingCallback = std::function<void(bool loading)>;
using ErrorCallback = std::function<void(const QString& text)>;
template <class T>
using SuccessCallback = std::function<void(const BaseResponse<T>& response)>;
using ResponseHandler = std::function<void(const Json& decoded)>;

template <class T>
struct PostOptions {
  std::optional<Json> params;       // the body's fields, in the order the caller wrote them
  SuccessCallback<T> callback;      // the envelope said success
  ResponseHandler responseHandler;  // every decoded status-200 reply, before the envelope is read
};

class NetworkRequest {
 public:
  static constexpr int kDefaultTimeoutMs = 30000;
  // Far above any reply of the service; a larger one is refused before it fills the memory.
  static constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;
  static inline const QString kProcessingError = QStringLiteral("Error processing request: ");

  template <class T>
  static void get(QObject* context, const QString& url, SuccessCallback<T> onSuccess, LoadingCallback onLoading,
                  ErrorCallback onError) {
    Spec spec;
    spec.method = Method::Get;
    spec.url = url;
    spec.onLoading = std::move(onLoading);
    spec.onError = std::move(onError);
    bindEnvelope<T>(spec, std::move(onSuccess));
    send(context, std::move(spec));
  }

  // The body is a copy of `params` (an object) whose "partner" is set to the edition's code.
  template <class T = Json>
  static void post(QObject* context, const QString& url, LoadingCallback onLoading, ErrorCallback onError,
                   PostOptions<T> options = {}) {
    Spec spec;
    spec.method = Method::Post;
    spec.url = url;
    spec.params = std::move(options.params);
    spec.onLoading = std::move(onLoading);
    spec.onError = std::move(onError);
    spec.responseHandler = std::move(options.responseHandler);
    bindEnvelope<T>(spec, std::move(options.callback));
    send(context, std::move(spec));
  }

  // The body that a POST of `params` sends.
  static Json postBody(const std::optional<Json>& params);
  // The text the user sees for a reply whose status is not 200.
  static QString statusText(int status);
  // The same for a given body: its own words when it is a short plain text or a JSON object
  // with a text "message"; statusText otherwise (an HTML error page, a long or empty body).
  static QString errorTextFor(int status, const QString& body, const QByteArray& contentType);
  // A body for the log: the same keys and shape, every value replaced; what nests deeper than
  // kMaxJsonDepth is replaced whole.
  static QString redacted(const Json& value);
  // The body text in the reply's charset; UTF-8 when the header names none.
  static QString decodeBody(const QByteArray& body, const QByteArray& contentType);

  // The whole-request time-out (tests shorten it).
  static void setTimeoutMs(int ms);
  static int timeoutMs();
  // The reply size limit (tests lower it); 0 restores kMaxReplyBytes.
  static void setMaxReplyBytes(qint64 bytes);

 private:
  enum class Method { Get, Post };
  // The envelope as read on the pool: the response itself is a BaseResponse of the caller's T.
  struct Envelope {
    bool success = false;
    QString message;
    std::shared_ptr<const void> response;
  };
  // Reads the envelope (on the pool: it captures nothing of the caller's).
  using EnvelopeReader = Envelope (*)(const Json& object);
  // Hands the response to the caller's success callback (on the UI thread).
  using EnvelopeDelivery = std::function<void(const void* response)>;
  struct Spec {
    Method method = Method::Get;
    QString url;
    std::optional<Json> params;
    LoadingCallback onLoading;
    ErrorCallback onError;
    ResponseHandler responseHandler;
    EnvelopeReader readEnvelope = nullptr;
    EnvelopeDelivery deliver;  // empty without a success callback
  };
  struct State;
  struct ReadReply;

  template <class T>
  static void bindEnvelope(Spec& spec, SuccessCallback<T> onSuccess) {
    spec.readEnvelope = [](const Json& object) {
      auto response = std::make_shared<const BaseResponse<T>>(BaseResponse<T>::fromJson(object));
      return Envelope{response->success, response->message, response};
    };
    if (onSuccess) {
      spec.deliver = [onSuccess = std::move(onSuccess)](const void* response) {
        onSuccess(*static_cast<const BaseResponse<T>*>(response));
      };
    }
  }

  static void send(QObject* context, Spec spec);
  static void handleReply(const std::shared_ptr<State>& state, const HttpOutcome& outcome);
  static std::unique_ptr<ReadReply> readReply(const QByteArray& body, const QByteArray& contentType, int status,
                                              bool post, EnvelopeReader readEnvelope);
  static void handleRead(const std::shared_ptr<State>& state, const QByteArray& contentType, const ReadReply& reply);
  static void finishWithFailure(const std::shared_ptr<State>& state, const RequestFailure& failure);
  static void endLoading(const std::shared_ptr<State>& state);
};

}  // namespace wf
