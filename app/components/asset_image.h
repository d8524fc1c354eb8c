// An image from the asset bundle (SVG or raster), drawn at a given width and/or height; an
// absent dimension follows the image's aspect ratio. A missing asset takes its box and shows
// nothing.
#pragma once

#include <QFuture>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace wf {

class AssetImage : public QWidget {
  Q_OBJECT
 public:
  AssetImage(const QString& path, std::optional<int> width = {}, std::optional<int> height = {},
             QWidget* parent = nullptr);
  ~AssetImage() override;

  QString path() const { return path_; }
  bool isLoaded() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSizeF naturalSize() const;
  QRect drawnRect() const;
  void startRaster(const QByteArray& bytes);
  QString path_;
  std::optional<int> width_, height_;
  std::unique_ptr<QSvgRenderer> svg_;
  QPixmap pixmap_;
  QImage raster_;           // the SVG at the drawn size, in device pixels
  QFuture<QImage> pending_;  // the first raster, made on a worker
};

}  // namespace wf
