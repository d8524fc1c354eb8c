#include "components/outlined_text_field.h"

#include "components/fixed_colors.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "util/partners/partner_params.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace wf {
namespace {
const QColor kErrorColor = QColor::fromRgba(0xFFD32F2F);
}

OutlinedTextField::OutlinedTextField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName("OutlinedTextField");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  caption_ = new QLabel(options_.label, this);
  caption_->setObjectName("FieldLabel");
  caption_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(fixed::grey600().name()));
  column->addWidget(caption_);

  frame_ = new QFrame(this);
  frame_->setObjectName("FieldFrame");
  auto* row = new QHBoxLayout(frame_);
  row->setContentsMargins(10, 15, 10, 15);
  row->setSpacing(8);
  if (!options_.prefixIcon.isEmpty())
    row->addWidget(new IconView(options_.prefixIcon, 20,
                                ReadableColour::readable(PartnerParams::instance().primary500(), Qt::white,
                                                         ReadableColour::kLargeText),
                                frame_),
                   0,
                   Qt::AlignTop);

  const bool oneLine = options_.maxLines && *options_.maxLines == 1;
  if (oneLine) {
    line_ = new QLineEdit(options_.initialValue, frame_);
    line_->setFrame(false);
    line_->setPlaceholderText(options_.label);
    switch (options_.keyboardType) {
      case KeyboardType::Number: line_->setInputMethodHints(Qt::ImhDigitsOnly); break;
      case KeyboardType::Phone: line_->setInputMethodHints(Qt::ImhDialableCharactersOnly); break;
      case KeyboardType::Email: line_->setInputMethodHints(Qt::ImhEmailCharactersOnly); break;
      default: break;
    }
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& t) {
      restyle();
      if (options_.onChanged) options_.onChanged(t);
    });
    line_->installEventFilter(this);
    row->addWidget(line_, 1);
  } else {
    plain_ = new QPlainTextEdit(options_.initialValue, frame_);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setPlaceholderText(options_.label);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain_->setVerticalScrollBarPolicy(options_.maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->document()->setDocumentMargin(0);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      grow();
      restyle();
      if (options_.onChanged) options_.onChanged(plain_->toPlainText());
    });
    plain_->installEventFilter(this);
    row->addWidget(plain_, 1);
  }
  column->addWidget(frame_);

  error_ = new QLabel(this);
  error_->setObjectName("FieldError");
  error_->setWordWrap(true);
  error_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(kErrorColor.name()));
  error_->hide();
  column->addWidget(error_);
  restyle();
  if (plain_) grow();
}

QWidget* OutlinedTextField::editor() const { return line_ ? static_cast<QWidget*>(line_) : plain_; }

QString OutlinedTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void OutlinedTextField::setText(const QString& text) {
  if (line_) line_->setText(text);
  else plain_->setPlainText(text);
}

QString OutlinedTextField::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

bool OutlinedTextField::validate() {
  std::optional<QString> message;
  if (options_.validator) message = options_.validator(text());
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
  restyle();
  return !message.has_value();
}

void OutlinedTextField::save() {
  if (options_.onSaved) options_.onSaved(text());
}

bool OutlinedTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    focused_ = event->type() == QEvent::FocusIn;
    restyle();
  }
  // After the editor's own resize has laid its text out again at the new width.
  if (watched == plain_ && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(this, [this] { grow(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void OutlinedTextField::restyle() {
  const bool hasError = !error_->isHidden();
  const QColor border = hasError ? kErrorColor : focused_ ? PartnerParams::instance().primary500() : fixed::grey400();
  frame_->setStyleSheet(QString("#FieldFrame { border: %1px solid %2; border-radius: 4px; background: white; }"
                                " QLineEdit, QPlainTextEdit { background: transparent; font-size: 14px; }")
                            .arg(focused_ ? 2 : 1)
                            .arg(border.name()));
  // The label stands above the box once the field has focus or text; else it is the hint.
  caption_->setVisible(!options_.label.isEmpty() && (focused_ || !text().isEmpty()));
}

void OutlinedTextField::grow() {
  if (!plain_) return;
  const int lineHeight = plain_->fontMetrics().lineSpacing();
  int lines = int(plain_->document()->size().height());  // in lines for a plain-text layout
  lines = std::max(options_.minLines.value_or(1), lines);
  if (options_.maxLines) lines = std::min(lines, *options_.maxLines);
  plain_->setFixedHeight(lines * lineHeight + 4);
}

bool Form::validate(QWidget* form) {
  bool ok = true;
  for (auto* field : form->findChildren<OutlinedTextField*>()) ok = field->validate() && ok;
  return ok;
}

void Form::save(QWidget* form) {
  for (auto* field : form->findChildren<OutlinedTextField*>()) field->save();
}

}  // namespace wf
