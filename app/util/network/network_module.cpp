/*
 * Fetches the network module's table of functions on demand, or loads it ahead of time in small
 * steps, where one shared work item passes from one zero-delay timer to the next until its list of
 * libraries is empty.
 */
#include "util/network/network_module.h"

#include "util/core/app_module.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace wf {

const NetworkModuleApi* NetworkModule::api(QString* error) {
  QString why;
  const auto entry = appModule<kNetworkModuleFile>().resolve<NetworkModuleEntry>(kNetworkModuleSymbol, &why);
  // A failed resolve and an entry point that returns null both end as a null table.
  const NetworkModuleApi* api = entry ? entry() : nullptr;
  if (!api && error) *error = "the network module could not be loaded: " + why;
  return api;
}

namespace {

struct Preparing {
  QPointer<QObject> context;
  QStringList libraries;
  std::function<void()> then;
};

// One library a turn; the module and `then` on the last.
void prepareStep(const std::shared_ptr<Preparing>& work) {
  if (!work->context) return;
  if (!work->libraries.isEmpty()) {
    LibraryOnFirstUse::loadOne(work->libraries.takeFirst());
    // The lambda's reference keeps the work alive between turns; with the context as receiver, the
    // timer never fires once that is gone.
    QTimer::singleShot(0, work->context, [work] { prepareStep(work); });
    return;
  }
  (void)NetworkModule::api(nullptr);  // a module that cannot be loaded is told by its first use
  if (work->then) work->then();
}

}  // namespace

void NetworkModule::prepare(QObject* context, std::function<void()> then) {
  auto work = std::make_shared<Preparing>(
      Preparing{context, appModule<kNetworkModuleFile>().pendingLibraries(), std::move(then)});
  QTimer::singleShot(0, context, [work] { prepareStep(work); });
}

void NetworkModule::setPath(const QString& path) { appModule<kNetworkModuleFile>().setPath(path); }

}  // namespace wf
