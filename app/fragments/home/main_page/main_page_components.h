// The pieces of the Home tab: the six tiles that open the study and practice areas, the
// section title, the banner carousel and the mock-challenge cards.
#pragma once

#include "components/drawn_image.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace wf {

class MouseTrack;

// One home tile: what it shows and what a tap does (called with the tapped tile).
struct ItemSlab {
  QString title;
  QString icon;  // a Material glyph name
  QColor colour;
  QColor lightColour;
  QString svg;  // shown instead of the glyph from 600 up
  std::function<void(QWidget* context)> action;
};

namespace main_page_components {
// The five shared tiles, made on first use with the edition of the run.
const ItemSlab& utmePracticeSlab();
const ItemSlab& literaturePracticeSlab();
const ItemSlab& theLifeChangerSlab();
const ItemSlab& literatureMaterialsSlab();
const ItemSlab& utmeSyllabusSlab();
// The study-material tile, made afresh each time.
ItemSlab utmeStudyMaterialsSlab();
// The practice tile's title for an exam body.
QString practiceTitle(const QString& examBody);
// The two banner slides (both the packaged banner picture).
QStringList bannerSlides();
// The fill a banner slide shows until its picture has been drawn: the picture's own mean colour.
QColor bannerTone();
QWidget* banner(QWidget* parent = nullptr);
}  // namespace main_page_components

// A tile: the box of PlatformParams::gridParameters (following the window), white or the light
// colour under the pointer, a circle with the icon and the title under it.
class ItemSlabView : public QWidget {
  Q_OBJECT
 public:
  explicit ItemSlabView(ItemSlab slab, QWidget* parent = nullptr);
  const ItemSlab& slab() const { return slab_; }
  bool isHovered() const;
  // The icon shown now: the SVG picture or the glyph.
  bool showsSvg() const;

 private:
  void rebuild();
  void resizeToWindow();
  ItemSlab slab_;
  MouseTrack* track_ = nullptr;
};

// The section title: bold, aligned to the start, in a colour and an optional pixel size.
class HomePagePill : public QLabel {
  Q_OBJECT
 public:
  HomePagePill(const QString& text, const QColor& colour, std::optional<int> fontSize = {}, QWidget* parent = nullptr);
};

// The image carousel of the banner: one slide at a time, changed by dragging sideways. Each
// slide's picture covers the slide, drawn at the slide's size on a worker and kept for the
// process (DrawnImage), so a home built again shows it at once; until it has been drawn the
// slide shows a plain fill of `tone`. Its height follows its width alone, so nothing moves when
// a picture arrives.
class ImageCarousel : public QWidget {
  Q_OBJECT
 public:
  ImageCarousel(QStringList slides, QColor tone, QWidget* parent = nullptr);
  int count() const { return int(slides_.size()); }
  int currentIndex() const { return index_; }
  void setCurrentIndex(int index);
  // Whether the current slide shows its picture at the slide's present size (not the fill).
  bool showsPicture() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF slideBox() const;
  DrawnImage::Key keyOf(int index) const;
  bool fits(const QImage& picture) const;
  // The slides' pictures at the present size: those drawn already at once, the others when done.
  void fetch();
  QStringList slides_;
  QColor tone_;
  std::vector<QImage> pictures_;
  QSize fetchedFor_;
  qreal fetchedDpr_ = 0;
  int index_ = 0;
  std::optional<QPoint> pressAt_;
};

// The mock-challenge invitation of the mobile home: logo, title and text, "Join Now".
class UtmeChallengeButton : public QWidget {
  Q_OBJECT
 public:
  explicit UtmeChallengeButton(QWidget* parent = nullptr);
};

// The mock-challenge card of the desktop home.
QWidget* platformMock(QWidget* parent = nullptr);

// The raised white card the home pieces stand on.
class RaisedCard : public QWidget {
  Q_OBJECT
 public:
  explicit RaisedCard(int radius, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int radius_;
};

}  // namespace wf
