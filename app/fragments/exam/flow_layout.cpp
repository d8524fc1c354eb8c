/*
 * Places items from left to right and starts a new row when the next one would not fit. arrange()
 * does the work for a given rectangle and returns the height used, moving items only when apply is
 * set, so the same pass can measure or place.
 */
#include "fragments/exam/flow_layout.h"

#include <QWidget>

namespace wf {

FlowLayout::FlowLayout(QWidget* parent, int spacing, bool leftAligned)
    : QLayout(parent), gap_(spacing), leftAligned_(leftAligned) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items, not the widgets they stand for; takeAt() returns null once the list is
// empty, which ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

QSize FlowLayout::sizeHint() const { return minimumSize(); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  // The largest single item, not a whole row, so the layout may shrink until each row holds one
  // item.
  for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // Split into rows first, so that each row can be centred.
  QList<QList<QLayoutItem*>> rows(1);
  int rowWidth = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const int w = item->sizeHint().width();
    // With a gap of 10 in a width of 100, two items of 40 need 90 and a third would need 140, so
    // it wraps. An item wider than the area still gets a row, because an empty row takes anything.
    const int needed = rows.last().isEmpty() ? w : rowWidth + gap_ + w;
    if (!rows.last().isEmpty() && needed > area.width()) {
      rows.append(QList<QLayoutItem*>());
      rowWidth = w;
    } else {
      rowWidth = needed;
    }
    rows.last().append(item);
  }
  int y = area.top();
  for (const auto& row : rows) {
    if (row.isEmpty()) continue;
    // Starting at minus one gap cancels the one added after the last item: two items of 40 give
    // -10 + 50 + 50 = 90, centred in 100 at an offset of 5.
    int width = -gap_, height = 0;
    for (QLayoutItem* item : row) {
      width += item->sizeHint().width() + gap_;
      height = std::max(height, item->sizeHint().height());
    }
    int x = area.left() + (leftAligned_ ? 0 : std::max(0, (area.width() - width) / 2));
    for (QLayoutItem* item : row) {
      if (apply) item->setGeometry(QRect(QPoint(x, y), item->sizeHint()));
      x += item->sizeHint().width() + gap_;
    }
    y += height + gap_;
  }
  return y - gap_ - rect.top() + contentsMargins().bottom();
}

}  // namespace wf
