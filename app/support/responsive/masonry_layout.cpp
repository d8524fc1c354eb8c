/*
 * Stacks items in equally wide columns, putting each new item into the column that is shortest so
 * far. One routine, place(), serves both measuring through heightForWidth() and the real placement
 * through setGeometry(). Columns chosen in a real placement are remembered, so items do not jump
 * about on small width changes. Measured heights are cached per width and must be dropped whenever
 * items or remembered columns change.
 */
#include "support/responsive/masonry_layout.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace wf {

// At least one column is forced because place() divides by the count.
MasonryLayout::MasonryLayout(int columns, QWidget* parent) : QLayout(parent), columns_(std::max(1, columns)) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

MasonryLayout::~MasonryLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void MasonryLayout::setColumns(int columns) {
  columns = std::max(1, columns);
  if (columns == columns_) return;
  columns_ = columns;
  // Remembered columns could lie beyond the new count; a kept width of 0 makes the next placement
  // start afresh.
  kept_.clear();
  keptWidth_ = 0;
  invalidate();
}

void MasonryLayout::invalidate() {
  heightFor_.clear();
  QLayout::invalidate();
}

void MasonryLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  heightFor_.clear();
}

QLayoutItem* MasonryLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  // A later item could be allocated at the same address and would inherit this one's column. The
  // caller owns the returned item.
  kept_.remove(items_.at(index));
  heightFor_.clear();
  return items_.takeAt(index);
}

QSize MasonryLayout::sizeHint() const {
  int widest = 0;
  for (QLayoutItem* item : items_) widest = std::max(widest, item->sizeHint().width());
  const int width = widest * columns_;
  return QSize(width, heightForWidth(width));
}

QSize MasonryLayout::minimumSize() const { return QSize(0, 0); }

int MasonryLayout::heightForWidth(int width) const {
  if (const auto known = heightFor_.constFind(width); known != heightFor_.cend()) return *known;
  const int height = place(QRect(0, 0, width, 0), false);
  heightFor_.insert(width, height);
  return height;
}

void MasonryLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
  heightFor_.clear();  // the columns the items keep may have changed
}

int MasonryLayout::place(const QRect& rect, bool apply) const {
  // Whole-number division can leave a few pixels unused at the right. The width is compared with
  // that of the last fresh placement, so small steps add up: from 300, anything from 225 to 375
  // keeps the columns.
  const int columnWidth = rect.width() / columns_;
  // A scroll bar coming or going keeps the columns; a real change of width (the first
  // placement at a stand-in size, a resized window) places everything afresh.
  const bool nearKeptWidth = keptWidth_ > 0 && std::abs(columnWidth - keptWidth_) * 4 <= keptWidth_;
  if (apply && !nearKeptWidth) {
    kept_.clear();
    keptWidth_ = columnWidth;
  }
  // Measuring at a very different width ignores the remembered columns, to match the fresh
  // placement that such a width would cause.
  const bool useKept = apply || nearKeptWidth;
  std::vector<int> heights(std::size_t(columns_), 0);
  if (apply) columnOf_.clear();
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) {
      // The -1 keeps columnOf_ in step with items_, one entry per item.
      if (apply) columnOf_.append(-1);
      continue;
    }
    // Ties go to the leftmost column. With two columns, heights 100, 60 and 30 land in columns 0,
    // 1 and 1, giving a total height of 100.
    int column = int(std::min_element(heights.begin(), heights.end()) - heights.begin());
    if (const auto kept = kept_.constFind(item); useKept && kept != kept_.cend()) {
      column = *kept;
    } else if (apply) {
      kept_.insert(item, column);
    }
    int& top = heights[std::size_t(column)];
    const int h = item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height();
    if (apply) item->setGeometry(QRect(rect.x() + column * columnWidth, rect.y() + top, columnWidth, h));
    top += h;
    if (apply) columnOf_.append(column);
  }
  return *std::max_element(heights.begin(), heights.end());
}

}  // namespace wf
