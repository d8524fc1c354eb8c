/*
 * Holds a body in a padded box and puts an app bar above it when the window's width band calls for
 * one. rebuildBar() runs once from the constructor and again on band changes, moving the same
 * actions and tab bar from the old bar to the new. The page keeps them between bars, until
 * releaseParts() gives them away.
 */
#include "layout/page_layout.h"

#include "layout/app_bar_layout.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/window_metrics.h"

#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace wf {
namespace {

QColor backgroundOf(const std::optional<QColor>& asked) {
  return PlatformParams::getPlatformOtherColour(asked, asked.has_value(), true);
}

}  // namespace

PageLayout::PageLayout(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName("PageLayout");
  // A solid fill covers the scaffold: nothing beneath it is painted.
  setAttribute(Qt::WA_OpaquePaintEvent, backgroundOf(options_.backgroundColour).alpha() == 255);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  bodyBox_ = new QWidget(this);
  bodyBox_->setObjectName("PageBody");
  auto* inner = new QVBoxLayout(bodyBox_);
  const int side = options_.title == "Exam" ? 0 : 10;
  inner->setContentsMargins(side, 8, side, 8);
  if (options_.body) {
    options_.body->setParent(bodyBox_);
    inner->addWidget(options_.body, 1);
    options_.body->show();
  } else {
    inner->addStretch(1);
  }
  column_->addWidget(bodyBox_, 1);
  // barKey_ starts at -1, which matches neither form, so this first call always goes through.
  rebuildBar();
  WindowMetrics::followBand(this, [this] { rebuildBar(); });
}

PageLayout::~PageLayout() = default;

void PageLayout::rebuildBar() {
  // The bands other than Desktop share key 0, so a change between them keeps the present bar.
  const int key = WindowMetrics::band() == WidthBand::Desktop ? 1 : 0;
  if (key == barKey_) return;
  barKey_ = key;
  if (bar_) {
    // The actions and the tab bar belong to the page; keep them for the next bar.
    for (QWidget* action : options_.actions) {
      action->hide();
      action->setParent(this);
    }
    if (options_.tabBar) {
      options_.tabBar->hide();
      options_.tabBar->setParent(this);
    }
    column_->removeWidget(bar_);
    // The page's own widgets must be out of the bar by now, or they would go with it.
    discardForm(bar_);
    bar_ = nullptr;
  }
  QWidget* bar = PlatformWidgets::platformAppBar(options_.title, options_.subtitle, options_.actions, options_.tabBar);
  // The cast is unchecked: platformAppBar() has to return an AppBarLayout or null.
  bar_ = static_cast<AppBarLayout*>(bar);
  if (bar_) {
    bar_->setParent(this);
    column_->insertWidget(0, bar_);
    bar_->show();
  } else {
    // With no bar to hold them, these widgets have no place in the layout and must not show over
    // the body.
    for (QWidget* action : options_.actions) action->hide();
    if (options_.tabBar) options_.tabBar->hide();
  }
}

void PageLayout::releaseParts(QWidget* keeper) {
  QList<QWidget*> parts = options_.actions;
  if (options_.tabBar) parts.append(options_.tabBar);
  if (options_.body) parts.append(options_.body);
  for (QWidget* part : parts) {
    part->hide();
    part->setParent(keeper);
  }
  // Once cleared, a later rebuildBar() can't pull back widgets that now belong to `keeper`.
  options_.actions.clear();
  options_.tabBar = nullptr;
  options_.body = nullptr;
}

void PageLayout::paintEvent(QPaintEvent*) {
  const QColor background = backgroundOf(options_.backgroundColour);
  if (background.alpha() == 0) return;
  QPainter(this).fillRect(rect(), background);
}

}  // namespace wf
