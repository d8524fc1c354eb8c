#include "support/responsive/platform_list.h"

#include "components/scroll_areas.h"
#include "support/responsive/masonry_layout.h"
#include "support/responsive/operations.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {
constexpr int kBatch = 24;
}

LazyItemView::LazyItemView(ItemBuilder builder, int count, QWidget* parent)
    : QScrollArea(parent), body_(new QWidget), builder_(std::move(builder)), count_(std::max(0, count)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(this);
  body_->setObjectName("ItemBody");
  setWidget(body_);
  makeSeeThrough(this);
  Operations::scrollConfig(this);
  more_.setSingleShot(true);
  more_.setInterval(0);
  connect(&more_, &QTimer::timeout, this, [this] { fill(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fill(); });
  // The items' height is known once the body has been laid out: look again then.
  body_->installEventFilter(this);
}

bool LazyItemView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Resize && built_ < count_) more_.start();
  return QScrollArea::eventFilter(watched, event);
}

QWidget* LazyItemView::itemWidget(int index) const {
  return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)] : nullptr;
}

void LazyItemView::buildAll() { buildMore(count_ - built_); }

void LazyItemView::buildMore(int n) {
  for (int i = 0; i < n && built_ < count_; ++i) {
    QWidget* item = builder_ ? builder_(built_) : nullptr;
    if (!item) item = new QWidget;
    items_.push_back(item);
    addToLayout(item);
    ++built_;
  }
}

// Up to a batch, but no longer than a slice: the first item always, so building moves on.
void LazyItemView::buildSlice() {
  SlicedBuild::runSlice(
      [this] {
        buildMore(1);
        return built_ < count_;
      },
      kBatch);
}

void LazyItemView::fill() {
  if (built_ >= count_) return;
  // A hidden view builds its first slice only; the rest waits until it is shown.
  if (built_ > 0 && !isVisible()) return;
  // Build ahead while the end of what is built is less than a screen below the view. The body's
  // own height, not the scroll range: the range may still be that of an earlier layout.
  const int below = body_->height() - verticalScrollBar()->value() - viewport()->height();
  const bool nearEnd = built_ == 0 || below < viewport()->height();
  if (!nearEnd) return;
  buildSlice();
  more_.start();
}

void LazyItemView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fill();
}

void LazyItemView::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  fill();
}

PlatformList::PlatformList(ItemBuilder itemBuilder, int itemCount, QWidget* parent)
    : LazyItemView(std::move(itemBuilder), itemCount, parent) {
  setObjectName("PlatformList");
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  fill();
}

void PlatformList::setListMargins(const QMargins& margins, int spacing) {
  body_->layout()->setContentsMargins(margins);
  body_->layout()->setSpacing(spacing);
}

void PlatformList::addToLayout(QWidget* item) {
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  column->insertWidget(column->count() - 1, item);  // before the closing stretch
}

PlatformGrid::PlatformGrid(ItemBuilder itemBuilder, int itemCount, int crossAxisCount, QWidget* parent)
    : LazyItemView(std::move(itemBuilder), itemCount, parent),
      masonry_(new MasonryLayout(crossAxisCount, body_)),
      columns_(masonry_->columns()) {
  setObjectName("PlatformGrid");
  fill();
}

int PlatformGrid::crossAxisCount() const { return masonry_->columns(); }

void PlatformGrid::setMinColumnWidth(int width) {
  minColumnWidth_ = width;
  fitColumns();
}

void PlatformGrid::fitColumns() {
  if (minColumnWidth_ <= 0) return;
  // The room a scroll bar takes counts as taken, so its coming and going keeps the columns.
  const int room = width() - verticalScrollBar()->sizeHint().width();
  masonry_->setColumns(std::clamp(room / minColumnWidth_, 1, columns_));
}

void PlatformGrid::resizeEvent(QResizeEvent* event) {
  fitColumns();
  LazyItemView::resizeEvent(event);
}

void PlatformGrid::addToLayout(QWidget* item) { masonry_->addWidget(item); }

}  // namespace wf
