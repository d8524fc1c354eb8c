#include "util/links/url_launcher.h"

#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/links/phone_no_formatter.h"

namespace wf {
namespace {

const QString kChatHost = "https://wa.me/";

void finish(const UrlLauncher::Done& done, bool opened) {
  if (done) done(opened);
}

bool isTrue(bool ok, const Json& result) { return ok && result.is_boolean() && result.get<bool>(); }

}  // namespace

UrlLauncherAll& UrlLauncher::instance() {
  static UrlLauncherAll launcher;
  return launcher;
}

QUrl UrlLauncher::phoneUri(const QString& phone) {
  QUrl uri;
  uri.setScheme("tel");
  uri.setPath(phone);
  return uri;
}

QUrl UrlLauncher::emailUri(const QString& address) { return QUrl("mailto:" + address + "?subject=&body="); }

QUrl UrlLauncher::whatsappUri(const QString& message, const QString& phone) {
  const QString number = PhoneNoFormatter(phone).internationalize().phone();
  const QString text = kChatHost + number + "?text=" + message;
  // Encoded as a whole URI: blanks and the like are escaped, the URI's own marks are kept.
  return QUrl::fromEncoded(QUrl::toPercentEncoding(text, "/?=&+:#;,@!$'()*~"), QUrl::StrictMode);
}

void UrlLauncher::makePhoneCall(const QString& phone, Done done) { launch(phoneUri(phone), std::move(done)); }

void UrlLauncher::launchEmailMessage(const QString& address, Done done) { launch(emailUri(address), std::move(done)); }

void UrlLauncher::launchWhatsapp(const QString& message, const QString& phone, Done done) {
  launch(whatsappUri(message, phone), std::move(done));
}

void UrlLauncherAll::launchUrl(const QString& text, Done done) {
  const QString link = QUrl(text).toString(QUrl::FullyEncoded);
  PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_LAUNCH, Json{{"url", link}},
                           [text, done](bool ok, const Json& result) {
                             const bool opened = isTrue(ok, result);
                             if (!opened) log("Could not launch " + text);
                             finish(done, opened);
                           });
}

void UrlLauncherAll::launch(const QUrl& uri, Done done) {
  const QString link = uri.toString(QUrl::FullyEncoded);
  PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_CAN_LAUNCH, Json{{"url", link}},
                           [link, done](bool ok, const Json& result) {
                             if (!isTrue(ok, result)) {
                               log("Could not launch " + link);
                               finish(done, false);
                               return;
                             }
                             PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_LAUNCH, Json{{"url", link}},
                                                      [link, done](bool ok2, const Json& opened) {
                                                        const bool yes = isTrue(ok2, opened);
                                                        if (!yes) log("Could not launch " + link);
                                                        finish(done, yes);
                                                      });
                           });
}

void ShareService::share(const QString& text, const QString& subject, std::function<void(bool)> done) {
  PlatformChannels::invoke(WF_CHANNEL_SHARE, WF_METHOD_SHARE, Json{{"text", text}, {"subject", subject}},
                           [done](bool ok, const Json& result) {
                             if (done) done(isTrue(ok, result));
                           });
}

}  // namespace wf
