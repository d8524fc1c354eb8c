// Shapes that cost more to rasterise than to copy (antialiased rounded boxes, their soft
// shadows), drawn once into a pixmap kept in Qt's pixmap cache and copied from there after.
#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace wf {

using Drawing = std::function<void(QPainter&)>;

// The pixmap kept under `key`; when there is none, `draw` paints onto what `start` gives and
// the result is kept.
QPixmap cachedDrawing(const QString& key, const std::function<QPixmap()>& start, const Drawing& draw);
// The same onto a transparent pixmap of `size` logical pixels at `dpr`.
QPixmap cachedDrawing(const QString& key, QSizeF size, qreal dpr, const Drawing& draw);

}  // namespace wf
