// A cover picture from the asset bundle, as wide as it is given and as high as its shape asks,
// with corners rounded by 5. A cover that cannot be read keeps a grey box of the usual shape.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace wf {

class CoverImage : public QWidget {
  Q_OBJECT
 public:
  explicit CoverImage(const QString& assetPath, QWidget* parent = nullptr);

  QString path() const { return path_; }
  bool isLoaded() const { return !pixmap_.isNull(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double aspect() const;  // height per width
  QString path_;
  QPixmap pixmap_;
};

}  // namespace wf
