/*
 * Words a failure of background work once for all callers: `reason` digs the text out of an
 * exception, and `report` puts it after the caller's description, then hands the message to the
 * caller's handler or to showMessage.
 */
#include "util/helpers/background_op.h"

#include "util/core/log.h"
#include "util/helpers/helpers.h"

#include <QException>

namespace wf {

void BackgroundOp::report(QObject* shownOn, const BackgroundFailure& failure, const QString& reason) {
  const QString message =
      (failure.text.isEmpty() ? QStringLiteral("The operation failed") : failure.text) + QStringLiteral(": ") + reason;
  // Lives until `report` returns, so FailureReport::active() is true during the handler as well as
  // during showMessage.
  Helpers::FailureReport reporting;
  if (failure.handle) {
    log(message);
    try {
      failure.handle(message, reason);
    } catch (const std::exception& e) {
      // `settle` calls `report` outside its own try block, so this exception would otherwise leave
      // through the watcher's slot.
      log(QStringLiteral("The failure handler failed: ") + QString::fromUtf8(e.what()));
    }
    return;
  }
  Helpers::showMessage(shownOn, message);  // logs it as well
}

QString BackgroundOp::reason(const std::exception& e) {
  if (const auto* wrapped = dynamic_cast<const QUnhandledException*>(&e)) {
    if (wrapped->exception()) {
      try {
        // The stored exception_ptr has no text of its own; rethrowing it is how its what() is
        // reached.
        std::rethrow_exception(wrapped->exception());
      } catch (const std::exception& inner) {
        return QString::fromUtf8(inner.what());
      } catch (...) {
      }
    }
    return QStringLiteral("unknown error");
  }
  return QString::fromUtf8(e.what());
}

}  // namespace wf
