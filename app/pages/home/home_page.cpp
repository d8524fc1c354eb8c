#include "pages/home/home_page.h"

#include "actions/database/pending_exam.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "fragments/home/side_drawer.h"
#include "layout/platform/platform_state_manager.h"
#include "layout/platform_layout.h"
#include "pages/home/app_lifecycle.h"
#include "pages/home/home_bars.h"
#include "pages/home/home_tab.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/core/clock.h"
#include "util/partners/partner_params.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace wf {
namespace {

int tabCount() { return int(main_page_components::tabPages().size()); }

int clampTab(int index) { return std::clamp(index, 0, tabCount() - 1); }

// The pieces built for the next home page (see HomePage::aheadSteps): parentless until taken.
struct BuiltAhead {
  PieceAhead<QWidget> tab;
  int tabIndex = -1;
  PieceAhead<SideDrawer> drawer;
};

BuiltAhead& builtAhead() {
  static BuiltAhead pieces;
  return pieces;
}

// The tab a page opened without a start tab shows: the state's on the desktop form, else the first.
int tabShownFirst() {
  if (!ResponsiveProp::current().isDesktop()) return 0;
  PlatformStateManager* state = PlatformStateManager::instance();
  return clampTab(state ? state->pageIndex() : 0);
}

// The grey veil behind the open drawer; a tap on it closes the drawer. A tap on the drawer
// that nothing there takes (its header, an item from 600 up) comes up here too: it leaves the
// drawer open.
class DrawerOverlay : public QWidget {
 public:
  DrawerOverlay(std::function<void()> onScrim, QWidget* parent) : QWidget(parent), onScrim_(std::move(onScrim)) {
    setObjectName("DrawerOverlay");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110)); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()) && onScrim_) onScrim_();
  }

 private:
  std::function<void()> onScrim_;
};

}  // namespace

// ---- Mobile form ----

HomeMobileForm::HomeMobileForm(HomePage* home, std::optional<int> startTab) : QWidget(home), home_(home) {
  setObjectName("HomeMobileForm");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its fill covers it: nothing beneath is painted
  selected_ = clampTab(startTab.value_or(0));
  const auto& tabs = main_page_components::tabPages();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new AppBarFragment(tabs[std::size_t(selected_)].label, this);
  connect(appBar_, &AppBarFragment::menuClicked, this, &HomeMobileForm::openDrawer);
  column->addWidget(appBar_);
  body_ = new QWidget(this);
  body_->setObjectName("HomeMobileBody");
  auto* bodyBox = new QVBoxLayout(body_);
  bodyBox->setContentsMargins(10, 5, 10, 5);
  column->addWidget(body_, 1);
  bottomBar_ = new BottomBarFragment(
      selected_, [this](int index) { onBottomBarClicked(index); }, tabs, this);
  column->addWidget(bottomBar_);
  home_->showTabIn(selected_, body_);

  overlay_ = new DrawerOverlay([this] { closeDrawer(); }, this);
  overlay_->hide();
}

SideDrawer* HomeMobileForm::drawer() {
  if (!drawer_) {
    drawer_ = new SideDrawer([this] { select(0); }, overlay_);
    connect(drawer_, &SideDrawer::closeRequested, this, &HomeMobileForm::closeDrawer);
    drawer_->setGeometry(0, 0, drawer_->width(), height());
    drawer_->show();
  }
  return drawer_;
}

void HomeMobileForm::select(int index) {
  selected_ = clampTab(index);
  home_->showTabIn(selected_, body_);
  appBar_->setTitle(main_page_components::tabPages()[std::size_t(selected_)].label);
  bottomBar_->setIndex(selected_);
}

void HomeMobileForm::onBottomBarClicked(int index) { select(index); }

bool HomeMobileForm::back() {
  if (isDrawerOpen()) {
    closeDrawer();
    return true;
  }
  if (selected_ != 0) {
    select(0);
    return true;
  }
  return false;
}

