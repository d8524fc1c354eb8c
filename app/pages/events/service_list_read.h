// One list read from the web service and shown through the page's StatusSwitch, as the
// challenge list and the leader board read theirs: the wait while it runs, then the rows of the
// last reply that had any, else the failure in the request layer's words with "Try again" (also
// told in a message), else "No records found".
#pragma once

#include "util/network/network_request.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace wf {

class StatusSwitch;

class ServiceListRead {
 public:
  struct Hooks {
    StatusSwitch* status = nullptr;
    std::function<QWidget*()> rows;   // the rows of what the page keeps; null when it has none
    std::function<void()> readAgain;  // "Try again"
    std::function<void()> loaded;     // as each read ends
  };

  bool loading() const { return loading_; }
  // Why the last read failed, in the words shown; none once a read starts.
  const std::optional<QString>& failure() const { return failure_; }

  // Reads `url` for `page`, whose member this is; `onSuccess` keeps what the reply gave.
  template <class T>
  void get(QWidget* page, const QString& url, SuccessCallback<T> onSuccess, Hooks hooks) {
    failure_.reset();
    NetworkRequest::get<T>(page, url, std::move(onSuccess), onLoading(std::move(hooks)), onError(page));
  }

 private:
  LoadingCallback onLoading(Hooks hooks);
  ErrorCallback onError(QWidget* page);
  void show(const Hooks& hooks) const;

  bool loading_ = false;
  std::optional<QString> failure_;
};

}  // namespace wf
