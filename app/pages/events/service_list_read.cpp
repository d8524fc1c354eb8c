#include "pages/events/service_list_read.h"

#include "components/status_switch.h"
#include "util/helpers/helpers.h"

namespace wf {

// The callbacks hold the read and its page by pointer: the request binds them to the page, so
// none runs once the page is gone.
LoadingCallback ServiceListRead::onLoading(Hooks hooks) {
  return [this, hooks = std::move(hooks)](bool loading) {
    loading_ = loading;
    show(hooks);
    if (!loading && hooks.loaded) hooks.loaded();
  };
}

ErrorCallback ServiceListRead::onError(QWidget* page) {
  return [this, page](const QString& text) {
    failure_ = text;
    Helpers::showMessage(page, text);
  };
}

void ServiceListRead::show(const Hooks& hooks) const {
  if (loading_) {
    hooks.status->showLoading();
  } else if (QWidget* rows = hooks.rows()) {
    hooks.status->showContent(rows);
  } else if (failure_) {
    hooks.status->showFailed(*failure_, hooks.readAgain);
  } else {
    hooks.status->showEmpty();
  }
}

}  // namespace wf
