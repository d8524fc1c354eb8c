#include "components/asset_image.h"
#include "settle.h"
#include "test_registry.h"
#include "util/core/asset_bundle.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace wf;

namespace {

const QString kLogo = QStringLiteral("assets/logos/logo_qor.svg");

// The widget as it paints on a white ground.
QImage painted(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no window background
  return image;
}

// The SVG drawn straight into `rect` of an image of `size`, on white.
QImage reference(const QString& path, QSize size, QRect rect) {
  QSvgRenderer svg(*AssetBundle::readBytes(path));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(rect));
  return image;
}

int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (qAbs(p.red() - q.red()) > 8 || qAbs(p.green() - q.green()) > 8 || qAbs(p.blue() - q.blue()) > 8) ++n;
    }
  return n;
}

}  // namespace

class AssetImageTest : public QObject {
  Q_OBJECT
 private slots:
  // The SVG is drawn once into an image (the first on a worker) and that image is painted: it
  // must look as the SVG drawn straight, text included, at the first and at later paints.
  void svgPaintsAsTheRendererDraws_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("logo at 200") << 200;
    QTest::newRow("logo at 80") << 80;
  }
  void svgPaintsAsTheRendererDraws() {
    QFETCH(int, width);
    AssetImage image(kLogo, width);
    QVERIFY(image.isLoaded());
    const QImage expected = reference(kLogo, image.size(), image.rect());
    QCOMPARE(differingPixels(painted(image), expected), 0);
    QCOMPARE(differingPixels(painted(image), expected), 0);
  }

  // A box of another shape keeps the aspect ratio, centred; a new size draws the SVG anew.
  void resizedBoxDrawsTheSvgAtTheNewSize() {
    AssetImage image(kLogo, 100, 100);
    (void)painted(image);
    image.setFixedSize(240, 120);
    const QImage shot = painted(image);
    QCOMPARE(differingPixels(shot, reference(kLogo, image.size(), QRect(60, 0, 120, 120))), 0);
    int inked = 0;
    for (int x = 0; x < 60; ++x) inked += shot.pixelColor(x, 60) != QColor(Qt::white);
    QCOMPARE(inked, 0);  // the margin beside the centred square stays empty
  }

  void missingAssetTakesItsBoxAndPaintsNothing() {
    AssetImage image("assets/logos/no_such_logo.svg", 50, 30);
    QVERIFY(!image.isLoaded());
    QCOMPARE(image.size(), QSize(50, 30));
    const QImage shot = painted(image);
    QImage white(shot.size(), shot.format());
    white.fill(Qt::white);
    QCOMPARE(shot, white);
  }

  // Closing a page while its first image is still being made must not leave the worker writing
  // into a widget that is gone.
  void destroyedBeforeItsFirstPaint() {
    for (int i = 0; i < 20; ++i) {
      auto* image = new AssetImage(kLogo, 300);
      delete image;
    }
    QVERIFY(QThreadPool::globalInstance()->waitForDone(test::kWaitMs));
  }
};

WF_REGISTER_TEST(AssetImageTest)
#include "test_asset_image.moc"
