/*
 * Builds telephone, mail and chat links and sends them, or a text to share, over the platform
 * channels, whose replies arrive in callbacks. `launch` asks whether a link can be opened and
 * opens it after a yes, while `launchUrl` opens it directly. Failed links meet in notLaunched,
 * which logs the link, tells the sink and then calls `done` with false. A failed share tells the
 * sink itself. The sink is process-wide state and should be installed before the first link is
 * opened, or the user hears nothing of a failure.
 */
#include "util/links/url_launcher.h"

#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/links/phone_no_formatter.h"

namespace wf {
namespace {

const QString kChatHost = "https://wa.me/";

// Created on first use, so it exists whichever of setNotOpenedSink and tellNotOpened comes first.
UrlLauncher::NotOpenedSink& notOpenedSink() {
  static UrlLauncher::NotOpenedSink sink;
  return sink;
}

void finish(const UrlLauncher::Done& done, bool opened) {
  if (done) done(opened);
}

void notLaunched(const QString& link, const UrlLauncher::Done& done) {
  log("Could not launch " + link);
  // The user is told before the caller's `done` runs.
  UrlLauncher::tellNotOpened({NotOpened::Kind::Link, UrlLauncher::copyableText(link)});
  finish(done, false);
}

// The order matters: get<bool> is reached only after the call succeeded and the reply proved to be
// a boolean. Any other reply counts as not opened.
bool isTrue(bool ok, const Json& result) { return ok && result.is_boolean() && result.get<bool>(); }

}  // namespace

UrlLauncherAll& UrlLauncher::instance() {
  static UrlLauncherAll launcher;
  return launcher;
}

// Replaces the sink set before; an empty one turns the telling off.
void UrlLauncher::setNotOpenedSink(NotOpenedSink sink) { notOpenedSink() = std::move(sink); }

void UrlLauncher::tellNotOpened(const NotOpened& notOpened) {
  if (notOpenedSink()) notOpenedSink()(notOpened);
}

QString UrlLauncher::copyableText(const QString& link) {
  const QUrl url(link);
  const QString scheme = url.scheme().toLower();
  // The path leaves out the query, so a link from emailUri gives the bare address without
  // "?subject=&body=".
  if (scheme == QLatin1String("tel") || scheme == QLatin1String("mailto")) return url.path();
  return link;
}

QUrl UrlLauncher::phoneUri(const QString& phone) {
  // Built from parts and not parsed from text, so the "#" of a number such as "*123#" stays in the
  // path instead of starting a fragment.
  QUrl uri;
  uri.setScheme("tel");
  uri.setPath(phone);
  return uri;
}

QUrl UrlLauncher::emailUri(const QString& address) { return QUrl("mailto:" + address + "?subject=&body="); }

QUrl UrlLauncher::whatsappUri(const QString& message, const QString& phone) {
  // Phone "0801" and message "Hi all" give a link ending in "+234801?text=Hi%20all".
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
  // The encoded form goes to the launcher, while the callback keeps the text as given, so a
  // failure is logged and shown in the caller's own spelling.
  const QString link = QUrl(text).toString(QUrl::FullyEncoded);
  PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_LAUNCH, Json{{"url", link}},
                           [text, done](bool ok, const Json& result) {
                             if (!isTrue(ok, result)) {
                               notLaunched(text, done);
                               return;
                             }
                             finish(done, true);
                           });
}

void UrlLauncherAll::launch(const QUrl& uri, Done done) {
  // One encoded text serves the question, the opening and the failure message, so what was asked
  // about is exactly what is opened.
  const QString link = uri.toString(QUrl::FullyEncoded);
  PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_CAN_LAUNCH, Json{{"url", link}},
                           [link, done](bool ok, const Json& result) {
                             if (!isTrue(ok, result)) {
                               notLaunched(link, done);
                               return;
                             }
                             // A yes to the question does not settle the outcome; `done` gets true
                             // after this second call also answers true.
                             PlatformChannels::invoke(WF_CHANNEL_URL_LAUNCHER, WF_METHOD_LAUNCH, Json{{"url", link}},
                                                      [link, done](bool ok2, const Json& opened) {
                                                        if (!isTrue(ok2, opened)) {
                                                          notLaunched(link, done);
                                                          return;
                                                        }
                                                        finish(done, true);
                                                      });
                           });
}

void ShareService::share(const QString& text, const QString& subject, std::function<void(bool)> done) {
  PlatformChannels::invoke(WF_CHANNEL_SHARE, WF_METHOD_SHARE, Json{{"text", text}, {"subject", subject}},
                           [text, done](bool ok, const Json& result) {
                             const bool shared = isTrue(ok, result);
                             // The text is passed on whole, not through copyableText, since it is
                             // no link.
                             if (!shared) UrlLauncher::tellNotOpened({NotOpened::Kind::Share, text});
                             if (done) done(shared);
                           });
}

}  // namespace wf
