#include "pages/study/shared/even_wrap_layout.h"

#include <QWidget>

namespace wf {

EvenWrapLayout::EvenWrapLayout(QSize itemSize, int minGap, int runGap, QWidget* parent)
    : QLayout(parent), itemSize_(itemSize), minGap_(minGap), runGap_(runGap) {
  setContentsMargins(0, 0, 0, 0);
}

EvenWrapLayout::~EvenWrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void EvenWrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* EvenWrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int EvenWrapLayout::perRun(int width) const {
  const QMargins m = contentsMargins();
  const int room = width - m.left() - m.right();
  return std::max(1, (room + minGap_) / (itemSize_.width() + minGap_));
}

int EvenWrapLayout::heightForWidth(int width) const {
  if (items_.isEmpty()) return 0;
  const QMargins m = contentsMargins();
  const int runs = (int(items_.size()) + perRun(width) - 1) / perRun(width);
  return m.top() + m.bottom() + runs * itemSize_.height() + (runs - 1) * runGap_;
}

QSize EvenWrapLayout::sizeHint() const { return minimumSize(); }

QSize EvenWrapLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  return QSize(itemSize_.width() + m.left() + m.right(), items_.isEmpty() ? 0 : itemSize_.height() + m.top() + m.bottom());
}

void EvenWrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int n = perRun(rect.width());
  for (int start = 0, run = 0; start < items_.size(); start += n, ++run) {
    const int inRun = std::min<int>(n, int(items_.size()) - start);
    const double gap = double(area.width() - inRun * itemSize_.width()) / (inRun + 1);
    const int y = area.top() + run * (itemSize_.height() + runGap_);
    for (int k = 0; k < inRun; ++k) {
      const int x = area.left() + int(gap * (k + 1) + k * itemSize_.width());
      items_[start + k]->setGeometry(QRect(QPoint(x, y), itemSize_));
    }
  }
}

}  // namespace wf
