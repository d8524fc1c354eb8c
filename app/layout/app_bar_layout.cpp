/*
 * Stacks a toolbar, an optional tab bar and a spare strip in one column, and paints the curved
 * fill behind them itself. The constructor takes over the actions and the tab bar by making them
 * its children. Whether the back button shows is settled each time the bar is shown, from the
 * navigator's state.
 */
#include "layout/app_bar_layout.h"

#include "components/elided_label.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "layout/back_button.h"
#include "support/route/navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

AppBarLayout::AppBarLayout(const QString& title, const QList<QWidget*>& actions, QTabBar* tabBar,
                           std::optional<QString> subtitle, QWidget* parent)
    : QWidget(parent), subtitle_(std::move(subtitle)) {
  setObjectName("AppBarLayout");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* toolbar = new QWidget(this);
  // subtitle_ is already set by the initialiser list, so the height is right here: 80 with a
  // subtitle, 56 without. An empty string that is present still counts as a subtitle.
  toolbar->setFixedHeight(toolbarHeight());
  auto* row = new QHBoxLayout(toolbar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);

  QToolButton* back = createBackButton(toolbar, pairs::kNarrowBar.fillColour());
  connect(back, &QToolButton::clicked, this, [this] { Navigator::closePageOf(this); });
  back_ = back;
  row->addWidget(back);

  auto* titles = new QWidget(toolbar);
  auto* titleColumn = new QVBoxLayout(titles);
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleColumn->setSpacing(5);
  titleColumn->addStretch(1);
  title_ = new ElidedLabel(title, titles);
  title_->setObjectName("AppBarTitle");
  applyTextStyle(title_, {.px = 20, .weight = QFont::Medium, .colour = Qt::white, .align = Qt::AlignCenter});
  titleColumn->addWidget(title_);
  if (subtitle_) {
    auto* sub = new ElidedLabel(*subtitle_, titles);
    sub->setObjectName("AppBarSubtitle");
    applyTextStyle(sub, {.px = 15, .pair = &pairs::kNarrowBarSubtitle, .align = Qt::AlignCenter});
    titleColumn->addWidget(sub);
  }
  titleColumn->addStretch(1);
  row->addWidget(titles, 1);
  for (QWidget* action : actions) {
    // In Qt setParent() hides the widget, hence the show() below.
    action->setParent(toolbar);
    // An action may arrive with a focus ring set for another background, so the ring is told this
    // bar's fill.
    if (FocusRing* ring = FocusRing::of(action)) ring->setUnder(pairs::kNarrowBar.fillColour());
    action->show();
    row->addWidget(action);
  }
  if (actions.isEmpty()) row->addSpacing(48);  // keeps the title centred against the back button
  column->addWidget(toolbar);

  if (tabBar) {
    tabBar->setParent(this);
    tabBar->show();
    column->addWidget(tabBar);
  }
  column->addSpacing(12);  // room for the rounded bottom
}

QString AppBarLayout::title() const { return title_->fullText(); }

int AppBarLayout::toolbarHeight() const { return subtitle_ ? kToolbarHeightWithSubtitle : kToolbarHeight; }

void AppBarLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Navigator* nav = Navigator::instance();
  // During construction the bar need not be inside its page yet, so the ancestor test has to wait
  // until it is shown.
  back_->setVisible(nav && nav->canPop() && nav->currentPage() && nav->currentPage()->isAncestorOf(this));
}

void AppBarLayout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Square top, bottom corners rounded with an elliptical radius of 40 across and 20 down.
  const QRectF r = rect();
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.topRight());
  path.lineTo(r.right(), r.bottom() - 20);
  // Angles run anticlockwise from three o'clock, so negative sweeps go clockwise. For a bar 400
  // wide and 100 high, this arc runs from (400, 80) to (360, 100), and the one on the left from
  // (40, 100) to (0, 80); closing the path draws the left edge.
  path.arcTo(QRectF(r.right() - 80, r.bottom() - 40, 80, 40), 0, -90);
  path.lineTo(r.left() + 40, r.bottom());
  path.arcTo(QRectF(r.left(), r.bottom() - 40, 80, 40), -90, -90);
  path.closeSubpath();
  p.fillPath(path, pairs::kNarrowBar.fillColour());
}

}  // namespace wf
