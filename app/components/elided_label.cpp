/*
 * Keeps the whole text in full_ and shows as much of it as fits, cutting it anew whenever the text
 * or the size changes.
 */
#include "components/elided_label.h"

namespace wf {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
  elide();
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  elide();
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const int w = width() > 0 ? contentsRect().width() : fontMetrics().horizontalAdvance(full_);
  setText(fontMetrics().elidedText(full_, Qt::ElideRight, w));
  // The tooltip holds the whole text only while the label shows it cut.
  setToolTip(text() == full_ ? QString() : full_);
}

}  // namespace wf
