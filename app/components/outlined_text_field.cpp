#include "components/outlined_text_field.h"

#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/look/scroll_bar_look.h"
#include "components/readable_colour.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QValidator>
#include <QVBoxLayout>

namespace wf {
namespace {
const QColor kErrorColour = fixed::red700();

// The hint (the label while the field is empty and unfocused) in the grey that reads on the
// field's white, not the toolkit's half-transparent text colour.
void giveReadableHint(QWidget* editor) {
  QPalette p = editor->palette();
  p.setColor(QPalette::PlaceholderText, pairs::kGreyOnPage.textColour());
  editor->setPalette(p);
}
}  // namespace

// A one-line field's text: every tab and line break that a paste or an input method brings in
// becomes a blank, so the text stays one line wherever it is stored or sent.
class OutlinedFieldOneLine : public QValidator {
 public:
  using QValidator::QValidator;
  static QString flatten(QString text) {
    for (QChar& c : text)
      if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == QChar(0x85) ||
          c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        c = ' ';
    return text;
  }
  State validate(QString& input, int&) const override {
    input = flatten(input);
    return Acceptable;
  }
};

OutlinedTextField::OutlinedTextField(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName("OutlinedTextField");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  caption_ = new ElidedLabel(options_.label, this);  // a long label ends in "…" in a narrow field
  caption_->setObjectName("FieldLabel");
  const TextPair& captionPair = options_.captionPair ? *options_.captionPair : pairs::kGreyOnPage;
  applyTextStyle(caption_, {.px = 12, .pair = &captionPair});
  if (!options_.label.isEmpty()) {
    // The label's room stays while it is hidden, so the field does not grow when it shows.
    QSizePolicy keep = caption_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    caption_->setSizePolicy(keep);
  }
  column->addWidget(caption_);

  frame_ = new QFrame(this);
  frame_->setObjectName("FieldFrame");
  frame_->setCursor(Qt::IBeamCursor);  // the whole box takes a press, not only the text line
  auto* row = new QHBoxLayout(frame_);
  row->setContentsMargins(10, 15, 10, 15);
  row->setSpacing(8);
  if (!options_.prefixIcon.isEmpty())
    row->addWidget(new IconView(options_.prefixIcon, 20,
                                ReadableColour::readable(PartnerParams::instance().primary500(), Qt::white,
                                                         ReadableColour::kLargeText),
                                frame_),
                   0, Qt::AlignTop);

  const bool oneLine = options_.maxLines && *options_.maxLines == 1;
  if (oneLine) {
    line_ = new QLineEdit(OutlinedFieldOneLine::flatten(options_.initialValue), frame_);
    line_->setValidator(new OutlinedFieldOneLine(line_));
    line_->setFrame(false);
    line_->setPlaceholderText(options_.label);
    giveReadableHint(line_);
    switch (options_.keyboardType) {
      case KeyboardType::Number: line_->setInputMethodHints(Qt::ImhDigitsOnly); break;
      case KeyboardType::Phone: line_->setInputMethodHints(Qt::ImhDialableCharactersOnly); break;
      case KeyboardType::Email: line_->setInputMethodHints(Qt::ImhEmailCharactersOnly); break;
      default: break;
    }
    connect(line_, &QLineEdit::textChanged, this, [this] { textEdited(); });
    line_->installEventFilter(this);
    row->addWidget(line_, 1);
  } else {
    plain_ = new QPlainTextEdit(options_.initialValue, frame_);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setPlaceholderText(options_.label);
    giveReadableHint(plain_);
    plain_->setTabChangesFocus(true);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain_->setVerticalScrollBarPolicy(options_.maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar a long text brings up takes the one look; the field's focus stays its border.
    styleScrollBar(plain_->verticalScrollBar());
    plain_->document()->setDocumentMargin(0);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      grow();
      textEdited();
    });
    plain_->installEventFilter(this);
    row->addWidget(plain_, 1);
  }
  column->addWidget(frame_);
  // The floating label starts where the hint does.
  caption_->setContentsMargins(textIndent(), 0, 0, 0);

  error_ = textLabel(QString(), {.px = 12, .colour = kErrorColour, .wrap = true, .name = "FieldError"}, this);
  error_->hide();
  column->addWidget(error_);
  restyle();
  if (plain_) grow();
}

