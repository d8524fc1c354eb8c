/*
 * Shows one set of page parts in either of two frames, a mobile scaffold or a desktop frame, and
 * swaps the frame when the window band changes. The constructor makes an empty layout and builds
 * the first form. Later band changes call rebuild, which takes the parts back through park,
 * discards the old form and hands the same widgets to the new one. At most one of mobile_ and
 * desktop_ is set, and appBar_ is set only alongside desktop_.
 */
#include "layout/platform_layout.h"

#include "components/focus_keeper.h"
#include "layout/custom_app_bar.h"
#include "layout/page_layout.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace wf {
namespace {

// The rounded content card. A filled one paints the page's cream in its corners too, so it
// covers its rectangle and the page is not filled beneath it.
class ContentCard : public QWidget {
 public:
  ContentCard(bool transparent, QWidget* parent) : QWidget(parent), transparent_(transparent) {
    setObjectName("ContentCard");
    // An opaque widget gets no background painted for it by Qt, so a filled card must cover every
    // pixel itself, corners included. A transparent card paints nothing and lets what lies behind
    // it show.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (transparent_) return;
    QPainter p(this);
    // A card of 100 by 60 has an inner rectangle of 72 by 32 at (14, 14). A repaint wholly inside
    // it cannot touch a corner, so the cream fills are skipped.
    const QRect inner = rect().adjusted(kRadius, kRadius, -kRadius, -kRadius);
    // Only the corners show the cream: the rest is white.
    if (!inner.contains(event->rect())) {
      const QColor cream = QColor::fromRgba(PlatformLayout::kDesktopBackground);
      for (const QRect& corner : {QRect(0, 0, kRadius, kRadius), QRect(width() - kRadius, 0, kRadius, kRadius),
                                  QRect(0, height() - kRadius, kRadius, kRadius),
                                  QRect(width() - kRadius, height() - kRadius, kRadius, kRadius)})
        p.fillRect(corner, cream);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  }

 private:
  static constexpr int kRadius = 14;
  bool transparent_;
};

}  // namespace

PlatformLayout::PlatformLayout(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName("PlatformLayout");
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  // The box layout must exist by now, since rebuild adds the form through layout().
  rebuild();
  WindowMetrics::followBand(this, [this] { rebuild(); });
  FocusKeeper::keep(this, options_.body);
}

bool PlatformLayout::focusNextPrevChild(bool next) {
  return FocusKeeper::takeLostFocus(this) || QWidget::focusNextPrevChild(next);
}

void PlatformLayout::park() {
  // Take every part back before the old form goes, so the page keeps its widgets and state.
  // Before the first form, a part the page holds stays where it is until a form takes it:
  // moving a part that has a sheet polishes it again.
  const bool first = !mobile_ && !desktop_;
  if (mobile_) mobile_->releaseParts(this);
  // The app bar is a child of the desktop frame, so its parts must leave before the frame is
  // discarded below; the bar itself goes with the frame.
  if (appBar_) appBar_->releaseParts(this);
  QList<QWidget*> parts = options_.sidePanels;
  parts << options_.body << options_.tabBar << options_.titleWidget;
  parts << options_.actions;
  for (QWidget* part : parts) {
    if (!part) continue;
    // A part with no place in the next form must not float over it; buildDesktop shows again the
    // parts it places itself.
    part->hide();
    if (!first || !part->parentWidget()) part->setParent(this);
  }
  for (QWidget* old : {static_cast<QWidget*>(mobile_), desktop_}) {
    if (!old) continue;
    layout()->removeWidget(old);
    discardForm(old);
  }
  mobile_ = nullptr;
  desktop_ = nullptr;
  appBar_ = nullptr;
}

void PlatformLayout::rebuild() {
  const int key = ResponsiveProp::current().isMobile() ? 0 : 1;
  // formKey_ starts at -1, so the first call builds a form whichever key it gets. Later calls with
  // an unchanged key leave the widgets alone.
  if (key == formKey_) return;
  formKey_ = key;
  park();
  if (key == 0) {
    // Neither the panels nor the title widget is handed to PageLayout, so they stay hidden until a
    // desktop form takes them.
    for (QWidget* panel : options_.sidePanels) panel->hide();
    if (options_.titleWidget) options_.titleWidget->hide();
    mobile_ = new PageLayout({.body = options_.body,
                              .title = options_.title,
                              .subtitle = options_.subtitle,
                              .actions = options_.actions,
                              .tabBar = options_.tabBar,
                              .backgroundColour = options_.backgroundColour},
                             this);
    layout()->addWidget(mobile_);
  } else {
    if (options_.tabBar) options_.tabBar->hide();
    desktop_ = buildDesktop();
    layout()->addWidget(desktop_);
  }
  // The desktop form's cream covers the page; the mobile scaffold paints its own.
  setAttribute(Qt::WA_OpaquePaintEvent, desktop_ != nullptr);
  update();
}

QWidget* PlatformLayout::buildDesktop() {
  auto* frame = new QWidget(this);
  frame->setObjectName("DesktopFrame");
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new CustomAppBar({.title = options_.title,
                              .isHome = options_.isHome,
                              .actions = options_.actions,
                              .subtitle = options_.subtitle,
                              .titleWidget = options_.titleWidget,
                              .showBack = options_.showBack,
                              .onBack = options_.onBack},
                             frame);
  column->addWidget(appBar_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const auto& panels = options_.sidePanels;
  if (!panels.isEmpty()) {
    panels.first()->setParent(frame);
    row->addWidget(panels.first());
    // Changing the parent with setParent hides a widget, so show has to come after it.
    panels.first()->show();
  }
  auto* content = new QWidget(frame);
  content->setObjectName("ContentColumn");
  auto* contentBox = new QVBoxLayout(content);
  const int side = options_.isHome ? 10 : 40;
  contentBox->setContentsMargins(side, 20, side, 20);
  auto* card = new ContentCard(options_.isTransparent, content);
  auto* cardBox = new QVBoxLayout(card);
  // Together with the outer margin this leaves 10 + 10 = 20 pixels on each side of the body on the
  // home page and 40 + 20 = 60 on other pages.
  const int inner = options_.isHome ? 10 : 20;
  cardBox->setContentsMargins(inner, inner, inner, inner);
  if (options_.body) {
    options_.body->setParent(card);
    cardBox->addWidget(options_.body);
    options_.body->show();
  }
  contentBox->addWidget(card);
  row->addWidget(content, 1);
  // With a single panel first() and last() are the same widget, so the right side needs at least
  // two. With three, the middle one is not placed and stays hidden.
  if (panels.size() >= 2) {
    panels.last()->setParent(frame);
    row->addWidget(panels.last());
    panels.last()->show();
  }
  column->addLayout(row, 1);
  return frame;
}

void PlatformLayout::paintEvent(QPaintEvent*) {
  if (desktop_) QPainter(this).fillRect(rect(), QColor::fromRgba(kDesktopBackground));
}

}  // namespace wf
