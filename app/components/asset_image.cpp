#include "components/asset_image.h"

#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QPainter>
#include <QPromise>
#include <QSvgRenderer>
#include <QThreadPool>

#include <memory>

namespace wf {
namespace {

QImage rasterise(QSvgRenderer& svg, QSize logical, qreal dpr) {
  QImage image(logical * dpr, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(logical)));
  return image;
}

}  // namespace

AssetImage::AssetImage(const QString& path, std::optional<int> width, std::optional<int> height, QWidget* parent)
    : QWidget(parent), path_(path), width_(width), height_(height) {
  const auto bytes = AssetBundle::readBytes(path);
  if (!bytes) {
    log("Asset not found: " + path);
  } else if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    svg_ = std::make_unique<QSvgRenderer>(*bytes);
    if (!svg_->isValid()) svg_.reset();
  } else {
    pixmap_.loadFromData(*bytes);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
  if (svg_) startRaster(*bytes);
}

AssetImage::~AssetImage() {
  if (pending_.isValid()) pending_.waitForFinished();
}

bool AssetImage::isLoaded() const { return svg_ || !pixmap_.isNull(); }

QSizeF AssetImage::naturalSize() const {
  if (svg_) {
    const QRectF box = svg_->viewBoxF();
    return box.isEmpty() ? QSizeF(svg_->defaultSize()) : box.size();
  }
  if (!pixmap_.isNull()) return QSizeF(pixmap_.size()) / pixmap_.devicePixelRatio();
  return QSizeF(0, 0);
}

QSize AssetImage::sizeHint() const {
  const QSizeF natural = naturalSize();
  if (width_ && height_) return QSize(*width_, *height_);
  if (natural.isEmpty()) return QSize(width_.value_or(0), height_.value_or(0));
  if (width_) return QSize(*width_, qRound(*width_ * natural.height() / natural.width()));
  if (height_) return QSize(qRound(*height_ * natural.width() / natural.height()), *height_);
  return natural.toSize();
}

QRect AssetImage::drawnRect() const {
  QSizeF drawn = naturalSize();
  drawn.scale(QSizeF(size()), Qt::KeepAspectRatio);
  const QSize whole(qRound(drawn.width()), qRound(drawn.height()));
  return QRect(QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2), whole);
}

// Drawing an SVG is slow (text in it is laid out on every paint), so it is drawn once into an
// image per size. The first image is made on a worker from the moment the widget knows its size,
// so the first paint usually finds it ready; without a free worker the paint makes it.
void AssetImage::startRaster(const QByteArray& bytes) {
  const QSize logical = drawnRect().size();
  const qreal dpr = devicePixelRatioF();
  if (logical.isEmpty()) return;
  auto promise = std::make_shared<QPromise<QImage>>();
  promise->start();
  QFuture<QImage> future = promise->future();
  const bool started = QThreadPool::globalInstance()->tryStart([promise, bytes, logical, dpr] {
    QSvgRenderer svg(bytes);
    promise->addResult(rasterise(svg, logical, dpr));
    promise->finish();
  });
  if (started) pending_ = future;
}

void AssetImage::paintEvent(QPaintEvent*) {
  if (!isLoaded()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Keep the aspect ratio inside the box, centred on whole pixels.
  const QRect target = drawnRect();
  if (!svg_) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QRectF(target), pixmap_, QRectF(pixmap_.rect()));
    return;
  }
  const qreal dpr = devicePixelRatioF();
  if (pending_.isValid()) {
    pending_.waitForFinished();  // already running: it was started on a free worker
    if (pending_.resultCount() > 0) raster_ = pending_.result();
    pending_ = {};
  }
  if (raster_.isNull() || raster_.deviceIndependentSize().toSize() != target.size() ||
      !qFuzzyCompare(raster_.devicePixelRatio(), dpr))
    raster_ = rasterise(*svg_, target.size(), dpr);
  painter.drawImage(target.topLeft(), raster_);
}

}  // namespace wf
