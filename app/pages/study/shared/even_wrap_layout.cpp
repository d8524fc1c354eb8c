/*
 * Arranges items in runs that wrap at the layout's width. perRun decides how many items share a
 * run, and itemWidth and runHeights build on that number. heightForWidth and setGeometry both go
 * through these helpers, so the height promised for a width is the height then used. Sizes are
 * worked out afresh on each call.
 */
#include "pages/study/shared/even_wrap_layout.h"

#include <QWidget>

namespace wf {

EvenWrapLayout::EvenWrapLayout(QSize itemSize, int minGap, int runGap, QWidget* parent)
    : QLayout(parent), itemSize_(itemSize), minGap_(minGap), runGap_(runGap) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items only; the widgets they stand for belong to their parent widget.
EvenWrapLayout::~EvenWrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void EvenWrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* EvenWrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// A run of n items has n - 1 gaps, so one gap is added to the room before dividing. With items of
// 140 and a gap of 6, a room of 432 gives 438 / 146 = 3, and 431 gives 2. The floor of 1 also
// keeps the callers' division and loop step from being 0.
int EvenWrapLayout::perRun(int width) const {
  const QMargins m = contentsMargins();
  const int room = width - m.left() - m.right();
  return std::max(1, (room + minGap_) / (itemSize_.width() + minGap_));
}

void EvenWrapLayout::setStretched(bool stretched) {
  stretched_ = stretched;
  invalidate();
}

// A room of 500 holds 3 such items, each (500 - 12) / 3 = 162 wide; the 2 lost in rounding stay
// free at the right.
int EvenWrapLayout::itemWidth(int width) const {
  if (!stretched_) return itemSize_.width();
  const QMargins m = contentsMargins();
  const int n = perRun(width);
  return std::max(itemSize_.width(), (width - m.left() - m.right() - (n - 1) * minGap_) / n);
}

QList<int> EvenWrapLayout::runHeights(int width) const {
  QList<int> heights;
  const int n = perRun(width);
  const int w = itemWidth(width);
  for (int start = 0; start < items_.size(); start += n) {
    int h = itemSize_.height();
    if (stretched_) {
      // Stretched runs ignore the fixed item height and take the tallest item, asked at the shared
      // width where it supports that.
      h = 0;
      for (int k = start; k < std::min<int>(start + n, int(items_.size())); ++k) {
        QLayoutItem* item = items_[k];
        h = std::max(h, item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height());
      }
    }
    heights << h;
  }
  return heights;
}

int EvenWrapLayout::heightForWidth(int width) const {
  if (items_.isEmpty()) return 0;
  const QMargins m = contentsMargins();
  const QList<int> heights = runHeights(width);
  // There is one gap fewer than runs: three runs of 190 with gaps of 10 need 590 plus the margins.
  int total = m.top() + m.bottom() + (int(heights.size()) - 1) * runGap_;
  for (int h : heights) total += h;
  return total;
}

QSize EvenWrapLayout::sizeHint() const { return minimumSize(); }

// Room for a single item; the true height depends on the width and comes from heightForWidth.
QSize EvenWrapLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  return QSize(itemSize_.width() + m.left() + m.right(),
               items_.isEmpty() ? 0 : itemSize_.height() + m.top() + m.bottom());
}

void EvenWrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int n = perRun(rect.width());
  const int w = itemWidth(rect.width());
  const QList<int> heights = runHeights(rect.width());
  int y = area.top();
  for (int start = 0, run = 0; start < items_.size(); start += n, ++run) {
    const int inRun = std::min<int>(n, int(items_.size()) - start);
    for (int k = 0; k < inRun; ++k) {
      if (stretched_) {
        // The position depends only on the column k, so a short last run stays under the columns
        // above.
        items_[start + k]->setGeometry(QRect(area.left() + k * (w + minGap_), y, w, heights[run]));
        continue;
      }
      // The gap is worked out from the items really in this run: two of 140 in 400 leave 120 / 3 =
      // 40, which puts them at 40 and 220.
      const double gap = double(area.width() - inRun * itemSize_.width()) / (inRun + 1);
      const int x = area.left() + int(gap * (k + 1) + k * itemSize_.width());
      items_[start + k]->setGeometry(QRect(QPoint(x, y), itemSize_));
    }
    y += heights[run] + runGap_;
  }
}

}  // namespace wf
