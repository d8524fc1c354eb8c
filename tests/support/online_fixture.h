// What the online tests share: recording callbacks and the user messages shown.
#pragma once

#include "messages.h"

#include "util/helpers/helpers.h"
#include "util/network/network_request.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace wf::test {

// Records what a request reported, in order.
struct CallRecord {
  std::vector<bool> loading;
  QStringList errors;
  int successes = 0;
  QString successMessage;

  LoadingCallback onLoading() {
    return [this](bool on) { loading.push_back(on); };
  }
  ErrorCallback onError() {
    return [this](const QString& t) { errors << t; };
  }
  bool done() const { return !loading.empty() && !loading.back(); }

  // Sends a GET, or a POST without fields, for data taken as it is, recording what it reports;
  // `handler` sees a POST's decoded reply.
  void send(const QByteArray& method, QObject* context, const QString& url, ResponseHandler handler = {}) {
    auto onSuccess = [this](const BaseResponse<Json>& r) {
      ++successes;
      successMessage = r.message;
    };
    if (method == "GET") {
      NetworkRequest::get<Json>(context, url, onSuccess, onLoading(), onError());
      return;
    }
    PostOptions<Json> options;
    options.callback = onSuccess;
    options.responseHandler = std::move(handler);
    NetworkRequest::post<Json>(context, url, onLoading(), onError(), options);
  }
};

using ShownMessages = Messages;

}  // namespace wf::test
