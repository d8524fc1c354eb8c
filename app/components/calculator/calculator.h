// The on-screen calculator: a one-line display over five rows of four keys. It keeps nothing
// when closed and takes no keyboard input.
//
//   Calculator::openSheet(this);  // the exam page: a sheet of 80 % of the window's height
#pragma once

#include "support/calculator/calculator_state.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace wf {

class ModalBottomSheet;

class Calculator : public QWidget {
  Q_OBJECT
 public:
  explicit Calculator(QWidget* parent = nullptr);

  // Opens a new calculator in a bottom sheet over `host`'s window; the sheet's closed() signal
  // tells when it is gone.
  static ModalBottomSheet* openSheet(QWidget* host);

  QString expression() const { return state_.expression(); }
  QLabel* display() const { return display_; }
  // The key with this label ("" is the blank key), or nullptr.
  QPushButton* key(const QString& label) const;

  // The keys, row by row.
  static const std::vector<std::vector<QString>>& keyRows();

 private:
  void onButtonClick(const QString& label);
  QPushButton* makeKey(const QString& label);

  CalculatorState state_;
  QLabel* display_;
  std::vector<QPushButton*> keys_;
};

}  // namespace wf