int OutlinedTextField::textIndent() const {
  constexpr int kBorder = 1, kSide = 10, kIcon = 20, kGap = 8;
  constexpr int kLineEditMargin = 2;  // QLineEdit's own space before its text
  return kBorder + kSide + (options_.prefixIcon.isEmpty() ? 0 : kIcon + kGap) + (line_ ? kLineEditMargin : 0);
}

QWidget* OutlinedTextField::editor() const { return line_ ? static_cast<QWidget*>(line_) : plain_; }

QString OutlinedTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void OutlinedTextField::setText(const QString& text) {
  if (line_) line_->setText(OutlinedFieldOneLine::flatten(text));
  else plain_->setPlainText(text);
}

QString OutlinedTextField::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

bool OutlinedTextField::validate() {
  std::optional<QString> message;
  if (options_.validator) message = options_.validator(text());
  if (message) {
    error_->setText(*message);
    // Once shown, the message's room stays: the field does not shrink under the pointer as the
    // error clears while the candidate types.
    QSizePolicy keep = error_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    error_->setSizePolicy(keep);
  }
  error_->setVisible(message.has_value());
  restyle();
  return !message.has_value();
}

void OutlinedTextField::textEdited() {
  // A shown error goes as soon as the text passes the field's own check.
  if (!error_->isHidden() && (!options_.validator || !options_.validator(text()))) error_->hide();
  restyle();
  if (options_.onChanged) options_.onChanged(text());
}

void OutlinedTextField::submitted() {
  if (options_.onSubmitted) {
    options_.onSubmitted(text());
    return;
  }
  // On to the next control, exactly as Tab goes.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(line_, &tab);
}

void OutlinedTextField::save() {
  if (options_.onSaved) options_.onSaved(text());
}

bool OutlinedTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == line_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      submitted();  // may close the page: nothing of this field is used after it
      return true;
    }
  }
  if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    focused_ = event->type() == QEvent::FocusIn;
    restyle();
  }
  // After the editor's own resize has laid its text out again at the new width, or its style
  // sheet's font has reached it.
  if (watched == plain_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
    QMetaObject::invokeMethod(
        this, [this] { grow(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void OutlinedTextField::mousePressEvent(QMouseEvent* event) {
  // The box, the icon, the padding and the labels take no press themselves: it comes here.
  if (event->button() == Qt::LeftButton) {
    editor()->setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void OutlinedTextField::restyle() {
  const bool hasError = !error_->isHidden();
  const QColor border = hasError ? kErrorColour : focused_ ? PartnerParams::instance().primary500() : fixed::grey400();
  const int width = focused_ ? 2 : 1;
  const QString sheet = QString(
                            "#FieldFrame { border: %1px solid %2; border-radius: 4px; background: white; }"
                            " QLineEdit, QPlainTextEdit { background: transparent; font-size: 14px; }")
                            .arg(width)
                            .arg(border.name());
  if (frame_->styleSheet() != sheet) {
    frame_->setStyleSheet(sheet);
    // The wider focused border takes its pixel from the margin: the text and the box stay put.
    frame_->layout()->setContentsMargins(11 - width, 16 - width, 11 - width, 16 - width);
  }
  // The label stands above the box once the field has focus or text; else it is the hint.
  const bool floating = !options_.label.isEmpty() && (focused_ || !text().isEmpty());
  caption_->setVisible(floating);
  const QString hint = floating ? QString() : options_.label;
  if (line_ && line_->placeholderText() != hint) line_->setPlaceholderText(hint);
  if (plain_ && plain_->placeholderText() != hint) plain_->setPlaceholderText(hint);
}

void OutlinedTextField::grow() {
  if (!plain_) return;
  plain_->ensurePolished();  // the line height of the style sheet's font
  const int lineHeight = plain_->fontMetrics().lineSpacing();
  int lines = int(plain_->document()->size().height());  // in lines for a plain-text layout
  // maxLines alone fixes the height at that many lines; minLines lets it grow up to maxLines.
  lines = std::max(options_.minLines.value_or(options_.maxLines.value_or(1)), lines);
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
