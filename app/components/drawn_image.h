// Asset images drawn at the size they are shown, once in the process: an SVG rasterised, a PNG
// decoded and scaled, on a worker of the pool. Each drawing is kept by asset, size, fit and
// device pixel ratio (within a budget of memory), so a page built again paints what was drawn
// for the last one instead of decoding its pictures anew. Call on the UI thread.
#pragma once

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace wf {

class DrawnImage {
 public:
  enum class Fit {
    Contain,  // the whole image, stretched to the size (which the caller gives in its aspect)
    Cover,    // the image filling the size with its aspect kept, what overflows cut evenly
  };
  struct Key {
    QString path;
    QSize size;  // logical pixels
    qreal dpr = 1;
    Fit fit = Fit::Contain;
  };

  // The image of `key` when it has been drawn, else a null image.
  static QImage ready(const Key& key);
  // The drawing of `key`: the kept one, or one started now on the pool (queued when no worker
  // is free). Its image is null when the asset is missing or cannot be read.
  static QFuture<QImage> start(const Key& key);
  // The image of `key` for a paint that cannot wait for a later one: a drawing a worker has
  // begun is waited for; one that has not begun is drawn here.
  static QImage now(const Key& key);
  // The asset's own size (an SVG's view box, a raster image's header), read once per path
  // without drawing it; empty when the asset is missing or cannot be read.
  static QSizeF naturalSize(const QString& path);
  // Forgets every drawing (tests of the first use).
  static void clearForTests();
};

}  // namespace wf
