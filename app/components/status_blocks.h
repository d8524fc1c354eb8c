// The wait and empty-state blocks.
#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace wf {

// An outlined hourglass over "No records found" (or the caller's text), centred.
class EmptyRecords : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyRecords(const QString& message = "No records found", QWidget* parent = nullptr);
  QString message() const;

 private:
  QLabel* message_;
};

// A spinner over "Loading..." (or the caller's text); without a height it fills what it gets.
class Loading : public QWidget {
  Q_OBJECT
 public:
  explicit Loading(const QString& text = "Loading...", std::optional<int> height = {}, QWidget* parent = nullptr);
  QString text() const;

 private:
  QLabel* text_;
};

}  // namespace wf
