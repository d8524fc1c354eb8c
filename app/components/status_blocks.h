// The wait, empty-state and failed-read blocks.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace wf {

// The icons of the empty and failed blocks take the shade of the edition's colour that reads on
// `background`, the fill they lie on; an invalid colour stands for the page's light grey (which
// also covers white).

// An outlined hourglass over "No records found" (or the caller's text), centred.
class EmptyRecords : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyRecords(const QString& message = "No records found", QWidget* parent = nullptr,
                        const QColor& background = {});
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

// A read that failed: the reason in plain words over "Try again", which reads again. Without
// a retry there is no button (a page whose content cannot be read again says so itself).
class FailedRead : public QWidget {
  Q_OBJECT
 public:
  explicit FailedRead(const QString& message, std::function<void()> retry = {}, QWidget* parent = nullptr,
                      const QColor& background = {});
  QString message() const;
  // Null without a retry.
  QAbstractButton* tryAgainButton() const { return tryAgain_; }

 private:
  QLabel* message_;
  QAbstractButton* tryAgain_ = nullptr;
};

}  // namespace wf
