// The one transient message bar at the bottom of the root view. A new message replaces the one
// on show. Logging the message is the caller's (Helpers logs every message).
//
// How long a bar stays: a message the caller shows with a context the standard 4 s, one shown
// without a context (floating) 1 s. A failure (a message shown while a Helpers::FailureReport
// lives) stays until it can be read: at least kFailureMinMs, longer for a longer text, unless
// it is dismissed first with its close button or a click on it.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace wf {

class SnackBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStandardMs = 4000;
  static constexpr int kFloatingMs = 1000;
  static constexpr int kFailureMinMs = 4000;
  static constexpr int kFailureMaxMs = 10000;
  // Time to read a character slowly, for failures longer than a line.
  static constexpr int kReadingMsPerChar = 70;

  // Shows text over `host`'s window's root (the root navigator when there is one).
  static void show(QWidget* host, const QString& text, bool floating = false);
  // The bar currently shown, or nullptr.
  static SnackBar* current();
  // How long a bar with this text stays.
  static int durationFor(const QString& text, bool floating, bool failure);

  QString text() const;
  bool isFloating() const { return floating_; }
  bool isFailure() const { return failure_; }
  int durationMs() const { return durationMs_; }
  // The close button of a failure; nullptr on other bars.
  QToolButton* dismissButton() const { return dismiss_; }
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SnackBar(QWidget* host, const QString& text, bool floating, bool failure);
  void place();
  QLabel* label_;
  QToolButton* dismiss_ = nullptr;
  bool floating_;
  bool failure_;
  int durationMs_;
  QTimer* timer_;
};

}  // namespace wf
