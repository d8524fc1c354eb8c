#include "support/responsive/masonry_layout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace wf {

MasonryLayout::MasonryLayout(int columns, QWidget* parent) : QLayout(parent), columns_(std::max(1, columns)) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

MasonryLayout::~MasonryLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void MasonryLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* MasonryLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize MasonryLayout::sizeHint() const {
  int widest = 0;
  for (QLayoutItem* item : items_) widest = std::max(widest, item->sizeHint().width());
  const int width = widest * columns_;
  return QSize(width, heightForWidth(width));
}

QSize MasonryLayout::minimumSize() const { return QSize(0, 0); }

int MasonryLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

void MasonryLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
}

int MasonryLayout::place(const QRect& rect, bool apply) const {
  const int columnWidth = rect.width() / columns_;
  std::vector<int> heights(std::size_t(columns_), 0);
  columnOf_.clear();
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) {
      columnOf_.append(-1);
      continue;
    }
    const auto shortest = std::min_element(heights.begin(), heights.end());
    const int column = int(shortest - heights.begin());
    const int h = item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height();
    if (apply) item->setGeometry(QRect(rect.x() + column * columnWidth, rect.y() + *shortest, columnWidth, h));
    *shortest += h;
    columnOf_.append(column);
  }
  return *std::max_element(heights.begin(), heights.end());
}

}  // namespace wf
