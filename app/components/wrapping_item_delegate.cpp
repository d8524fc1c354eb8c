/*
 * Draws the text of item view cells and measures rows for it, both with the same wrapping rule, so
 * the height asked for fits the lines painted. Painting lets the style draw the cell without its
 * text and then adds the wrapped text on top; the size hint takes the style's size and replaces
 * only the height, using the line layout of wrappedHeight.
 */
#include "components/wrapping_item_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace wf {
namespace {

QTextOption wrapAnywhereIfNeeded(Qt::Alignment alignment) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// The style's own gap between a cell's edge and its text.
int itemTextMargin(const QWidget* widget) {
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

// Lays the text out line by line without painting and adds up the line heights: three lines of
// 15.5 give 46.5, returned as 47.
int WrappingItemDelegate::wrappedHeight(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  layout.setTextOption(wrapAnywhereIfNeeded(Qt::AlignLeft));
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A line needs its width before its height is read or the next one is made. The floor of 1
    // keeps a zero or negative width usable.
    line.setLineWidth(std::max(1, width));
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return int(std::ceil(height));
}

void WrappingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The option is const and comes without the item's data, so a copy is filled from the index.
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // Background, selection and focus from the style; the text drawn here.
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  // The text goes back before the style is asked for the text rectangle, which it works out from
  // this option.
  opt.text = text;
  const int margin = itemTextMargin(widget);
  const QRect textRect =
      style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
  const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
  painter->save();
  painter->setFont(opt.font);
  painter->setPen(
      opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  // A text taller than its row would otherwise run over the neighbouring cells.
  painter->setClipRect(opt.rect);
  painter->drawText(QRectF(textRect), text, wrapAnywhereIfNeeded(opt.displayAlignment));
  painter->restore();
}

QSize WrappingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // With a style metric of 2 the margin is 3, so a cell 100 wide leaves 94 for text, the same
  // inset as in paint.
  const int width = option.rect.width() - 2 * itemTextMargin(opt.widget);
  // Without a known width there is nothing to wrap to, so the style's hint stands.
  if (width <= 0 || opt.text.isEmpty()) return size;
  // The style's own hint wraps at words only; the text's real lines decide the height.
  const int lines = std::max(QFontMetrics(opt.font).height(), wrappedHeight(opt.text, opt.font, width));
  size.setHeight(lines + 6);
  return size;
}

}  // namespace wf
