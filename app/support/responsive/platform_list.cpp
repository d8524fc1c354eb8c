#include "support/responsive/platform_list.h"

#include "components/scroll_areas.h"
#include "support/responsive/masonry_layout.h"
#include "support/responsive/operations.h"

#include <QEvent>
#include <QHash>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {
constexpr int kBatch = 24;

// Where a column lays its items out: at their full height even while its widget is still as
// high as before the last slice. Squeezed to fit, every item built so far would be laid out
// smaller, and then again at its height once the view had grown the widget to them.
QRect unsqueezed(const QLayout* layout, const QRect& rect) {
  QRect all = rect;
  if (layout->hasHeightForWidth()) all.setHeight(std::max(rect.height(), layout->heightForWidth(rect.width())));
  return all;
}

// A run's column, which keeps its height for each width it was asked about until one of its
// items changes: the body asks its runs at more than one width on each pass (the scroll area
// with and without its bar), and a column keeps one, so every run would go over its items.
class RunLayout : public QVBoxLayout {
 public:
  explicit RunLayout(QWidget* run) : QVBoxLayout(run) {}
  int heightForWidth(int width) const override {
    return known(heights_, width, [&] { return QVBoxLayout::heightForWidth(width); });
  }
  int minimumHeightForWidth(int width) const override {
    return known(minimumHeights_, width, [&] { return QVBoxLayout::minimumHeightForWidth(width); });
  }
  void setGeometry(const QRect& rect) override { QVBoxLayout::setGeometry(unsqueezed(this, rect)); }
  void invalidate() override {
    heights_.clear();
    minimumHeights_.clear();
    QVBoxLayout::invalidate();
  }

 private:
  template <class Measure>
  static int known(QHash<int, int>& cache, int width, Measure measure) {
    if (const auto it = cache.constFind(width); it != cache.cend()) return *it;
    const int value = measure();
    if (cache.size() >= 8) cache.clear();
    cache.insert(width, value);
    return value;
  }
  mutable QHash<int, int> heights_;
  mutable QHash<int, int> minimumHeights_;
};

// The list's column of runs.
class RunColumn : public QVBoxLayout {
 public:
  explicit RunColumn(QWidget* body) : QVBoxLayout(body) {}
  void setGeometry(const QRect& rect) override { QVBoxLayout::setGeometry(unsqueezed(this, rect)); }
};

}  // namespace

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
  HeldLayouts held(this);
  for (int i = 0; i < n && built_ < count_; ++i) buildOne();
}

// An item, shown at once while the layouts it goes into are held: a layout shows each item it
// is given on a later turn of its own, and every item shown lays out the whole body again.
void LazyItemView::buildOne() {
  QWidget* item = builder_ ? builder_(built_) : nullptr;
  if (!item) item = new QWidget;
  // Kept hidden when its builder hid it.
  const bool shown = !(item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide));
  item->hide();
  items_.push_back(item);
  addToLayout(item);
  for (QWidget* w = item->parentWidget(); w && w != body_; w = w->parentWidget()) {
    if (w->layout() && w->layout()->isEnabled()) {
      w->layout()->setEnabled(false);
      heldLayouts_.push_back(w->layout());
    }
    if (w->isHidden()) w->show();
  }
  if (shown) item->show();
  measure(item);
  ++built_;
}

// The item's first measures taken now, within the slice that built it, rather than all at
// once when the body is next laid out.
void LazyItemView::measure(QWidget* item) {
  const int width = itemWidth();
  if (width <= 0) return;
  item->ensurePolished();
  if (item->hasHeightForWidth()) {
    item->heightForWidth(width);
    if (QLayout* layout = item->layout()) layout->totalMinimumHeightForWidth(width);
  }
  item->sizeHint();
}

int LazyItemView::itemWidth() const { return body_->isVisible() ? body_->contentsRect().width() : 0; }

LazyItemView::HeldLayouts::HeldLayouts(LazyItemView* view) : view_(view) {
  QLayout* body = view->body_->layout();
  if (body && body->isEnabled()) {
    body->setEnabled(false);
    view->heldLayouts_.push_back(body);
  }
}

LazyItemView::HeldLayouts::~HeldLayouts() {
  for (QLayout* layout : view_->heldLayouts_) {
    layout->setEnabled(true);
    layout->invalidate();
  }
  view_->heldLayouts_.clear();
}

// Up to a batch, but no longer than a slice: the first item always, so building moves on. The
// layouts are held meanwhile and lay out once, after the slice.
void LazyItemView::buildSlice() {
  HeldLayouts held(this);
  SlicedBuild::runSlice(
      [this] {
        buildOne();
        return built_ < count_;
      },
      kBatch);
}

void LazyItemView::fill() {
  if (built_ >= count_) return;
  // A hidden view builds its first item only; the rest waits until it is shown, when they are
  // measured as they are built (a hidden slice was polished and laid out all at once on show).
  if (!isVisible()) {
    if (built_ == 0) buildMore(1);
    return;
  }
  // Build ahead while the end of what is built is less than a screen below the view. The body's
  // own height, not the scroll range: the range may still be that of an earlier layout.
  const int below = body_->height() - verticalScrollBar()->value() - viewport()->height();
  const bool nearEnd = built_ == 0 || below < viewport()->height();
  if (!nearEnd) return;
  // One slice a turn: the show, resize and scroll that follow a slice in the same event look
  // again on the next turn instead of building a second slice now.
  if (more_.isActive() && built_ > 0) return;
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
  auto* column = new RunColumn(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  fill();
}

int PlatformList::itemWidth() const {
  const QMargins margins = body_->layout()->contentsMargins();
  return LazyItemView::itemWidth() - margins.left() - margins.right();
}

void PlatformList::setListMargins(const QMargins& margins, int spacing) {
  body_->layout()->setContentsMargins(margins);
  body_->layout()->setSpacing(spacing);
  spacing_ = spacing;
  for (QWidget* run : runs_) run->layout()->setSpacing(spacing);
}

// Items go into runs of kRunLength, one after the other: laying out the body then goes over
// its runs and the one run that changed, not over every item built so far, which with a
// thousand rows took longer than a frame on every slice.
void PlatformList::addToLayout(QWidget* item) {
  if (runs_.empty() || runs_.back()->layout()->count() >= kRunLength) {
    auto* run = new QWidget;
    run->setObjectName("ItemRun");
    auto* rows = new RunLayout(run);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing_);
    run->hide();  // shown with its items
    auto* column = static_cast<QVBoxLayout*>(body_->layout());
    column->insertWidget(column->count() - 1, run);  // before the closing stretch
    runs_.push_back(run);
  }
  runs_.back()->layout()->addWidget(item);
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
