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

namespace {

// The lines of `text` at the width, the last allowed one taking the rest cut to fit; `rest` is
// where that last line starts (-1 when the text ends before it).
QStringList layOutLines(const QString& text, const QFont& font, int width, int maxLines, qsizetype* rest) {
  QStringList out;
  *rest = -1;
  const QFontMetrics fm(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (out.size() == maxLines - 1) {
      // The last allowed line takes the rest of the text, cut to fit.
      *rest = line.textStart();
      out << fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    out << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return out;
}

// A long text is laid out from its start only, this much first and twice as much each time
// that is not enough.
constexpr qsizetype kFirstPiece = 512;

}  // namespace

QStringList ClampedText::lines(int width) const {
  if (const auto known = lines_.constFind(width); known != lines_.cend()) return *known;
  QStringList out;
  if (text_.isEmpty() || width <= 0) return out;
  const QFontMetrics fm(font());
  // The lines show a few lines' worth of a text that may be millions of characters long: only
  // its start is laid out. The start is enough when the lines are all used with the last one's
  // rest wider than it by far, so that cutting it fits as it would in the whole.
  for (qsizetype piece = kFirstPiece;; piece *= 2) {
    const bool whole = piece >= text_.size();
    const QString start = whole ? text_ : text_.left(piece);
    qsizetype rest = -1;
    out = layOutLines(start, font(), width, maxLines_, &rest);
    if (whole || (rest >= 0 && fm.horizontalAdvance(start.mid(rest)) > 2 * width)) break;
  }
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
  constexpr int kMostWidth = 300;
  // As wide as the text, up to the most: measured on as much of it as reaches that.
  int w = 0;
  for (qsizetype piece = kFirstPiece;; piece *= 2) {
    w = fm.horizontalAdvance(text_.left(piece));
    if (w >= kMostWidth || piece >= text_.size()) break;
  }
  w = std::min(w, kMostWidth);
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
