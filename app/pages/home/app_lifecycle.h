// The application's life cycle as the host window shows it: active ("resumed"), in the
// background ("inactive" while another window has the focus, "hidden" and "paused" when
// minimised) and closing ("detached"). Every state but hidden and inactive is stored in the
// preference "app_state".
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace wf {

class AppLifecycleObserver : public QObject {
  Q_OBJECT
 public:
  // The states a window event stands for, in the order they happen ("hidden", then "paused").
  static QStringList statesFor(const QEvent* event, const QWidget* window);
  // Whether a state is stored.
  static bool isStored(const QString& state) { return state != "hidden" && state != "inactive"; }

  explicit AppLifecycleObserver(QWidget* window, QObject* parent = nullptr);
  ~AppLifecycleObserver() override;
  QWidget* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void record(const QString& state);
  QPointer<QWidget> window_;
  QString last_;
};

}  // namespace wf
