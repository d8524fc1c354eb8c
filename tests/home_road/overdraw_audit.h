// Which pixels of a window are filled twice: one full repaint is recorded (each widget's paint
// event and the region Qt let it paint, in the order Qt painted them), and each widget's own
// pixels are read by rendering it alone, without its children. A widget whose own pixels cover
// its whole rectangle is opaque: whatever a widget below filled inside it was filled in vain.
#pragma once

#include "settle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <vector>

namespace wf::test {

class OverdrawAudit : public QObject {
 public:
  struct Fault {
    QString below;  // the widget that filled first
    QString above;  // the opaque one painted over it
    int pixels = 0;
  };
  struct Report {
    std::vector<Fault> filledTwice;
    QStringList opaqueWithGaps;  // say they paint every pixel, yet leave some unpainted
    int widgetsPainted = 0;
  };

  static Report run(QWidget* window) {
    OverdrawAudit audit(window);
    return audit.measure();
  }

  // Qt's own rule (QWidgetPrivate::updateIsOpaque): what it skips painting beneath.
  static bool saysOpaque(const QWidget* w) {
    if (w->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
    const QBrush& fill = w->palette().brush(w->backgroundRole());
    if (w->autoFillBackground() && fill.style() != Qt::NoBrush && fill.isOpaque()) return true;
    return w->isWindow() && !w->testAttribute(Qt::WA_NoSystemBackground) &&
           w->palette().brush(QPalette::Window).isOpaque();
  }

  static QString nameOf(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    if (const QWidget* p = w->parentWidget()) {
      name += QStringLiteral(" in ") + QString::fromLatin1(p->metaObject()->className());
      if (!p->objectName().isEmpty()) name += QLatin1Char(' ') + p->objectName();
    }
    return name;
  }

 private:
  struct Painted {
    QPointer<QWidget> widget;
    QRegion region;  // window coordinates
  };

  explicit OverdrawAudit(QWidget* window) : window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (recording_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->window() == window_ && w != cover_)
        painted_.push_back({w, static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(window_, QPoint(0, 0)))});
    }
    return false;
  }

  // The widget's own pixels, as alpha, rendered alone on nothing.
  static QImage ownPixels(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), w->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    return image;
  }

  static bool everyPixelOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(line[x]) != 255) return false;
    }
    return !image.isNull();
  }

  Report measure() {
    qApp->installEventFilter(this);
    recording_ = true;
    // The whole window painted afresh, in the order the window system's frame paints it: a
    // widget shown over all of it makes Qt throw its picture away (an update() would repaint
    // none of the opaque widgets over the one updated).
    auto* cover = new QWidget(window_);
    cover->setObjectName(QStringLiteral("OverdrawAuditCover"));
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setGeometry(window_->rect());
    cover_ = cover;
    cover->show();
    QDeadlineTimer deadline(kWaitMs);
    while (painted_.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    recording_ = false;
    qApp->removeEventFilter(this);
    delete cover;

    Report report;
    const QSize size = window_->size();
    std::vector<int> owner(std::size_t(size.width()) * std::size_t(size.height()), -1);
    std::map<std::pair<int, int>, int> faults;  // (below, above) painted index -> pixels
    for (int i = 0; i < int(painted_.size()); ++i) {
      QWidget* w = painted_[std::size_t(i)].widget;
      if (!w) continue;
      ++report.widgetsPainted;
      const QImage own = ownPixels(w);
      const bool opaque = everyPixelOpaque(own);
      if (saysOpaque(w) && !opaque && !w->isWindow()) report.opaqueWithGaps << nameOf(w);
      const QPoint at = w->mapTo(window_, QPoint(0, 0));
      for (const QRect& r : painted_[std::size_t(i)].region.intersected(QRect(QPoint(0, 0), size))) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
          const auto* line = reinterpret_cast<const QRgb*>(own.constScanLine(y - at.y()));
          for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(line[x - at.x()]) == 0) continue;
            int& o = owner[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)];
            if (opaque && o >= 0) ++faults[{o, i}];
            o = i;
          }
        }
      }
    }
    for (const auto& [pair, pixels] : faults) {
      const QWidget* below = painted_[std::size_t(pair.first)].widget;
      const QWidget* above = painted_[std::size_t(pair.second)].widget;
      report.filledTwice.push_back({below ? nameOf(below) : QString(), above ? nameOf(above) : QString(), pixels});
    }
    return report;
  }

  QWidget* window_;
  QWidget* cover_ = nullptr;
  bool recording_ = false;
  std::vector<Painted> painted_;
};

}  // namespace wf::test
