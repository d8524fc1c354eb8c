// Item text that wraps at word boundaries, and inside a word only when that word alone is
// wider than its cell: a narrow table shows every letter instead of clipping a long word.
#pragma once

#include <QStyledItemDelegate>

namespace wf {

class WrappingItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The height of the text laid out in lines of the given width.
  static int wrappedHeight(const QString& text, const QFont& font, int width);
};

}  // namespace wf
