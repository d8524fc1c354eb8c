#include "pages/study/literature/cover_image.h"

#include "components/fixed_colours.h"

#include "util/core/asset_bundle.h"

#include <QPainter>
#include <QPainterPath>

namespace wf {

CoverImage::CoverImage(const QString& assetPath, QWidget* parent) : QWidget(parent), path_(assetPath) {
  setObjectName("CoverImage");
  if (const auto bytes = AssetBundle::readBytes(assetPath)) pixmap_.loadFromData(*bytes);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

double CoverImage::aspect() const {
  // Covers are portrait, two by three, when the picture cannot tell.
  return isLoaded() && pixmap_.width() > 0 ? double(pixmap_.height()) / pixmap_.width() : 1.5;
}

int CoverImage::heightForWidth(int width) const { return int(width * aspect() + 0.5); }

QSize CoverImage::sizeHint() const { return QSize(90, heightForWidth(90)); }

void CoverImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Never stretched: as wide as the box allows at the picture's own shape, top and centre.
  int w = width(), h = heightForWidth(w);
  if (h > height()) {
    h = height();
    w = int(h / aspect() + 0.5);
  }
  const QRectF box((width() - w) / 2.0, 0, w, h);
  QPainterPath clip;
  clip.addRoundedRect(box, 5, 5);
  p.setClipPath(clip);
  if (isLoaded()) {
    p.drawPixmap(box.toRect(), pixmap_);
  } else {
    p.fillRect(box, fixed::grey300());
  }
}

}  // namespace wf
