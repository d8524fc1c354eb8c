/*
 * Looks a drawing up in Qt's pixmap cache by key and paints it only on a miss.
 */
#include "components/cached_drawing.h"

#include <QPainter>
#include <QPixmapCache>

namespace wf {

QPixmap cachedDrawing(const QString& key, const std::function<QPixmap()>& start, const Drawing& draw) {
  QPixmap pixmap;
  // A hit runs neither callback, so the key must name everything the drawing depends on, size and
  // dpr included.
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = start();
  QPainter painter(&pixmap);
  draw(painter);
  painter.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QPixmap cachedDrawing(const QString& key, QSizeF size, qreal dpr, const Drawing& draw) {
  return cachedDrawing(
      key,
      [&] {
        QPixmap blank((size * dpr).toSize());
        blank.setDevicePixelRatio(dpr);
        blank.fill(Qt::transparent);
        return blank;
      },
      draw);
}

}  // namespace wf
