/*
 * Builds the pieces of the home screen: tiles that open a route or link, section titles, a sliding
 * banner and the raised cards of the mock-challenge invitation. An ItemSlab carries the data and
 * action of a tile; ItemSlabView turns it into a MouseTrack, whose builder lays out a TileFace for
 * the resting or hovered state. Tiles and cards share paintRaised, so each must leave room for the
 * shadow around the box it passes. The carousel asks DrawnImage for pictures at its present size,
 * stores them by slide index and repaints as they arrive. A resize or a new pixel ratio starts
 * that again.
 */
#include "fragments/home/main_page/main_page_components.h"

#include "components/brand_buttons.h"
#include "components/cached_drawing.h"
#include "components/custom_param.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/mouse_track.h"
#include "components/readable_colour.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "components/wrap_label.h"
#include "fragments/home/home_hooks.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/core/product_type.h"
#include "util/links/url_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wf {
namespace {

const PartnerParams& edition() { return PartnerParams::instance(); }

// How far the shadow reaches beyond the shape: left and right, above, below.
constexpr int kShadowSide = 2, kShadowAbove = 1, kShadowBelow = 3;

// Lays three black shapes from the widest to the narrowest, then the fill on top. At i = 3 the
// shape reaches 2 left and right, 1 above and 3 below, with alpha 10; at i = 1 it is the box moved
// down by 1, with alpha 30. The overlaps add up, so the shadow darkens towards the box.
void drawRaised(QPainter& p, const QRectF& box, qreal radius, const QColor& fill) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The largest step, i = 3, sets the reach that kShadowSide, kShadowAbove and kShadowBelow state.
  // Change the loop or the offsets and those constants must follow, or the cached pixmap cuts the
  // shadow off.
  for (int i = 3; i >= 1; --i) {
    p.setBrush(QColor(0, 0, 0, 10 * (4 - i)));
    p.drawRoundedRect(box.adjusted(-i + 1, -i + 2, i - 1, i), radius + i, radius + i);
  }
  p.setBrush(fill);
  p.drawRoundedRect(box, radius, radius);
}

// Draws a soft shadow under a rounded shape, then the shape. Four antialiased rounded shapes
// are slow to fill, and every home shows the same few (six tiles of one size, two cards), so
// each is drawn once into a pixmap kept in Qt's pixmap cache and painted from there.
void paintRaised(QPainter& p, const QRectF& box, qreal radius, const QColor& fill) {
  const qreal dpr = p.device() ? p.device()->devicePixelRatio() : 1;
  // The pixmap holds the shape and its shadow: a box of 100 by 80 needs 104 by 84.
  const QSizeF whole = box.size() + QSizeF(2 * kShadowSide, kShadowAbove + kShadowBelow);
  // Whatever changes the look has to be in the key: size, radius, fill with its alpha, and pixel
  // ratio. A value left out would let one shape be painted with the pixmap of another.
  const QString key = QStringLiteral("wf-raised|%1x%2|%3|%4|%5")
                          .arg(whole.width())
                          .arg(whole.height())
                          .arg(radius)
                          .arg(fill.rgba())
                          .arg(dpr);
  const QPixmap shape = cachedDrawing(key, whole, dpr, [&](QPainter& into) {
    // Inside the pixmap the box starts at (2, 1), leaving room for the shadow on the left and
    // above. The drawPixmap below moves back by the same offset, so the shape lands exactly on
    // `box`.
    drawRaised(into, QRectF(QPointF(kShadowSide, kShadowAbove), box.size()), radius, fill);
  });
  p.drawPixmap(box.topLeft() - QPointF(kShadowSide, kShadowAbove), shape);
}

