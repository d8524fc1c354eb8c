#include "support/exam_prepare/failure_text.h"

#include <QException>

namespace wf {

QString failureText(const std::exception& e) {
  // Exceptions other than QException cross the thread pool wrapped; show the original's text.
  if (const auto* wrapped = dynamic_cast<const QUnhandledException*>(&e)) {
    if (wrapped->exception()) {
      try {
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
