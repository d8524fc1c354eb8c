/*
 * A coloured title bar stands above one line of text on a white page. The constructor builds the
 * layout and keeps hold of the back button alone, whose visibility is settled anew at each show
 * event by asking the navigator.
 */
#include "pages/error/error_page.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "support/route/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

ErrorPage::ErrorPage(QWidget* parent) : QWidget(parent) {
  setObjectName("ErrorPage");
  // Without auto fill a child widget lets its parent show through, and the palette colour set
  // below would not be painted. The bar needs the same.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);

  auto* bar = new QWidget(this);
  bar->setObjectName("ErrorPageBar");
  bar->setFixedHeight(56);
  bar->setAutoFillBackground(true);
  QPalette bp = bar->palette();
  bp.setColor(QPalette::Window, fixed::errorBar());
  bar->setPalette(bp);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 4, 0);

  auto* back = new QToolButton(bar);
  back->setObjectName("BackButton");
  back->setFont(Icons::materialFont(24));
  back->setText(Icons::material("arrow_back"));
  back->setAutoRaise(true);
  back->setFixedSize(48, 48);
  back->setCursor(Qt::PointingHandCursor);
  // 48 less 4 on either side leaves 40, and half of that is the radius of 20, so the ring is a
  // circle.
  FocusRing::attach(back, {.radius = 20, .inset = QMargins(4, 4, 4, 4), .under = bp.color(QPalette::Window)});
  back->setStyleSheet("QToolButton { color: white; border: none; }");
  connect(back, &QToolButton::clicked, this, [this] { Navigator::closePageOf(this); });
  back_ = back;

  QLabel* title = textLabel(
      "Error Page",
      {.px = 20, .weight = QFont::Medium, .colour = Qt::white, .align = Qt::AlignCenter, .name = "ErrorPageTitle"},
      bar);

  barRow->addWidget(back);
  barRow->addWidget(title, 1);
  barRow->addSpacing(48);  // balances the back button so the title stays centred

  QLabel* text = textLabel("Error displaying page!!!", {.name = "ErrorPageText"}, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(text, 0, Qt::AlignLeft | Qt::AlignTop);
  column->addStretch(1);
}

// Asked at show time, since the page is not yet in the navigator while it is being constructed.
// The button is hidden when there is no navigator, nothing to pop, or another page is current, as
// closing would then have no page to return to.
void ErrorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Navigator* nav = Navigator::instance();
  back_->setVisible(nav && nav->canPop() && nav->currentPage() == this);
}

}  // namespace wf