// The circle of a tile, filled with the light colour, holding the icon.
class IconCircle : public QWidget {
 public:
  IconCircle(const QColor& fill, QWidget* icon, QWidget* parent) : QWidget(parent), fill_(fill) {
    setFixedSize(60, 60);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    icon->setParent(this);
    box->addWidget(icon, 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawEllipse(rect());
  }

 private:
  QColor fill_;
};

// The face of a tile: a raised rounded surface.
class TileFace : public QWidget {
 public:
  TileFace(const QColor& fill, QWidget* parent = nullptr) : QWidget(parent), fill_(fill) { setObjectName("TileFace"); }
  QColor fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The corner radius is carried in the width of the size that gridParameters(true) returns.
    // ItemSlabView::rebuild reads the same value for the focus ring, so the two outlines agree.
    const qreal radius = PlatformParams::gridParameters(true).width();
    // The shadow needs 2 at the sides, 1 above and 3 below; this inset leaves one more on each
    // edge, so nothing is clipped by the widget.
    paintRaised(p, QRectF(rect()).adjusted(3, 2, -3, -4), radius, fill_);
  }

 private:
  QColor fill_;
};

}  // namespace

namespace main_page_components {

QString practiceTitle(const QString& examBody) {
  // An exam body that contains "UTME" anywhere gives "Jamb/UTME Practice"; another, say "ABC",
  // gives "ABC Practice".
  return examBody.contains("UTME") ? QString("Jamb/UTME") + " Practice" : examBody + " Practice";
}

const ItemSlab& utmePracticeSlab() {
  // The static is filled on the first call, so the title and colours stay as the edition and
  // product gave them then. Callers get a reference to the shared object and copy it into their
  // tile.
  static const ItemSlab slab{practiceTitle(ProductType::instance().examBody),
                             "grid_view",
                             edition().primary500(),
                             edition().primary50(),
                             QString(),
                             [](QWidget*) { Navigator::pushOnRoot("/select-practice-type-page"); }};
  return slab;
}

const ItemSlab& literaturePracticeSlab() {
  static const ItemSlab slab{
      "Literature Practice", "desktop_windows", edition().accent500(), edition().accent50(), QString(), [](QWidget*) {
        // The folder is read at the tap, unlike the title and colours, which are fixed when the
        // slab is made.
        Navigator::pushOnRoot("/select-exam-course-page", ProductType::instance().literatureContentFolder);
      }};
  return slab;
}

const ItemSlab& theLifeChangerSlab() {
  static const ItemSlab slab{
      "The Life Changer",        "newspaper", edition().tertiary(),
      edition().tertiaryLight(), QString(),   [](QWidget*) { Navigator::pushOnRoot("/list-tlc-chapters-page"); }};
  return slab;
}

const ItemSlab& literatureMaterialsSlab() {
  static const ItemSlab slab{
      "Literature Novels",   "badge",   edition().primary500(),
      edition().primary50(), QString(), [](QWidget*) { Navigator::pushOnRoot("/list-novel-page"); }};
  return slab;
}

const ItemSlab& utmeSyllabusSlab() {
  static const ItemSlab slab{
      ProductType::instance().examBody + " Syllabus",
      "assignment",
      edition().tertiary(),
      edition().tertiaryLight(),
      QString(),
      [](QWidget*) { UrlLauncher::instance().launchUrl(PartnerParams::instance().syllabusUrl()); }};
  return slab;
}

ItemSlab utmeStudyMaterialsSlab() {
  // Built on each call, so it takes the product and edition values of that moment. It names an SVG
  // as well as a glyph, where the shared slabs leave the SVG empty.
  return ItemSlab{ProductType::instance().examBody + " Study Material",
                  "book",
                  edition().accent500(),
                  edition().accent50(),
                  "assets/icons/study_materials.svg",
                  [](QWidget* context) { HomeHooks::runStudyMaterials(context); }};
}

QStringList bannerSlides() { return {"assets/images/banner.png", "assets/images/banner.png"}; }

// The mean colour of the packaged banner picture.
QColor bannerTone() { return fixed::bannerTeal(); }

QWidget* banner(QWidget* parent) {
  auto* carousel = new ImageCarousel(bannerSlides(), bannerTone(), parent);
  carousel->setObjectName("Banner");
  return carousel;
}

}  // namespace main_page_components

