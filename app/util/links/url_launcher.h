// The app's one way out to the system: web, telephone, mail and chat links through the URL
// launcher, and sharing. A link that cannot be opened is only logged, "Could not launch " and
// the link; nothing reaches the user or the caller.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace wf {

class UrlLauncherAll;

class UrlLauncher {
 public:
  using Done = std::function<void(bool opened)>;
  virtual ~UrlLauncher() = default;
  static UrlLauncherAll& instance();

  // Asks whether the link can be opened, then opens it.
  virtual void launch(const QUrl& uri, Done done = {}) = 0;

  void makePhoneCall(const QString& phone, Done done = {});
  // mailto:<address>?subject=&body=
  void launchEmailMessage(const QString& address, Done done = {});
  // A click-to-chat link to the number in international form, prefilled with the message.
  void launchWhatsapp(const QString& message, const QString& phone, Done done = {});

  static QUrl phoneUri(const QString& phone);
  static QUrl emailUri(const QString& address);
  static QUrl whatsappUri(const QString& message, const QString& phone);
};

class UrlLauncherAll : public UrlLauncher {
 public:
  // Opens the text as a link without asking first.
  void launchUrl(const QString& text, Done done = {});
  void launch(const QUrl& uri, Done done = {}) override;
};

// Sharing a text (on the desktop, a new e-mail with the text as its body).
class ShareService {
 public:
  static void share(const QString& text, const QString& subject, std::function<void(bool shared)> done = {});
};

}  // namespace wf
