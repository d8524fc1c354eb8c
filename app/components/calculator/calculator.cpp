/*
 * Lays out the display and the key grid and passes key presses on. Each key's click hands its
 * label to onButtonClick(), which gives it to the CalculatorState and then shows the state's
 * expression in the display, so the widget does no arithmetic itself. The labels from keyRows()
 * serve as the keys' text, choose their colours and identify them to the state.
 */
#include "components/calculator/calculator.h"

#include "components/fixed_colours.h"
#include "components/modal_bottom_sheet.h"
#include "components/text_label.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf {
namespace {

const QColor kAccentOrange(0xFF, 0x98, 0x00);
const QColor kOperatorKey(0x30, 0x30, 0x30);
const QColor kDigitKey(0x21, 0x21, 0x21);

struct KeyColours {
  QColor text;
  QColor background;  // invalid: no background
};

// The empty label is tested first, as front() must not be called on an empty string. "7" and "."
// get white on the digit colour, while "AC", "<" and "%" fall through to orange on the operator
// colour.
KeyColours coloursOf(const QString& label) {
  if (label.isEmpty()) return {Qt::transparent, QColor()};
  if (label == "=") return {Qt::white, kAccentOrange};
  if (label == "." || label.front().isDigit()) return {Qt::white, kDigitKey};
  return {kAccentOrange, kOperatorKey};
}

}  // namespace

const std::vector<std::vector<QString>>& Calculator::keyRows() {
  static const std::vector<std::vector<QString>> rows = {
      {"AC", "<", "", "/"}, {"7", "8", "9", "x"}, {"4", "5", "6", "-"}, {"1", "2", "3", "+"}, {"%", "0", ".", "="},
  };
  return rows;
}

Calculator::Calculator(QWidget* parent) : QWidget(parent) {
  setObjectName("Calculator");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#Calculator { background: black; }");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(12);

  display_ = textLabel(QString(),
                       {.px = 25,
                        .colour = Qt::white,
                        .align = Qt::AlignRight | Qt::AlignVCenter,
                        .plain = true,
                        .name = "CalculatorDisplay",
                        .box = QStringLiteral("background: %1; border: 2px solid %2; padding: 0 12px;")
                                   .arg(fixed::grey800().name(), fixed::grey500().name())},
                       this);
  display_->setMinimumHeight(64);
  // Without an explicit minimum the label asks for the width of its text, and a long expression
  // would widen the whole calculator.
  display_->setMinimumWidth(1);
  column->addWidget(display_);

  auto* grid = new QGridLayout;
  grid->setSpacing(8);
  const auto& rows = keyRows();
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < int(rows[r].size()); ++c) grid->addWidget(makeKey(rows[r][c]), r, c);
    grid->setRowStretch(r, 1);
  }
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  column->addLayout(grid, 1);
}

QPushButton* Calculator::makeKey(const QString& label) {
  auto* key = new QPushButton(label, this);
  const KeyColours colours = coloursOf(label);
  key->setObjectName("CalculatorKey");
  // Clicking a key leaves the keyboard focus where it was.
  key->setFocusPolicy(Qt::NoFocus);
  key->setMinimumSize(40, 48);
  key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  key->setCursor(Qt::PointingHandCursor);
  const QString background = colours.background.isValid() ? colours.background.name() : "transparent";
  // The text colour is written with its alpha, as a plain name() would turn the blank key's
  // transparent into opaque black.
  key->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px;"
                                    " font-size: 22px; font-weight: 500; }"
                                    "QPushButton:pressed { background: %3; }")
                         .arg(colours.text.name(QColor::HexArgb), background,
                              colours.background.isValid() ? colours.background.lighter(140).name() : "transparent"));
  // The blank key is connected like the others, so the state can also receive an empty label.
  connect(key, &QPushButton::clicked, this, [this, label] { onButtonClick(label); });
  keys_.push_back(key);
  return key;
}

// Compares the buttons' texts, so a key whose text is changed is no longer found under its old
// label.
QPushButton* Calculator::key(const QString& label) const {
  for (QPushButton* k : keys_)
    if (k->text() == label) return k;
  return nullptr;
}

void Calculator::onButtonClick(const QString& label) {
  state_.onButtonClick(label);
  display_->setText(state_.expression());
}

ModalBottomSheet* Calculator::openSheet(QWidget* host) {
  ModalBottomSheet::Options options;
  options.background = Qt::black;
  options.heightFraction = 0.8;
  return ModalBottomSheet::open(host, new Calculator, options);
}

}  // namespace wf
