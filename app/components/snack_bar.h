// The one transient message bar at the bottom of the root view. A new message replaces the one
// on show. Logging the message is the caller's (Helpers logs every message).
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace wf {

class SnackBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStandardMs = 4000;
  static constexpr int kFloatingMs = 1000;

  // Shows text over `host`'s window's root (the root navigator when there is one).
  static void show(QWidget* host, const QString& text, bool floating = false);
  // The bar currently shown, or nullptr.
  static SnackBar* current();

  QString text() const;
  bool isFloating() const { return floating_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SnackBar(QWidget* host, const QString& text, bool floating);
  void place();
  QLabel* label_;
  bool floating_;
  QTimer* timer_;
};

}  // namespace wf
