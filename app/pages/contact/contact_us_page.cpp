/*
 * Two tab bars steer one stack of pages: the first is handed to the platform frame, the second
 * sits in a header inside the body. A click on either bar, a sideways drag or a call from outside
 * ends in setCurrentTab, which moves the stack and then brings both bars to the same index. The
 * header comes and goes with the width, so the bars have to agree even while one is out of sight.
 * Drags are noticed by an event filter on the widgets that stand under the stack when the page is
 * built.
 */
#include "pages/contact/contact_us_page.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/readable_colour.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "layout/platform_layout.h"
#include "pages/contact/contact_us_fragment.h"
#include "pages/faq/faq_fragment.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace wf {
namespace {

// `under`: the fill the bar lies on, which its focus ring stands out from.
QTabBar* tabBar(const QString& selected, const QString& other, const QColor& under, QWidget* parent) {
  auto* bar = new QTabBar(parent);
  FocusRing::attach(bar, {.radius = 4, .under = under});
  // The order must match the order in which the pages join the stack, as the index passes between
  // them unchanged: 0 is "Contact Us", 1 is "FAQ".
  bar->addTab("Contact Us");
  bar->addTab("FAQ");
  bar->setExpanding(true);
  bar->setDrawBase(false);
  bar->setDocumentMode(true);
  const QColor indicator = PartnerParams::instance().primary500();
  // %1 is the colour of the unselected tabs, %2 and %3 the text and underline of the selected one.
  // The transparent border of 3 px keeps a label from jumping when its tab gains the coloured one.
  bar->setStyleSheet(
      QString("QTabBar::tab { background: transparent; color: %1; padding: 10px 16px; min-height: 18px; border: none;"
              " border-bottom: 3px solid transparent; font-weight: 500; }"
              "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %3; }")
          .arg(other, selected, indicator.name()));
  return bar;
}

}  // namespace

ContactUsPage::ContactUsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("ContactUsPage");
  const QString primary = pairs::kPrimaryOnWhite.textColour().name();
  // On the narrow app bar: the other tab's grey-blue in the shade that reads on the bar.
  mobileTabs_ = tabBar(QColor(Qt::white).name(),
                       ReadableColour::readable(fixed::blueGrey200(), pairs::kNarrowBar.fillColour()).name(),
                       pairs::kNarrowBar.fillColour(), nullptr);
  mobileTabs_->setObjectName("MobileTabBar");

  auto* body = new QWidget;
  body->setObjectName("ContactBody");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  desktopHeader_ = new QWidget(body);
  desktopHeader_->setObjectName("ContactDesktopBar");
  auto* headerColumn = new QVBoxLayout(desktopHeader_);
  headerColumn->setContentsMargins(0, 4, 0, 4);
  headerColumn->addWidget(textLabel("Contact",
                                    {.px = 20,
                                     .weight = QFont::Medium,
                                     .colour = fixed::ink(),
                                     .align = Qt::AlignCenter,
                                     .name = "ContactDesktopTitle"},
                                    desktopHeader_));
  desktopTabs_ = tabBar(primary, primary, Qt::white, desktopHeader_);
  desktopTabs_->setObjectName("DesktopTabBar");
  headerColumn->addWidget(desktopTabs_);
  column->addWidget(desktopHeader_);

  stack_ = new QStackedWidget(body);
  stack_->setObjectName("ContactTabs");
  stack_->addWidget(new ContactUsFragment(PartnerParams::instance(), stack_));
  stack_->addWidget(new FaqFragment(stack_));
  column->addWidget(stack_, 1);

  // Connected once stack_ is filled, because setCurrentTab reads it.
  for (QTabBar* bar : {mobileTabs_, desktopTabs_})
    connect(bar, &QTabBar::currentChanged, this, [this](int index) { setCurrentTab(index); });

  frame_ = new PlatformLayout({.body = body, .title = "Contact Us", .tabBar = mobileTabs_}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame_);

  // Swiping: a sideways drag over the content, caught before the lists see it.
  for (QWidget* w : stack_->findChildren<QWidget*>()) w->installEventFilter(this);
  followWidth();
  WindowMetrics::followBand(this, [this] { followWidth(); });
}

void ContactUsPage::followWidth() { desktopHeader_->setVisible(!ResponsiveProp::current().isMobile()); }

int ContactUsPage::currentTab() const { return stack_->currentIndex(); }

// An index outside the stack is dropped, so a swipe may step without checking: from tab 0 a drag
// to the right asks for -1, from tab 1 a drag to the left asks for 2, and both change nothing.
void ContactUsPage::setCurrentTab(int index) {
  if (index < 0 || index >= stack_->count()) return;
  stack_->setCurrentIndex(index);
  for (QTabBar* bar : {mobileTabs_, desktopTabs_}) {
    // Without the blocker a bar moved to a new index would emit currentChanged and enter this
    // method again.
    const QSignalBlocker block(bar);
    bar->setCurrentIndex(index);
  }
}

// The press is kept in global coordinates, so it can be compared with a release that reaches
// another child. Presses are passed on, so the widgets still react to them.
bool ContactUsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    pressAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  } else if (event->type() == QEvent::MouseButtonRelease && pressAt_) {
    const QPoint delta = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *pressAt_;
    pressAt_.reset();
    // The drag must be longer than 60 and more than twice as wide as it is high: -80 by 30 moves
    // to the next tab, while -80 by 45 fails, 80 being less than 90, and goes on as an ordinary
    // release. A swipe that counts is withheld from the watched widget.
    if (std::abs(delta.x()) > 60 && std::abs(delta.x()) > 2 * std::abs(delta.y())) {
      setCurrentTab(currentTab() + (delta.x() < 0 ? 1 : -1));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace wf
