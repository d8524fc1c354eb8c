#include "components/clamped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace wf {

ClampedText::ClampedText(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text.simplified()), maxLines_(std::max(1, maxLines)), colour_(Qt::black) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  QSizePolicy p = sizePolicy();
  p.setHeightForWidth(true);
  setSizePolicy(p);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

ClampedText::ClampedText(const QString& text, int maxLines, const QColor& colour, QWidget* parent)
    : ClampedText(text, maxLines, parent) {
  colour_ = colour;
}

void ClampedText::forget() { lines_.clear(); }

void ClampedText::setText(const QString& text) {
  text_ = text.simplified();
  forget();
  updateGeometry();
  update();
}

void ClampedText::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void ClampedText::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

QStringList ClampedText::lines(int width) const {
  if (const auto known = lines_.constFind(width); known != lines_.cend()) return *known;
  QStringList out;
  if (text_.isEmpty() || width <= 0) return out;
  const QFontMetrics fm(font());
  QTextLayout layout(text_, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (out.size() == maxLines_ - 1) {
      // The last allowed line takes the rest of the text, cut to fit.
      out << fm.elidedText(text_.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    out << text_.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  if (lines_.size() >= 16) lines_.clear();
  lines_.insert(width, out);
  return out;
}

int ClampedText::heightForWidth(int width) const {
  const int n = int(lines(width).size());
  return n == 0 ? 0 : n * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
  const QFontMetrics fm(font());
  const int w = std::min(fm.horizontalAdvance(text_), 300);
  return {w, heightForWidth(std::max(w, 1))};
}

QSize ClampedText::minimumSizeHint() const { return {20, text_.isEmpty() ? 0 : QFontMetrics(font()).lineSpacing()}; }

void ClampedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(colour_);
  painter.setFont(font());
  const QFontMetrics fm(font());
  int y = 0;
  for (const QString& line : lines(width())) {
    painter.drawText(QRect(0, y, width(), fm.lineSpacing()), int(alignment_ | Qt::AlignVCenter), line);
    y += fm.lineSpacing();
  }
}

void ClampedText::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) forget();
  if (event->type() == QEvent::FontChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace wf