// The layout has to exist before rebuild(), which adds the track to it. Two signals are followed
// separately: a new window size changes only the tile's box, while followBand makes the contents
// again.
ItemSlabView::ItemSlabView(ItemSlab slab, QWidget* parent) : QWidget(parent), slab_(std::move(slab)) {
  setObjectName("ItemSlab");
  setProperty("title", slab_.title);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  resizeToWindow();
  rebuild();
  connect(&WindowMetrics::instance(), &WindowMetrics::sizeChanged, this, [this] { resizeToWindow(); });
  WindowMetrics::followBand(this, [this] { rebuild(); });
}

void ItemSlabView::resizeToWindow() { setFixedSize(PlatformParams::gridParameters().toSize()); }

// The track is null until the first rebuild().
bool ItemSlabView::isHovered() const { return track_ && track_->isHovered(); }

// Works out the answer from the slab and the present window class; it does not look at the icon
// widget itself.
bool ItemSlabView::showsSvg() const { return !slab_.svg.isEmpty() && !ResponsiveProp::current().isMobile(); }

void ItemSlabView::rebuild() {
  // Takes the old track out of the layout before it is discarded, so the layout does not hold two
  // tracks when the new one is added at the end.
  if (track_) {
    layout()->removeWidget(track_);
    discardForm(track_);
  }
  // The builder captures its own copy of the slab, so making a face for either hover state does
  // not reach back into this view.
  const ItemSlab slab = slab_;
  track_ = new MouseTrack(
      [slab](bool hovered) {
        auto* face = new TileFace(hovered ? slab.lightColour : QColor(Qt::white));
        auto* column = new QVBoxLayout(face);
        column->setContentsMargins(10, 10, 10, 14);
        column->setSpacing(8);
        column->addStretch(1);
        // The icon's colour is adjusted against the light circle it stands on, with the contrast
        // for large text; the title below is measured with the default one.
        QWidget* icon = PlatformWidgets::platformIcons(
            false, slab.icon, 30, slab.svg,
            ReadableColour::readable(slab.colour, slab.lightColour, ReadableColour::kLargeText));
        column->addWidget(new IconCircle(slab.lightColour, icon, face), 0, Qt::AlignHCenter);
        // The tile's colour in its shade that reads on the tile, white or (hovered) its light tint.
        auto* title = textLabel(slab.title,
                                {.weight = QFont::DemiBold,
                                 .colour = ReadableColour::readable(slab.colour, slab.lightColour),
                                 .wrap = true,
                                 .align = Qt::AlignHCenter | Qt::AlignTop,
                                 .name = "TileTitle"},
                                face);
        // Caps the title at two lines with 2 pixels to spare: a line spacing of 19 gives 40. The
        // tile's size is fixed, so a longer title must not push the icon out.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(title);
        column->addStretch(1);
        return face;
      },
      this);
  connect(track_, &MouseTrack::clicked, this, [this] {
    // Calling an empty std::function throws, so a slab without an action simply ignores the click.
    if (slab_.action) slab_.action(this);
  });
  // The focus ring follows the raised face's outline.
  if (FocusRing* ring = FocusRing::of(track_))
    ring->setStyle({.radius = PlatformParams::gridParameters(true).width(), .inset = QMargins(3, 2, 3, 4)});
  layout()->addWidget(track_);
}

HomePagePill::HomePagePill(const QString& text, const QColor& colour, std::optional<int> fontSize, QWidget* parent)
    : QLabel(text, parent) {
  setObjectName("HomePagePill");
  // This copy of the font only serves to work out the contrast needed, which depends on size and
  // weight. Without a fontSize it keeps the label's own size, and the style gets 0.
  QFont f = font();
  f.setWeight(QFont::Bold);
  if (fontSize) f.setPixelSize(*fontSize);
  // Readable on the home's light fill, which also holds on white.
  applyTextStyle(this, {.px = fontSize.value_or(0),
                        .weight = QFont::Bold,
                        .colour = ReadableColour::readable(colour, PartnerParams::instance().primary50(),
                                                           ReadableColour::needed(f)),
                        .align = Qt::AlignLeft | Qt::AlignVCenter});
}