void HomeMobileForm::openDrawer() {
  overlay_->setGeometry(rect());
  SideDrawer* menu = drawer();
  menu->setGeometry(0, 0, menu->width(), height());
  overlay_->show();
  overlay_->raise();
}

void HomeMobileForm::closeDrawer() { overlay_->hide(); }

bool HomeMobileForm::isDrawerOpen() const { return overlay_->isVisible(); }

void HomeMobileForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
  if (drawer_) drawer_->setGeometry(0, 0, drawer_->width(), height());
}

void HomeMobileForm::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), PartnerParams::instance().primary50());
}

// ---- Desktop form ----

HomeDesktopForm::HomeDesktopForm(HomePage* home) : QWidget(home), home_(home) {
  setObjectName("HomeDesktopForm");
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  rebuild();
  if (PlatformStateManager* state = PlatformStateManager::instance())
    connect(state, &PlatformStateManager::pageIndexChanged, this, [this] { rebuild(); });
}

void HomeDesktopForm::rebuild() {
  PlatformStateManager* state = PlatformStateManager::instance();
  shown_ = clampTab(state ? state->pageIndex() : 0);
  if (frame_) {
    home_->showTabIn(-1, nullptr);  // takes the tab contents out of the old frame
    layout()->removeWidget(frame_);
    discardForm(frame_);
  }
  auto* body = new QWidget;
  body->setObjectName("HomeDesktopBody");
  auto* bodyBox = new QVBoxLayout(body);
  bodyBox->setContentsMargins(0, 0, 0, 0);
  home_->showTabIn(shown_, body);
  drawer_ = builtAhead().drawer.take();
  if (!drawer_) drawer_ = new SideDrawer;
  QWidget* rail = desktopRail(shown_, [this](int index) { onTabClicked(index); });
  frame_ = new PlatformLayout(
      {.sidePanels = {drawer_, rail}, .body = body, .title = QString(), .isTransparent = true, .isHome = true}, this);
  layout()->addWidget(frame_);
}

void HomeDesktopForm::onTabClicked(int index) {
  PlatformStateManager* state = PlatformStateManager::instance();
  if (!state) return;
  const int before = state->pageIndex();
  state->changePageByIndex(index);  // the form follows pageIndexChanged
  if (index == PlatformStateManager::profileTabIndex()) state->popPage(true);
  if (before == state->pageIndex()) rebuild();
}

DesktopNav* HomeDesktopForm::nav() const { return frame_ ? frame_->findChild<DesktopNav*>() : nullptr; }

// ---- Page ----

HomePage::HomePage(std::optional<int> tab, QWidget* parent) : QWidget(parent), tab_(tab) {
  setObjectName("HomePage");
  setFocusPolicy(Qt::StrongFocus);
  pages_.resize(std::size_t(tabCount()));
  // A route's start tab opens on the desktop form too, so "/home" with 1 shows the same tab at
  // every width.
  if (tab_) {
    if (PlatformStateManager* state = PlatformStateManager::instance()) {
      state->changePageByIndex(clampTab(*tab_));
      if (clampTab(*tab_) == PlatformStateManager::profileTabIndex()) state->popPage(true);
    }
  }
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  chooseForm();
  WindowMetrics::followBand(this, [this] { chooseForm(); });
  // What was built for this page and not taken (another tab, or the other form) is not kept.
  BuiltAhead& left = builtAhead();
  left.tab.drop();
  left.drawer.drop();
  left.tabIndex = -1;
}

HomePage::~HomePage() = default;

std::vector<std::function<void(QObject* context)>> HomePage::aheadSteps() {
  std::vector<std::function<void(QObject*)>> steps;
  const int index = tabShownFirst();
  if (const auto& part = main_page_components::tabPages()[std::size_t(index)].ahead) steps.push_back(part);
  steps.push_back([index](QObject* context) {
    BuiltAhead& ready = builtAhead();
    ready.tab.put(main_page_components::tabPages()[std::size_t(index)].page(), context);
    ready.tabIndex = index;
  });
  if (ResponsiveProp::current().isDesktop()) {
    steps.push_back([](QObject* context) { builtAhead().drawer.put(new SideDrawer, context); });
  }
  return steps;
}

