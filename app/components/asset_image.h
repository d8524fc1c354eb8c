// An image from the asset bundle (SVG or raster), drawn at a given width and/or height; an
// absent dimension follows the image's aspect ratio. A missing asset takes its box and shows
// nothing.
#pragma once

#include "components/drawn_image.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace wf {

class AssetImage : public QWidget {
  Q_OBJECT
 public:
  AssetImage(const QString& path, std::optional<int> width = {}, std::optional<int> height = {},
             QWidget* parent = nullptr);

  QString path() const { return path_; }
  bool isLoaded() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect drawnRect() const;
  DrawnImage::Key key() const;
  QString path_;
  std::optional<int> width_, height_;
  QSizeF natural_;
  QImage drawn_;  // the image at the drawn size, in device pixels
};

}  // namespace wf
