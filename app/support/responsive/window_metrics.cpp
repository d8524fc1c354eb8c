#include "support/responsive/window_metrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace wf {

WindowMetrics& WindowMetrics::instance() {
  static WindowMetrics* metrics = new WindowMetrics;  // kept to the end of the run
  return *metrics;
}

void WindowMetrics::setRoot(QWidget* root) {
  WindowMetrics& m = instance();
  if (m.root_ == root) return;
  if (m.root_) m.root_->removeEventFilter(&m);
  m.root_ = root;
  if (root) root->installEventFilter(&m);
  m.lastBand_ = bandOf(width());
  emit m.sizeChanged(size());
  emit m.bandChanged(m.lastBand_);
}

QWidget* WindowMetrics::root() { return instance().root_; }

QSize WindowMetrics::size() {
  if (QWidget* r = instance().root_) return r->size();
  if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableSize();
  return QSize(1280, 720);
}

WidthBand WindowMetrics::bandOf(double width) {
  if (width >= kDesktopBreakpoint) return WidthBand::Desktop;
  if (width >= kMobileBreakpoint) return WidthBand::Middle;
  return WidthBand::Mobile;
}

bool WindowMetrics::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_ && event->type() == QEvent::Resize) {
    emit sizeChanged(root_->size());
    const WidthBand now = bandOf(root_->width());
    if (now != lastBand_) {
      lastBand_ = now;
      emit bandChanged(now);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace wf
