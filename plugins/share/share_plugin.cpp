/*
 * Turns a share request into a mailto link and asks the desktop to open it. The reply says whether
 * the desktop took the link, not whether a mail was sent.
 */
#include "share_plugin.h"
#include "share_internal.h"
#include "plugin_support.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace share {
QUrl mailUrl(const QString& text, const QString& subject) {
  QUrl url("mailto:");
  QUrlQuery query;
  // Encoding first keeps the text's own separators from splitting the query: "a&b" goes in as
  // "a%26b". An empty subject adds no item, while the body is added even when empty.
  if (!subject.isEmpty()) query.addQueryItem("subject", QString::fromUtf8(QUrl::toPercentEncoding(subject)));
  query.addQueryItem("body", QString::fromUtf8(QUrl::toPercentEncoding(text)));
  url.setQuery(query);
  return url;
}
}  // namespace share

namespace {
void handle(const char* method, const char* args, EngineMethodReplyRef reply, void*) {
  if (std::string(method) != WF_METHOD_SHARE) {
    EngineMethodReplyError(reply, "Unknown method");
    return;
  }
  auto parsed = plugin::parseArguments(args);
  const QUrl url = share::mailUrl(QString::fromStdString(plugin::textArgument(parsed, "text")),
                                  QString::fromStdString(plugin::textArgument(parsed, "subject")));
  plugin::reply(reply, QDesktopServices::openUrl(url));
}
}  // namespace

extern "C" void SharePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_SHARE, handle, nullptr);
}
