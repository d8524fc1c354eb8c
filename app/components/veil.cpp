#include "components/veil.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wf {

Veil::Veil(QWidget* window, std::function<void()> onTap) : QWidget(window), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("Veil"));
  setProperty("wfOverlay", true);  // the navigator keeps it above the pages it shows
  setGeometry(window->rect());
  window->installEventFilter(this);
  show();
  raise();
}

bool Veil::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// Tab stays: the page under the veil is out of reach.
bool Veil::focusNextPrevChild(bool) { return true; }

void Veil::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->key() == Qt::Key_Escape && onTap_) onTap_();
}

void Veil::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (onTap_) onTap_();
}

void Veil::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), colour()); }

}  // namespace wf
