// The app's one way out to the system: web, telephone, mail and chat links through the URL
// launcher, and sharing. A link that cannot be opened is logged ("Could not launch " and the
// link) and told to the user through the sink the app shell installs, with the address to copy;
// the caller only learns the outcome. Widget-free: the rich-text view and every screen call it.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace wf {

class UrlLauncherAll;

// What nothing opened: a link (its address), or a text handed to the share service.
struct NotOpened {
  enum class Kind { Link, Share };
  Kind kind = Kind::Link;
  QString text;  // what the user can copy: the address (UrlLauncher::copyableText) or the text to share
};

class UrlLauncher {
 public:
  using Done = std::function<void(bool opened)>;
  using NotOpenedSink = std::function<void(const NotOpened& notOpened)>;
  virtual ~UrlLauncher() = default;
  static UrlLauncherAll& instance();

  // How the user is told that nothing opened (the shell shows the address to copy); without a
  // sink it is only logged.
  static void setNotOpenedSink(NotOpenedSink sink);
  static void tellNotOpened(const NotOpened& notOpened);

  // Asks whether the link can be opened, then opens it.
  virtual void launch(const QUrl& uri, Done done = {}) = 0;

  void makePhoneCall(const QString& phone, Done done = {});
  // mailto:<address>?subject=&body=
  void launchEmailMessage(const QString& address, Done done = {});
  // A click-to-chat link to the number in international form, prefilled with the message.
  void launchWhatsapp(const QString& message, const QString& phone, Done done = {});

  // What the user can copy of a link that did not open: the number of a "tel" link, the address
  // of a "mailto" link, any other link whole.
  static QString copyableText(const QString& link);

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

// Sharing a text (on the desktop, a new e-mail with the text as its body). When nothing takes
// it, the user is told, with the text to copy.
class ShareService {
 public:
  static void share(const QString& text, const QString& subject, std::function<void(bool shared)> done = {});
};

}  // namespace wf
