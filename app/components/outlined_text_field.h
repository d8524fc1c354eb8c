// An outlined text field: grey border when idle, the edition's primary 500 when focused, an
// optional prefix glyph, a validator run when its form is validated and an action when saved.
//
// With maxLines 1 it is a one-line editor: no tab or line break can enter its text (pasted ones
// become blanks), Tab and Shift+Tab move the focus, and Enter runs onSubmitted or, without one,
// moves the focus on as Tab does. Otherwise it is multi-line: Enter breaks the line and Tab still
// moves the focus; it is maxLines high (minLines to maxLines when both are given), and without
// maxLines it wraps and grows with its text.
//
// A press anywhere on the field (its box, icon and padding, the label above it) gives the editor
// the focus, as a desktop text box does; a press on the text itself places the cursor there.
//
// The field never changes its own height as it gains the focus or text: the room of the label
// above the box is kept while the label is not shown, and so is the room of an error message
// once one has been shown. An error clears as soon as the text passes the validator again.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace wf {

struct TextPair;

class OutlinedTextField : public QWidget {
  Q_OBJECT
 public:
  enum class KeyboardType { Default, Text, Multiline, Number, Phone, Email };
  using Validator = std::function<std::optional<QString>(const QString& text)>;
  struct Options {
    QString label{};
    QString initialValue{};
    Validator validator{};
    std::function<void(const QString&)> onSaved{};
    std::function<void(const QString&)> onChanged{};
    KeyboardType keyboardType = KeyboardType::Default;
    QString prefixIcon{};           // a Material glyph name
    std::optional<int> maxLines{};  // none: no limit
    std::optional<int> minLines{};  // a multi-line field's least height in lines; none: maxLines, else 1
    std::function<void(const QString&)> onSubmitted{};  // Enter in a one-line field
    // The floating label against what the field stands on; none: the grey that reads on white
    // and on the page.
    const TextPair* captionPair = nullptr;
  };

  explicit OutlinedTextField(Options options, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  QString label() const { return options_.label; }
  bool isMultiLine() const { return plain_ != nullptr; }
  // Runs the validator and shows its message under the field; true when valid.
  bool validate();
  void save();
  QString errorText() const;
  QWidget* editor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void restyle();
  void grow();
  void textEdited();
  void submitted();
  int textIndent() const;
  Options options_;
  QLabel* caption_;
  QWidget* captionRow_;
  QFrame* frame_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QLabel* error_;
  bool focused_ = false;
};

// A form is any widget: these run over every OutlinedTextField inside it.
class Form {
 public:
  static bool validate(QWidget* form);  // every field is validated, also after a failure
  static void save(QWidget* form);
};

}  // namespace wf
