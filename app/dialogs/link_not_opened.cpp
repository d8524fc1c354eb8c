/*
 * Turns a NotOpened record into a MessageDialog of one of two shapes. Blank text gives a plain
 * message with the default OK button; other text goes into a read-only box with Copy and Close
 * below it. install() registers show() with UrlLauncher, and copyBox() finds the box by its object
 * name, so the name set in show() and the one searched for must stay the same.
 */
#include "dialogs/link_not_opened.h"

#include "components/clipboard.h"
#include "components/fixed_colours.h"
#include "components/look/scroll_bar_look.h"
#include "components/text_label.h"
#include "dialogs/message_dialog.h"
#include "util/helpers/helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace wf {

MessageDialog* LinkNotOpened::show(const NotOpened& notOpened, QWidget* parent) {
  const bool share = notOpened.kind == NotOpened::Kind::Share;
  const QString text = notOpened.text.trimmed();
  MessageDialog::Options options;
  options.title = share ? kShareTitle : kLinkTitle;
  if (text.isEmpty()) {
    options.message = share ? kShareMessage : kNoAddress;
    auto* dialog = MessageDialog::show(std::move(options), parent);
    dialog->setObjectName(QStringLiteral("LinkNotOpenedDialog"));
    return dialog;
  }

  // Made without a parent: the MessageDialog constructor moves it into its own body, which then
  // owns it.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(textLabel(share ? kShareMessage : kLinkMessage,
                              {.wrap = true, .plain = true, .name = QStringLiteral("LinkNotOpenedReason")}, content));
  // Selectable and wrapped anywhere, so a long address shows whole within the dialog's width.
  auto* box = new QPlainTextEdit(text, content);
  box->setObjectName(QStringLiteral("LinkNotOpenedText"));
  box->setReadOnly(true);
  // Tab moves on to the buttons instead of staying in the box.
  box->setTabChangesFocus(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: %1; border: 1px solid %2;"
                                    " border-radius: 4px; padding: 4px; }")
                         .arg(fixed::ink().name(), fixed::grey500().name()));
  // Under its own rule the box's bar would draw in the style's own look, with arrows.
  styleScrollBar(box->verticalScrollBar());
  styleScrollBar(box->horizontalScrollBar());
  // Room for the whole text at the dialog's width: the share text takes four lines there.
  const int lines = share ? 5 : 3;
  // With a document margin of 4 this is 8 + 8 + 2 + 4 = 22 px on top of the text lines.
  const int margins = 2 * int(box->document()->documentMargin()) + 2 * 4 + 2 * 1 + 4;  // document, padding, border
  box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + margins);
  column->addWidget(box);

  options.content = content;
  options.okLabel = kCopy;
  // The action runs after the dialog has closed, so it holds its own copy of the text and does not
  // read the box.
  options.onOk = [text] {
    Clipboard::copyToClipboard(text);
    Helpers::showMessage(nullptr, kCopied);
  };
  options.cancelLabel = kClose;
  // Does nothing, but must be set: MessageDialog leaves out the cancel button when onCancel is
  // empty.
  options.onCancel = [] {};
  auto* dialog = MessageDialog::show(std::move(options), parent);
  dialog->setObjectName(QStringLiteral("LinkNotOpenedDialog"));
  box->selectAll();
  return dialog;
}

void LinkNotOpened::install() {
  // No parent is passed on, so MessageDialog::show() falls back to the navigator.
  UrlLauncher::setNotOpenedSink([](const NotOpened& notOpened) { show(notOpened); });
}

QPlainTextEdit* LinkNotOpened::copyBox(const MessageDialog* dialog) {
  return dialog ? dialog->findChild<QPlainTextEdit*>(QStringLiteral("LinkNotOpenedText")) : nullptr;
}

}  // namespace wf
