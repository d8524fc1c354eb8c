// What the user sees when nothing opened a link, or took a text to share: why, the address (or
// the text) in a box to select and copy, "Copy" and "Close". The app shell makes it the link
// opener's way of telling the user (UrlLauncher::setNotOpenedSink).
#pragma once

#include "util/links/url_launcher.h"

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace wf {

class MessageDialog;

class LinkNotOpened {
 public:
  static inline const QString kLinkTitle = QStringLiteral("The link could not be opened");
  static inline const QString kLinkMessage = QStringLiteral(
      "No browser, mail or phone program on this computer opened it. Copy it from the box below to use it yourself.");
  static inline const QString kNoAddress = QStringLiteral("This link has no address in this edition of the app.");
  static inline const QString kShareTitle = QStringLiteral("Sharing could not start");
  static inline const QString kShareMessage = QStringLiteral(
      "No mail program on this computer opened to share it. Copy the message below and send it yourself.");
  static inline const QString kCopy = QStringLiteral("Copy");
  static inline const QString kClose = QStringLiteral("Close");
  static inline const QString kCopied = QStringLiteral("Copied");

  // Opens the dialog over the root view (or `parent`).
  static MessageDialog* show(const NotOpened& notOpened, QWidget* parent = nullptr);
  // Makes show() the link opener's sink.
  static void install();
  // The box that holds what can be copied, in a dialog that show() made; null when it has none.
  static QPlainTextEdit* copyBox(const MessageDialog* dialog);
};

}  // namespace wf