void HomePage::chooseForm() {
  const bool desktop = ResponsiveProp::current().isDesktop();
  if (desktop && desktop_) return;
  if (!desktop && mobile_) return;
  parkTabs();
  if (mobile_) layout()->removeWidget(mobile_);
  if (desktop_) layout()->removeWidget(desktop_);
  discardForm(mobile_);
  discardForm(desktop_);
  mobile_ = nullptr;
  desktop_ = nullptr;
  if (desktop) {
    desktop_ = new HomeDesktopForm(this);
    layout()->addWidget(desktop_);
  } else {
    mobile_ = new HomeMobileForm(this, tab_);
    layout()->addWidget(mobile_);
  }
}

int HomePage::shownTab() const {
  if (mobile_) return mobile_->selectedIndex();
  if (desktop_) return desktop_->shownIndex();
  return -1;
}

QWidget* HomePage::tabPage(int index) {
  if (index < 0 || index >= int(pages_.size())) return nullptr;
  QPointer<QWidget>& page = pages_[std::size_t(index)];
  if (!page) {
    BuiltAhead& ready = builtAhead();
    if (ready.tab.has() && ready.tabIndex == index) {
      page = ready.tab.take();
    } else {
      page = main_page_components::tabPages()[std::size_t(index)].page();
    }
    page->setParent(this);
    page->hide();
  }
  return page;
}

void HomePage::parkTabs() {
  for (QPointer<QWidget>& page : pages_) {
    if (!page || page->parentWidget() == this) continue;
    page->hide();
    page->setParent(this);
  }
}

void HomePage::showTabIn(int index, QWidget* host) {
  parkTabs();
  if (!host) return;
  QWidget* page = tabPage(index);
  if (!page) return;
  page->setParent(host);
  host->layout()->addWidget(page);
  page->show();
}

void HomePage::back() {
  if (mobile_ && mobile_->back()) return;
  // Leaving the page; the first page of the app stays (popping it would leave an empty window).
  Navigator::closePageOf(this);
}

void HomePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // From the first showing, not the making: a page made ahead waits hidden for a few turns.
  if (std::exchange(startupScheduled_, true)) return;
  Clock::singleShot(kStartupDelayMs, this, [self = QPointer<HomePage>(this)] {
    if (!self) return;
    self->runStartupActions();
    // A return to the home makes the page anew: its drawer and tab content are then ready.
    self->buildNextAhead();
  });
}

void HomePage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Back || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
    back();
    return;
  }
  if (event->key() == Qt::Key_Escape && mobile_ && mobile_->isDrawerOpen()) {
    mobile_->closeDrawer();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HomePage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    back();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void HomePage::buildNextAhead() {
  // Only the first tab's content is the same whenever it is built; the others show the user's
  // details, which may change before the next home page opens.
  if (tabShownFirst() != 0) return;
  // Kept by the navigator: a home page opened after this one has gone still finds them.
  RouteGenerator::runAhead(aheadSteps(), this, Navigator::instance());
}

bool HomePage::isStillShown() const {
  Navigator* nav = Navigator::instance();
  if (!nav) return isVisible();
  for (int i = 0; i < nav->depth(); ++i)
    if (nav->pageAt(i) == this) return true;
  return false;
}

void HomePage::runStartupActions() {
  if (!isStillShown()) return;
  if (!lifecycle_) lifecycle_ = new AppLifecycleObserver(window(), this);
  // An exam saved already (the program ended before it removed its copy) is not offered.
  PendingExam::check(this, [this](bool pending) {
    if (pending && isStillShown()) NotifyPendingExamDialog::show(Navigator::instance());
  });
}

}  // namespace wf