// `pictures_` is sized from the member `slides_`, as the parameter has been moved from by then.
// This relies on slides_ being declared first in the class. Both lists share one index, and a
// picture stays null until it is drawn.
ImageCarousel::ImageCarousel(QStringList slides, QColor tone, QWidget* parent)
    : QWidget(parent), slides_(std::move(slides)), tone_(tone), pictures_(std::size_t(slides_.size())) {
  setObjectName("ImageCarousel");
  setCursor(Qt::OpenHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ImageCarousel::setCurrentIndex(int index) {
  if (slides_.isEmpty()) return;
  // Wraps round in both directions. With two slides, 2 becomes 0, and -1 becomes ((-1 % 2) + 2) %
  // 2 = 1; the added count is needed because % keeps the sign in C++. An empty list has returned
  // already, so there is no division by zero.
  index_ = ((index % count()) + count()) % count();
  update();
}

// A 16:9 shape, multiplied first so the division loses less: 400 gives 225, the same pair
// sizeHint() states.
int ImageCarousel::heightForWidth(int width) const { return width * 9 / 16; }

QSize ImageCarousel::sizeHint() const { return QSize(400, 225); }

// The slide stands one pixel inside the widget: 400 by 225 leaves 398 by 223. Keys, the size test
// and painting all start from this box, so they cannot disagree.
QRectF ImageCarousel::slideBox() const { return QRectF(rect()).adjusted(1, 1, -1, -1); }

DrawnImage::Key ImageCarousel::keyOf(int index) const {
  return {.path = slides_[index],
          .size = slideBox().size().toSize(),
          .dpr = devicePixelRatioF(),
          .fit = DrawnImage::Fit::Cover};
}

// Compares in device-independent units and checks the pixel ratio apart. For a slide of 398 by 223
// at ratio 2, the picture must have 796 by 446 pixels and carry that ratio.
bool ImageCarousel::fits(const QImage& picture) const {
  return !picture.isNull() && picture.deviceIndependentSize().toSize() == slideBox().size().toSize() &&
         qFuzzyCompare(picture.devicePixelRatio(), devicePixelRatioF());
}

bool ImageCarousel::showsPicture() const { return !slides_.isEmpty() && fits(pictures_[std::size_t(index_)]); }

void ImageCarousel::fetch() {
  // Noted before anything is asked for, so that paintEvent does not start another fetch on each
  // repaint while the drawings are under way.
  fetchedFor_ = size();
  fetchedDpr_ = devicePixelRatioF();
  if (slideBox().isEmpty()) return;
  for (int i = 0; i < count(); ++i) {
    const DrawnImage::Key key = keyOf(i);
    if (QImage drawn = DrawnImage::ready(key); !drawn.isNull()) {
      // No update() here: the callers are a resize, which is followed by a paint, and paintEvent
      // itself, which reads the picture after this returns.
      pictures_[std::size_t(i)] = drawn;
      continue;
    }
    BackgroundOp::follow(
        this, DrawnImage::start(key),
        [this, i, path = key.path](const QImage& drawn) {
          if (drawn.isNull()) log("Image could not be read: " + path);
          // A null picture fails this test too, so neither a failed nor an outdated drawing
          // replaces the one held.
          if (!fits(drawn)) return;  // drawn for a size the slide has left since
          pictures_[std::size_t(i)] = drawn;
          // A picture for a hidden slide is only stored; setCurrentIndex() repaints when that
          // slide comes up.
          if (i == index_) update();
        },
        BackgroundFailure("The banner picture could not be drawn", [](const QString&) {}));
  }
}

void ImageCarousel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fetch();
}

void ImageCarousel::paintEvent(QPaintEvent*) {
  if (pictures_.empty()) return;
  // A changed pixel ratio, such as after a move to another screen, may come without a resize, so
  // it is checked here as well.
  if (size() != fetchedFor_ || !qFuzzyCompare(devicePixelRatioF(), fetchedDpr_)) fetch();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = slideBox();
  QPainterPath clip;
  clip.addRoundedRect(box, 12, 12);
  p.setClipPath(clip);
  const QImage& picture = pictures_[std::size_t(index_)];
  if (fits(picture)) {
    p.drawImage(box.topLeft(), picture);
  } else if (!picture.isNull()) {
    // Drawn for the size before a resize: stretched over the slide until the new one is drawn.
    p.drawImage(box, picture);
  } else {
    p.fillRect(box, tone_);
  }
}

void ImageCarousel::mousePressEvent(QMouseEvent* event) { pressAt_ = event->position().toPoint(); }

void ImageCarousel::mouseReleaseEvent(QMouseEvent* event) {
  // A release without a remembered press is ignored, and the press is cleared below so that it
  // counts once.
  if (!pressAt_) return;
  const int dx = event->position().toPoint().x() - pressAt_->x();
  pressAt_.reset();
  // Movements under 30 pixels do not change the slide. Beyond that, a drag of -45 (leftwards)
  // shows the next slide and +45 the previous one, wrapping at the ends.
  if (std::abs(dx) < 30) return;
  setCurrentIndex(index_ + (dx < 0 ? 1 : -1));
}

RaisedCard::RaisedCard(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

void RaisedCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Leaves exactly the shadow's reach at the sides and above, and one pixel more below. Layouts on
  // the card need margins larger than this to stay on the white.
  paintRaised(p, QRectF(rect()).adjusted(2, 1, -2, -4), radius_, Qt::white);
}

namespace {

// The invitation's heading and line, in the narrow card and the wide one.
TextStyle challengeTitleStyle(int pixelSize, QFont::Weight weight) {
  return {.px = pixelSize, .weight = weight, .pair = &pairs::kPrimaryOnWhite, .wrap = true, .name = "ChallengeTitle"};
}
QString challengeTitleText() { return "Join " + ProductType::instance().examBody + " Mock Challenge"; }
TextStyle challengeTextStyle(int pixelSize) {
  return {.px = pixelSize, .colour = fixed::ink(), .wrap = true, .name = "ChallengeText"};
}
constexpr const char* kChallengeText = "Join a host of other students to take part in a mock exam challenge";

BrandElevatedButton* joinButton(QWidget* parent) {
  auto* join = new BrandElevatedButton(
      "Join Now", [] { Navigator::pushOnRoot("list-challenge-events"); }, parent);
  join->setObjectName("JoinNowButton");
  return join;
}

}  // namespace

UtmeChallengeButton::UtmeChallengeButton(QWidget* parent) : QWidget(parent) {
  setObjectName("UtmeChallengeButton");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new RaisedCard(10, this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 16);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(CustomParam::instance().logoWidget(100, std::nullopt, card), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(textLabel(challengeTitleText(), challengeTitleStyle(0, QFont::Bold), card));
  texts->addWidget(textLabel(kChallengeText, challengeTextStyle(0), card));
  // The texts take the width the logo leaves, which is what their wrapping works with.
  row->addLayout(texts, 1);
  column->addLayout(row);
  column->addWidget(joinButton(card));
}

// The returned card belongs to `parent`; with none, the caller has to place it in a layout or
// delete it.
QWidget* platformMock(QWidget* parent) {
  auto* card = new RaisedCard(10, parent);
  card->setObjectName("PlatformMock");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 14);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* logoColumn = new QVBoxLayout;
  logoColumn->addWidget(CustomParam::instance().logoWidget(90, std::nullopt, card));
  logoColumn->addSpacing(30);
  row->addLayout(logoColumn);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(textLabel(challengeTitleText(), challengeTitleStyle(18, QFont::ExtraBold), card));
  texts->addWidget(textLabel(kChallengeText, challengeTextStyle(14), card));
  // Keeps the title and line together at the top when the logo column is taller.
  texts->addStretch(1);
  row->addLayout(texts, 1);
  column->addLayout(row);
  column->addWidget(joinButton(card));
  return card;
}

}  // namespace wf
