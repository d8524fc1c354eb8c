#include "components/asset_image.h"

#include <QPainter>

namespace wf {

AssetImage::AssetImage(const QString& path, std::optional<int> width, std::optional<int> height, QWidget* parent)
    : QWidget(parent), path_(path), width_(width), height_(height), natural_(DrawnImage::naturalSize(path)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
  // Drawing an SVG is slow (text in it is laid out) and decoding a picture is too, so the image
  // is drawn once at its size, on a worker from the moment the widget knows that size: the first
  // paint usually finds it ready, and a page built again finds the last one's.
  if (isLoaded() && !drawnRect().isEmpty()) DrawnImage::start(key());
}

bool AssetImage::isLoaded() const { return !natural_.isEmpty(); }

QSize AssetImage::sizeHint() const {
  if (width_ && height_) return QSize(*width_, *height_);
  if (natural_.isEmpty()) return QSize(width_.value_or(0), height_.value_or(0));
  if (width_) return QSize(*width_, qRound(*width_ * natural_.height() / natural_.width()));
  if (height_) return QSize(qRound(*height_ * natural_.width() / natural_.height()), *height_);
  return natural_.toSize();
}

QRect AssetImage::drawnRect() const {
  QSizeF drawn = natural_;
  drawn.scale(QSizeF(size()), Qt::KeepAspectRatio);
  const QSize whole(qRound(drawn.width()), qRound(drawn.height()));
  return QRect(QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2), whole);
}

DrawnImage::Key AssetImage::key() const {
  return {.path = path_, .size = drawnRect().size(), .dpr = devicePixelRatioF(), .fit = DrawnImage::Fit::Contain};
}

void AssetImage::paintEvent(QPaintEvent*) {
  if (!isLoaded()) return;
  // Keep the aspect ratio inside the box, centred on whole pixels.
  const QRect target = drawnRect();
  if (target.isEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  if (drawn_.isNull() || drawn_.deviceIndependentSize().toSize() != target.size() ||
      !qFuzzyCompare(drawn_.devicePixelRatio(), dpr))
    drawn_ = DrawnImage::now(key());
  if (drawn_.isNull()) return;
  QPainter(this).drawImage(target.topLeft(), drawn_);
}

}  // namespace wf
