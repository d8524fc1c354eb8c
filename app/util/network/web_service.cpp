/*
 * Builds request addresses from a configurable base and decides which addresses may be contacted.
 * The base is read from the environment on each call, and is not passed through isAllowedAddress
 * here, so that check is a separate step for the caller.
 */
#include "util/network/web_service.h"

#include "util/network/network_module.h"

#include <QUrl>

namespace wf {

QString WebService::baseUrl() {
  QString base = qEnvironmentVariable(kBaseUrlVariable).trimmed();
  // A variable holding only blanks counts as unset, since it was trimmed first.
  if (base.isEmpty()) base = kDefaultBaseUrl;
  while (base.endsWith('/')) base.chop(1);
  return base;
}

QString WebService::url(const QString& path) { return baseUrl() + path; }

// Writes whyNot only on refusal; on success the caller's string keeps its old content.
bool WebService::isAllowedAddress(const QString& text, QString* whyNot) {
  const QUrl url(text, QUrl::StrictMode);
  auto refuse = [whyNot](const QString& reason) {
    if (whyNot) *whyNot = reason;
    return false;
  };
  if (!url.isValid() || url.host().isEmpty()) return refuse(QStringLiteral("the address is not a valid URL"));
  const QString scheme = url.scheme().toLower();
  if (scheme == "https") return true;
  if (scheme == "http") {
    const QString host = url.host();
    // Settled by name before the network module is needed, so localhost passes even when that
    // module cannot be loaded.
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    QString noModule;
    const NetworkModuleApi* network = NetworkModule::api(&noModule);
    if (!network) return refuse(noModule);
    if (network->isLoopbackAddress(host)) return true;
    return refuse(QStringLiteral("plain http is only allowed to this machine"));
  }
  return refuse(QStringLiteral("the address must use https"));
}

}  // namespace wf
