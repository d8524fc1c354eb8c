#include "components/drawn_image.h"

#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QBuffer>
#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPromise>
#include <QSvgRenderer>
#include <QThreadPool>

#include <memory>

namespace wf {
namespace {

// Enough for every picture of a few screens at their shown sizes (the banner at 1280 wide is
// about 1 MB); the drawings used longest ago go first.
constexpr int kBudgetKiB = 24 * 1024;

struct Store {
  QCache<QString, QFuture<QImage>> drawings{kBudgetKiB};
  QHash<QString, QSizeF> natural;
};

Store& store() {
  static Store s;
  return s;
}

bool isSvg(const QString& path) { return path.endsWith(".svg", Qt::CaseInsensitive); }

// A reader held to the format its file's suffix names: one that may guess loads every image
// plugin to ask each whether it reads the format, before it tries those Qt has built in (PNG).
void readAs(QImageReader& reader, const QString& path) {
  const qsizetype dot = path.lastIndexOf('.');
  if (dot < 0) return;
  reader.setFormat(path.mid(dot + 1).toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
}

QSize devicePixels(const DrawnImage::Key& key) { return (QSizeF(key.size) * key.dpr).toSize(); }

// By the file the path names now, so a test's own asset folder is not served another's drawing.
QString idOf(const DrawnImage::Key& key) {
  return QStringLiteral("%1|%2x%3|%4|%5")
      .arg(AssetBundle::filePath(key.path))
      .arg(key.size.width())
      .arg(key.size.height())
      .arg(key.dpr)
      .arg(int(key.fit));
}

int costOf(const DrawnImage::Key& key) {
  const QSize device = devicePixels(key);
  return std::max(1, int(qint64(device.width()) * device.height() * 4 / 1024));
}

QSizeF svgSize(const QSvgRenderer& svg) {
  const QRectF box = svg.viewBoxF();
  return box.isEmpty() ? QSizeF(svg.defaultSize()) : box.size();
}

// Where the image lies in a box of `box` (logical pixels): all of it, or covering it, centred.
QRectF placed(QSizeF natural, QSizeF box, DrawnImage::Fit fit) {
  if (fit == DrawnImage::Fit::Contain || natural.isEmpty()) return QRectF(QPointF(0, 0), box);
  const QSizeF scaled = natural.scaled(box, Qt::KeepAspectRatioByExpanding);
  return QRectF(QPointF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
}

QImage blank(const DrawnImage::Key& key) {
  QImage image(devicePixels(key), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(key.dpr);
  image.fill(Qt::transparent);
  return image;
}

// Runs on a worker or, for a paint that cannot wait, on the UI thread: touches nothing shared.
QImage draw(const DrawnImage::Key& key) {
  if (key.size.isEmpty()) return {};
  const auto bytes = AssetBundle::readBytes(key.path);
  if (!bytes) return {};
  if (isSvg(key.path)) {
    QSvgRenderer svg(*bytes);
    if (!svg.isValid()) return {};
    QImage image = blank(key);
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(key.size)));
    svg.render(&painter, placed(svgSize(svg), QSizeF(key.size), key.fit));
    return image;
  }
  QBuffer buffer;
  buffer.setData(*bytes);
  QImageReader reader(&buffer);
  readAs(reader, key.path);
  const QImage source = reader.read();
  if (source.isNull()) return {};
  // Scaled in device pixels with the smooth filter, then the box's part of it cut out.
  const QRectF where = placed(QSizeF(source.size()), QSizeF(key.size), key.fit);
  const QSize scaledSize = (where.size() * key.dpr).toSize().expandedTo(devicePixels(key));
  QImage scaled = source.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QSize device = devicePixels(key);
  const QPoint cut((scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2);
  QImage image = cut.isNull() && scaled.size() == device ? scaled : scaled.copy(QRect(cut, device));
  image.setDevicePixelRatio(key.dpr);
  return image;
}

// A PNG's size from its header (the IHDR chunk comes first), without an image reader: the
// first reader of the process scans the image plugins.
QSize pngHeaderSize(const QByteArray& bytes) {
  static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || !bytes.startsWith(signature) || bytes.mid(12, 4) != "IHDR") return {};
  auto word = [&bytes](int at) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return qint64(b[0]) << 24 | qint64(b[1]) << 16 | qint64(b[2]) << 8 | qint64(b[3]);
  };
  const qint64 width = word(16), height = word(20);
  if (width <= 0 || height <= 0 || width > 1 << 16 || height > 1 << 16) return {};
  return QSize(int(width), int(height));
}

QSizeF readNaturalSize(const QString& path) {
  const auto bytes = AssetBundle::readBytes(path);
  if (!bytes) return {};
  if (isSvg(path)) {
    QSvgRenderer svg(*bytes);
    return svg.isValid() ? svgSize(svg) : QSizeF();
  }
  if (const QSize png = pngHeaderSize(*bytes); png.isValid()) return QSizeF(png);
  QBuffer buffer;
  buffer.setData(*bytes);
  QImageReader reader(&buffer);
  readAs(reader, path);
  const QSize header = reader.size();  // from the header, nothing decoded
  if (header.isValid()) return QSizeF(header);
  return QSizeF(reader.read().size());
}

}  // namespace

QImage DrawnImage::ready(const Key& key) {
  const QFuture<QImage>* kept = store().drawings.object(idOf(key));
  if (!kept || !kept->isFinished() || kept->resultCount() == 0) return {};
  return kept->result();
}

QFuture<QImage> DrawnImage::start(const Key& key) {
  const QString id = idOf(key);
  if (const QFuture<QImage>* kept = store().drawings.object(id)) return *kept;
  auto promise = std::make_shared<QPromise<QImage>>();
  QFuture<QImage> future = promise->future();
  QThreadPool::globalInstance()->start([promise, key] {
    promise->start();  // from here a paint that needs the image waits for it
    promise->addResult(draw(key));
    promise->finish();
  });
  store().drawings.insert(id, new QFuture<QImage>(future), costOf(key));
  return future;
}

QImage DrawnImage::now(const Key& key) {
  const QString id = idOf(key);
  if (const QFuture<QImage>* kept = store().drawings.object(id)) {
    QFuture<QImage> drawing = *kept;
    if (drawing.isStarted() || drawing.isFinished()) {
      drawing.waitForFinished();
      return drawing.resultCount() > 0 ? drawing.result() : QImage();
    }
  }
  // Queued behind other work: drawn here, and kept in place of the queued one (which still
  // finishes for whoever follows it).
  const QImage image = draw(key);
  store().drawings.insert(id, new QFuture<QImage>(QtFuture::makeReadyFuture(image)), costOf(key));
  return image;
}

QSizeF DrawnImage::naturalSize(const QString& path) {
  auto& natural = store().natural;
  const QString file = AssetBundle::filePath(path);
  if (auto it = natural.constFind(file); it != natural.constEnd()) return *it;
  const QSizeF size = readNaturalSize(path);
  if (size.isEmpty()) {
    log("Asset not found: " + path);
    return size;  // not kept: the asset may be there the next time
  }
  natural.insert(file, size);
  return size;
}

void DrawnImage::clearForTests() {
  store().drawings.clear();
  store().natural.clear();
}

}  // namespace wf
