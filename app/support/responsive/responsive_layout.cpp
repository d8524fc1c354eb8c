/*
 * Swaps the one child of a host widget when the main window's width calls for another form. Each
 * view turns the width into a key, and rebuild() acts only when the key differs from the one
 * shown. The first form is built in the constructor, before the view starts to follow the band. An
 * old form goes through discardForm, so that followers inside it are passed over while it waits to
 * be deleted.
 */
#include "support/responsive/responsive_layout.h"

#include <QVBoxLayout>

namespace wf {
namespace {

void replaceContent(QWidget* host, QWidget*& content, QWidget* next) {
  if (content) {
    host->layout()->removeWidget(content);
    discardForm(content);
  }
  content = next;
  if (content) {
    content->setParent(host);
    host->layout()->addWidget(content);
    content->show();
  }
}

QVBoxLayout* bareLayout(QWidget* host) {
  auto* box = new QVBoxLayout(host);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  return box;
}

}  // namespace

ResponsiveLayout::ResponsiveLayout(Builder builder, Make desktop, Make mobile, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)), desktop_(std::move(desktop)), mobile_(std::move(mobile)) {
  setObjectName("ResponsiveLayout");
  bareLayout(this);
  rebuild();
  WindowMetrics::followBand(this, [this] { rebuild(); });
}

int ResponsiveLayout::formKey() const {
  const ResponsiveProp prop = ResponsiveProp::current();
  if (builder_) return int(WindowMetrics::bandOf(prop.screenWidth));  // the builder may test either breakpoint
  if (desktop_ && prop.isDesktop()) return 10;
  // With a mobile view and no builder, going from 700 to 500 gives 11 both times, so the view and
  // its state are kept.
  if (mobile_) return 11;
  return 12;
}

void ResponsiveLayout::rebuild() {
  const int key = formKey();
  if (key == shownKey_) return;
  shownKey_ = key;
  QWidget* next = nullptr;
  if (builder_) next = builder_(ResponsiveProp::current());
  else if (key == 10) next = desktop_();
  else if (key == 11) next = mobile_();
  replaceContent(this, content_, next);
  if (!content_) setFixedSize(0, 0);
  else {
    // Lifts the fixed 0 x 0 that an earlier empty form may have left, which would keep this one
    // from getting any room.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

PlatformView::PlatformView(Make mobile, Make desktop, QWidget* parent)
    : QWidget(parent), mobile_(std::move(mobile)), desktop_(std::move(desktop)) {
  setObjectName("PlatformView");
  bareLayout(this);
  rebuild();
  WindowMetrics::followBand(this, [this] { rebuild(); });
}

void PlatformView::rebuild() {
  const int key = ResponsiveProp::current().isMobile() ? 0 : 1;
  if (key == shownKey_) return;
  shownKey_ = key;
  const Make& make = key == 0 ? mobile_ : desktop_;
  replaceContent(this, content_, make ? make() : nullptr);
}

}  // namespace wf
