/*
 * Keeps a stack of pages in which the last of entries_ is the one shown. Pushing, replacing and
 * popping change entries_ first and then go through showPage, which switches the layout, moves the
 * focus and emits currentPageChanged. A page that leaves is deleted on a later turn, and its
 * result handler runs last, when the stack is already in its new state. The newest live navigator
 * serves the static calls.
 */
#include "support/route/navigator.h"

#include "support/responsive/window_metrics.h"
#include "support/route/route_generator.h"

#include <QStackedLayout>

namespace wf {
namespace {
std::vector<QPointer<Navigator>>& navigators() {
  static std::vector<QPointer<Navigator>> list;
  return list;
}
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
  setObjectName("Navigator");
  stack_->setContentsMargins(0, 0, 0, 0);
  navigators().push_back(this);
  WindowMetrics::setRoot(this);
}

Navigator::~Navigator() {
  auto& list = navigators();
  // This navigator is removed by hand, since its own QPointer is not cleared until the base
  // destructors run.
  std::erase_if(list, [this](const QPointer<Navigator>& n) { return !n || n == this; });
  if (WindowMetrics::root() == this) WindowMetrics::setRoot(list.empty() ? nullptr : list.back().data());
}

Navigator* Navigator::instance() {
  auto& list = navigators();
  std::erase_if(list, [](const QPointer<Navigator>& n) { return !n; });
  return list.empty() ? nullptr : list.back().data();
}

QWidget* Navigator::currentPage() const { return entries_.empty() ? nullptr : entries_.back().page.data(); }

QWidget* Navigator::pageAt(int index) const {
  return index >= 0 && index < depth() ? entries_[std::size_t(index)].page.data() : nullptr;
}

void Navigator::pushOnRoot(const QString& name, std::any argument) {
  if (Navigator* nav = instance()) nav->pushNamed(name, std::move(argument));
}

bool Navigator::closePageOf(const QWidget* widget, std::any result) {
  Navigator* nav = instance();
  QWidget* top = nav ? nav->currentPage() : nullptr;
  // A second click on the back button of a page already closed stops here, as another page is then
  // on top.
  if (!top || !widget || (widget != top && !top->isAncestorOf(widget))) return false;
  return nav->pop(std::move(result));
}

void Navigator::pushNamed(const QString& name, std::any argument, ResultHandler onPopped) {
  push(RouteGenerator::generateRoute({name, std::move(argument)}), std::move(onPopped));
}

void Navigator::pushReplacementNamed(const QString& name, std::any argument, ResultHandler onPopped) {
  pushReplacement(RouteGenerator::generateRoute({name, std::move(argument)}), std::move(onPopped));
}

void Navigator::push(QWidget* page, ResultHandler onPopped) {
  if (!page) return;
  QWidget* opener = currentPage();
  // hadOpener tells a first page, which had no opener, from one whose opener has died. Both leave
  // the QPointer null, but only the first still has its handler called.
  entries_.push_back({page, opener, opener != nullptr, std::move(onPopped)});
  showPage(page);
}

void Navigator::pushReplacement(QWidget* page, ResultHandler onPopped) {
  if (!page) return;
  if (entries_.empty()) {
    push(page, std::move(onPopped));
    return;
  }
  // The new page takes the old one's place; whoever opened the old page hears an empty result.
  Entry old = std::move(entries_.back());
  entries_.pop_back();
  // The opener is inherited: if A pushed B and C replaces B, C's handler depends on A being alive,
  // not on B.
  entries_.push_back({page, old.opener, old.hadOpener, std::move(onPopped)});
  showPage(page);
  if (old.page) {
    stack_->removeWidget(old.page);
    old.page->hide();
    old.page->deleteLater();
  }
  if (old.onPopped && (!old.hadOpener || old.opener)) old.onPopped(std::any());
}

void Navigator::prepare(QWidget* page) {
  if (!page || !currentPage() || stack_->indexOf(page) >= 0) return;
  stack_->addWidget(page);                       // under the current page, hidden
  // The stacked layout sizes only the page it shows, so a hidden one gets its geometry by hand.
  page->setGeometry(currentPage()->geometry());  // where the current one lies
}

bool Navigator::pop(std::any result) {
  if (!canPop()) return false;
  removeTop(result, true);
  return true;
}

// With three pages, keep is asked about index 2, then 1; index 0 stays without being asked.
void Navigator::popUntil(const std::function<bool(int index, QWidget* page)>& keep) {
  while (canPop() && !keep(depth() - 1, currentPage())) removeTop(std::any(), true);
}

void Navigator::removeTop(const std::any& result, bool notify) {
  Entry top = std::move(entries_.back());
  entries_.pop_back();
  if (QWidget* below = currentPage()) showPage(below);
  if (top.page) {
    stack_->removeWidget(top.page);
    top.page->hide();
    // Deleted later, since the pop may have come from a button inside this page.
    top.page->deleteLater();
  }
  if (notify && top.onPopped && (!top.hadOpener || top.opener)) top.onPopped(result);
}

void Navigator::showPage(QWidget* page) {
  if (stack_->indexOf(page) < 0) stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  page->setFocus();
  raiseOverlays();
  emit currentPageChanged(page);
}

// Showing a page stacks it above its siblings, so direct children marked as overlays are brought
// back up.
void Navigator::raiseOverlays() {
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && w->property("wfOverlay").toBool()) w->raise();
  }
}

void Navigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  raiseOverlays();
}

}  // namespace wf
