#include "pages/home/app_lifecycle.h"

#include "support/prefs/prefs_handler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>

namespace wf {

QStringList AppLifecycleObserver::statesFor(const QEvent* event, const QWidget* window) {
  switch (event->type()) {
    case QEvent::WindowActivate: return {"resumed"};
    case QEvent::WindowDeactivate: return {"inactive"};
    case QEvent::WindowStateChange: {
      const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
      const bool was = change->oldState() & Qt::WindowMinimized;
      const bool now = window && (window->windowState() & Qt::WindowMinimized);
      if (now && !was) return {"hidden", "paused"};
      if (was && !now) return {"resumed"};
      return {};
    }
    case QEvent::Close: return {"detached"};
    default: return {};
  }
}

AppLifecycleObserver::AppLifecycleObserver(QWidget* window, QObject* parent) : QObject(parent), window_(window) {
  if (window_) window_->installEventFilter(this);
  // A run that ends without a close event (the app quitting) detaches all the same.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { record("detached"); });
}

AppLifecycleObserver::~AppLifecycleObserver() {
  if (window_) window_->removeEventFilter(this);
}

bool AppLifecycleObserver::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    for (const QString& state : statesFor(event, window_)) record(state);
  }
  return QObject::eventFilter(watched, event);
}

void AppLifecycleObserver::record(const QString& state) {
  if (state == last_) return;
  last_ = state;
  // The preference file is written at once, so "detached" is in it before the window goes.
  if (isStored(state)) PrefsHandler::setAppState(state);
}

}  // namespace wf
