/*
 * Builds a body and a button row, and sends both buttons and reject() through finishWith(). A
 * button passes true or false with the caller's action, a dismissal passes no value and no action.
 * finishWith() accepts the first of these, closes the dialog, emits closedWithValue and runs the
 * action last. ConfirmDialog adds only preset options.
 */
#include "dialogs/message_dialog.h"

#include "components/brand_buttons.h"
#include "components/text_label.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

// The base class is initialised before options_, so the title is copied out before the options are
// moved from.
MessageDialog::MessageDialog(Options options, QWidget* parent)
    : DialogFrame({.name = "MessageDialog",
                   .title = options.title,
                   .titleWeight = QFont::Medium,
                   .background = PartnerParams::instance().primary50(),
                   .margins = {24, 20, 24, 16}},
                  parent),
      options_(std::move(options)) {
  setAttribute(Qt::WA_DeleteOnClose);
  QVBoxLayout* column = this->column();

  auto* body = new QWidget(this);
  body->setObjectName("DialogBody");
  // 400 for the content plus the 6 px margin on each side.
  body->setMaximumWidth(400 + 12);
  auto* bodyBox = new QVBoxLayout(body);
  bodyBox->setContentsMargins(6, 6, 6, 6);
  // Content wins over a message given with it, and message_ then stays null.
  if (options_.content) {
    options_.content->setParent(body);
    options_.content->setMaximumWidth(400);
    bodyBox->addWidget(options_.content);
  } else {
    message_ = textLabel(options_.message, {.wrap = true, .plain = true, .name = "DialogMessage"}, body);
    message_->setMaximumWidth(400);
    bodyBox->addWidget(message_);
  }
  column->addWidget(body);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // Without a cancel action cancel_ stays null, so callers of cancelButton() must allow for that.
  if (options_.onCancel) {
    const QString label = options_.cancelLabel.isEmpty() ? QString("Cancel") : options_.cancelLabel;
    cancel_ = BrandElevatedButton::accent(
        label, [this] { finishWith(false, options_.onCancel); }, false, {}, this);
    cancel_->setObjectName("CancelButton");
    buttons->addWidget(cancel_);
    buttons->addSpacing(10);
  }
  const QString okLabel = options_.okLabel.isEmpty() ? QString("Ok") : options_.okLabel;
  ok_ = new BrandElevatedButton(
      okLabel, [this] { finishWith(true, options_.onOk); }, this);
  ok_->setObjectName("OkButton");
  buttons->addWidget(ok_);
  column->addLayout(buttons);
}

MessageDialog* MessageDialog::show(Options options, QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new MessageDialog(std::move(options), parent);
  dialog->open();
  return dialog;
}

void MessageDialog::reject() {
  // Holds back dismissals only; the buttons still close the dialog, as they do not pass through
  // here.
  if (!options_.dismissible) return;
  finishWith(std::nullopt, nullptr);
}

// The action may refer into options_, which goes away with the dialog, so it is copied before
// closing. The finished_ flag keeps a second click or a late dismissal from emitting or running
// anything again.
void MessageDialog::finishWith(std::optional<bool> value, const Action& action) {
  if (finished_) return;
  finished_ = true;
  // Close first, so an action that opens a page or another dialog does so from the page beneath.
  Action run = action;
  if (value.has_value()) {
    QDialog::done(*value ? QDialog::Accepted : QDialog::Rejected);
  } else {
    // Qualified, because the override above would come back to finishWith() and stop at finished_
    // with the dialog still open.
    QDialog::reject();
  }
  // Delete-on-close is deferred to the event loop, so the dialog can still emit here.
  emit closedWithValue(value);
  if (run) run();
}

ConfirmDialog::ConfirmDialog(const QString& title, const QString& message, Action onOk, QWidget* parent)
    : MessageDialog(Options{.title = title,
                            .message = message,
                            .content = nullptr,
                            .onOk = std::move(onOk),
                            .okLabel = "Yes",
                            .onCancel = [] {},
                            .cancelLabel = "No",
                            .dismissible = true},
                    parent) {
  setObjectName("ConfirmDialog");
}

// Needed beside MessageDialog::show(), which would make a plain MessageDialog.
ConfirmDialog* ConfirmDialog::show(const QString& title, const QString& message, Action onOk, QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new ConfirmDialog(title, message, std::move(onOk), parent);
  dialog->open();
  return dialog;
}

}  // namespace wf
