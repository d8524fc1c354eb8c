#include "components/asset_image.h"

#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QPainter>
#include <QSvgRenderer>

namespace wf {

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
}

AssetImage::~AssetImage() = default;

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

void AssetImage::paintEvent(QPaintEvent*) {
  if (!isLoaded()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keep the aspect ratio inside the box, centred.
  QSizeF drawn = naturalSize();
  drawn.scale(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
  if (svg_) {
    svg_->render(&painter, target);
  } else {
    painter.drawPixmap(target, pixmap_, QRectF(pixmap_.rect()));
  }
}

}  // namespace wf
