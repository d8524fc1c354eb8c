#include "support/route/page_ahead.h"

#include "support/route/navigator.h"

namespace wf {

PageAhead::PageAhead(std::function<QWidget*()> make) : make_(std::move(make)) {}

PageAhead::~PageAhead() { delete page_.data(); }

std::vector<RouteGenerator::AheadStep> PageAhead::steps() {
  std::vector<RouteGenerator::AheadStep> steps;
  steps.push_back([this](QObject*) {
    page_ = make_ ? make_() : nullptr;
    if (Navigator* nav = Navigator::instance(); page_ && nav) nav->prepare(page_);
  });
  // Asked to paint a pixel beside it, the page is laid out as for a paint, and nothing is painted.
  steps.push_back([this](QObject*) {
    if (!page_) return;
    page_->ensurePolished();
    paint(QRect(-1, -1, 1, 1));
  });
  for (int band = 0; band < kBands; ++band) {
    steps.push_back([this, band](QObject*) {
      if (!page_) return;
      const int height = (page_->height() + kBands - 1) / kBands;
      paint(QRect(0, band * height, page_->width(), height) & page_->rect());
    });
  }
  return steps;
}

QWidget* PageAhead::take() {
  QWidget* page = page_.data();
  page_.clear();
  return page;
}

void PageAhead::paint(const QRect& part) {
  // Drawn into and thrown away: what counts is what the paint leaves ready.
  const qreal dpr = page_->devicePixelRatioF();
  const QSize pixels = (QSizeF(part.size()) * dpr).toSize();
  if (scratch_.width() < pixels.width() || scratch_.height() < pixels.height()) {
    scratch_ = QImage(pixels.expandedTo(scratch_.size()), QImage::Format_ARGB32_Premultiplied);
    scratch_.setDevicePixelRatio(dpr);
  }
  page_->render(&scratch_, QPoint(), QRegion(part));
}

}  // namespace wf
