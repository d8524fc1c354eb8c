/*
 * Tells whether a link can be opened, and opens it. Both methods apply canLaunch, so a link the
 * query refuses is not handed to the desktop either.
 */
#include "url_launcher_plugin.h"
#include "url_launcher_internal.h"
#include "plugin_support.h"

#include <QDesktopServices>

namespace url_launcher {
bool canLaunch(const QUrl& url) {
  static const QStringList schemes{"http", "https", "mailto", "tel", "sms"};
  // Web links need a host and the others a path, except that a bare "mailto:" passes. So "tel:" is
  // refused and "tel:123" accepted.
  return url.isValid() && schemes.contains(url.scheme().toLower()) &&
         (url.scheme().startsWith("http") ? !url.host().isEmpty() : !url.path().isEmpty() || url.scheme() == "mailto");
}
}  // namespace url_launcher

namespace {
void handle(const char* method, const char* args, EngineMethodReplyRef reply, void*) {
  const QUrl url(QString::fromStdString(plugin::textArgument(plugin::parseArguments(args), "url")));
  const std::string m = method;
  if (m == WF_METHOD_CAN_LAUNCH) {
    plugin::reply(reply, url_launcher::canLaunch(url));
  } else if (m == WF_METHOD_LAUNCH) {
    plugin::reply(reply, url_launcher::canLaunch(url) && QDesktopServices::openUrl(url));
  } else {
    EngineMethodReplyError(reply, "Unknown method");
  }
}
}  // namespace

extern "C" void UrlLauncherPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_URL_LAUNCHER, handle, nullptr);
}
