/*
 * Lays out the scrolling home tab in two forms, desktop and mobile, from shared tiles, cards and
 * pictures. ResponsiveLayout is given both builders and holds the form in use, which isDesktopView
 * recognises by its object name. Two static helpers prepare work before the page is built:
 * startPicture begins the drawing of the top picture, and buildStripAhead keeps a finished feature
 * strip for desktopView to take. Both gain time only if they use the same sizes and window class
 * as the later build.
 */
#include "fragments/home/main_page/main_page_fragment.h"

#include "components/asset_image.h"
#include "components/brand_socials.h"
#include "components/drawn_image.h"
#include "components/rounded_box.h"
#include "components/scroll_areas.h"
#include "fragments/home/home_hooks.h"
#include "fragments/home/main_page/additional_features.h"
#include "fragments/home/main_page/main_page_components.h"
#include "pages/contact/contact_us_fragment.h"
#include "support/responsive/operations.h"
#include "support/responsive/responsive_layout.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"
#include "support/route/route_generator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {

using namespace main_page_components;

// The picture at the width of its column, keeping its aspect ratio, but never taller than a
// share of the window (at 700 wide it took 420 of 800, and only two tiles showed). Its size comes
// from the picture's header; the picture itself is drawn at that size on a worker, as an
// AssetImage is, and kept for the next build.
class FullWidthPicture : public QWidget {
 public:
  FullWidthPicture(const QString& path, QWidget* parent)
      : QWidget(parent), path_(path), natural_(DrawnImage::naturalSize(path).toSize()) {
    setObjectName("HomePicture");
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The height limit depends on the window's height, which can change while the column's width
    // does not. The layout has to be told to ask heightForWidth() again.
    connect(&WindowMetrics::instance(), &WindowMetrics::sizeChanged, this, [this] { updateGeometry(); });
  }
  bool hasHeightForWidth() const override { return true; }
  static constexpr double kMostOfWindowHeight = 0.25;
  int heightForWidth(int w) const override {
    // A picture whose size could not be found takes no height, and the division below is avoided.
    if (natural_.width() <= 0) return 0;
    const int most = int(WindowMetrics::size().height() * kMostOfWindowHeight);
    // For a picture of 700 by 420 in a window 800 high, a width of 700 asks for 420 but gets 200,
    // a quarter of the window.
    return std::min(w * natural_.height() / natural_.width(), most);
  }
  QSize sizeHint() const override { return QSize(300, heightForWidth(300)); }
  // Starts the drawing for a column `w` wide before the picture is shown.
  void startDrawingAt(int w) const {
    // Goes through heightForWidth() and keyFor() as the shown widget does, so equal widths lead to
    // an equal key and the drawing can be found again. A window narrower than the side room gives
    // no positive width and starts nothing.
    if (!natural_.isEmpty() && w > 0) DrawnImage::start(keyFor(QSize(w, heightForWidth(w))));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Starts the drawing as soon as the size is known, ahead of the paint that needs it.
    if (!natural_.isEmpty() && !fitted().isEmpty()) DrawnImage::start(key());
  }
  void paintEvent(QPaintEvent*) override {
    if (natural_.isEmpty() || fitted().isEmpty()) return;
    const DrawnImage::Key now = key();
    // The picture held is reused while its size and pixel ratio still match; otherwise this paint
    // gets a new one through DrawnImage::now().
    if (drawn_.isNull() || drawn_.deviceIndependentSize().toSize() != now.size ||
        !qFuzzyCompare(drawn_.devicePixelRatio(), now.dpr))
      drawn_ = DrawnImage::now(now);
    if (drawn_.isNull()) return;
    // When the height is capped the picture is narrower than the widget and is centred. In a box
    // of 700 by 200, a 700 by 420 picture becomes 333 by 200 and starts at x = 183.
    QPainter(this).drawImage(QPoint((width() - now.size.width()) / 2, 0), drawn_);
  }

 private:
  QSize fitted() const { return natural_.scaled(size(), Qt::KeepAspectRatio); }
  DrawnImage::Key key() const { return keyFor(size()); }
  DrawnImage::Key keyFor(QSize box) const {
    return {.path = path_,
            .size = natural_.scaled(box, Qt::KeepAspectRatio),
            .dpr = devicePixelRatioF(),
            .fit = DrawnImage::Fit::Contain};
  }
  QString path_;
  QSize natural_;
  QImage drawn_;
};

// Holds the strip between buildStripAhead() and desktopView(). A function-local static is made on
// first use, so no widget helper exists before the application needs it.
PieceAhead<QWidget>& stripAhead() {
  static PieceAhead<QWidget> strip;
  return strip;
}

const QString kPicture = QStringLiteral("assets/images/cartoon-students-reading-book.png");
constexpr int kDesktopPictureWidth = 200;
// What the mobile column's picture loses of the window's width: the body's margins and the
// page's, and the page's scroll bar. Where the picture's height is capped (most windows), its
// size does not hang on this.
constexpr int kMobileSideRoom = 50;

// With `even`, equal stretches stand before, between and after the tiles: two tiles with 60 pixels
// to spare get 20 in each of three gaps, on top of `spacing`. Otherwise one stretch at the end
// packs them to the start. The returned layout has no owner until the caller adds it to another.
QHBoxLayout* tileRow(std::initializer_list<ItemSlab> slabs, int spacing, bool even, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  if (even) row->addStretch(1);
  // The list holds copies of the slabs, and each view keeps its own, so the shared ones are not
  // touched.
  for (const ItemSlab& slab : slabs) {
    row->addWidget(new ItemSlabView(slab, parent));
    if (even) row->addStretch(1);
  }
  if (!even) row->addStretch(1);
  return row;
}

}  // namespace

MainPageFragment::MainPageFragment(QWidget* parent) : QScrollArea(parent) {
  setObjectName("MainPageFragment");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(this);
  auto* content = new QWidget;
  content->setObjectName("MainPageContent");
  auto* box = new QVBoxLayout(content);
  box->setContentsMargins(10, 10, 10, 10);
  views_ = ResponsiveLayout::withForms(&MainPageFragment::desktopView, &MainPageFragment::mobileView, content);
  box->addWidget(views_);
  // Takes up spare height, so a short view stays at the top.
  box->addStretch(1);
  setWidget(content);
  // Has to follow setWidget(), which switches on the content's automatic background fill.
  makeSeeThrough(this);  // the page's own fill shows
  Operations::scrollConfig(this);
}

void MainPageFragment::startPicture() {
  if (ResponsiveProp::current().isDesktop()) {
    // The widget goes at the end of the block; it exists only to start the drawing. Its arguments
    // must equal those in desktopView(), or a picture of another size is prepared.
    AssetImage picture(kPicture, kDesktopPictureWidth, std::nullopt);  // starts its drawing
  } else {
    // A window 400 wide gives a column of 350. The estimate needs to match the real column only
    // where the height cap does not decide the size.
    FullWidthPicture(kPicture, nullptr).startDrawingAt(WindowMetrics::width() - kMobileSideRoom);
  }
}

void MainPageFragment::buildStripAhead(QObject* context) {
  // Only desktopView() takes the strip, so on smaller windows it would be built for nothing.
  if (!ResponsiveProp::current().isDesktop()) return;
  stripAhead().put(platformAdditionalFeature(nullptr), context);
}

bool MainPageFragment::isDesktopView() const {
  // The name is the one desktopView() sets; change both together. Without any content the answer
  // is false.
  return views_->content() && views_->content()->objectName() == "HomeDesktopView";
}

QWidget* MainPageFragment::desktopView() {
  auto* view = new QWidget;
  view->setObjectName("HomeDesktopView");
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->addWidget(new AssetImage(kPicture, kDesktopPictureWidth, std::nullopt, view), 0,
                    Qt::AlignLeft | Qt::AlignTop);
  header->addStretch(1);
  header->addSpacing(5);
  header->addWidget(HomeHooks::makeNotificationButton(), 0, Qt::AlignTop);
  header->addSpacing(5);
  column->addLayout(header);
  column->addSpacing(20);

  auto* row = new QHBoxLayout;
  row->setSpacing(20);
  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(new HomePagePill("Practice", Qt::black, 21, view));
  left->addSpacing(5);
  left->addLayout(tileRow({utmePracticeSlab(), literaturePracticeSlab(), theLifeChangerSlab()}, 10, false, view));
  left->addSpacing(30);
  left->addWidget(new HomePagePill("Study Materials", Qt::black, 21, view));
  left->addSpacing(5);
  left->addLayout(tileRow({utmeStudyMaterialsSlab(), utmeSyllabusSlab(), literatureMaterialsSlab()}, 10, false, view));
  left->addSpacing(20);
  auto* shade =
      new RoundedBox(QColor(0, 0, 0, 26), 12, std::nullopt, view);  // the translucent box around the feature strip
  shade->setObjectName("FeatureShade");
  shade->setFixedWidth(580);
  auto* shadeBox = new QVBoxLayout(shade);
  shadeBox->setContentsMargins(0, 10, 0, 10);
  QWidget* strip = stripAhead().take();
  // A strip built ahead has no parent yet, so it joins the shade here, which then owns and deletes
  // it. If none is waiting, one is built on the spot below.
  if (strip) strip->setParent(shade);
  shadeBox->addWidget(strip ? strip : platformAdditionalFeature(shade));
  left->addWidget(shade);
  left->addStretch(1);
  row->addLayout(left);

  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  right->addSpacing(40);
  right->addWidget(banner(view));
  right->addSpacing(40);
  right->addWidget(platformMock(view));
  right->addSpacing(20);
  right->addWidget(new BrandSocials(view));
  right->addStretch(1);
  // The left column keeps its own width and this one takes the rest. The banner therefore widens
  // with the window, and its height grows with it at 16:9.
  row->addLayout(right, 1);
  column->addLayout(row);
  return view;
}

QWidget* MainPageFragment::mobileView() {
  const PartnerParams& e = PartnerParams::instance();
  auto* view = new QWidget;
  view->setObjectName("HomeMobileView");
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new FullWidthPicture(kPicture, view));
  column->addSpacing(10);
  column->addWidget(new HomePagePill("Practice", e.primary700(), std::nullopt, view));
  column->addSpacing(2);
  column->addLayout(tileRow({utmePracticeSlab(), literaturePracticeSlab()}, 5, true, view));
  column->addSpacing(20);
  column->addWidget(new HomePagePill("Study Materials", e.accent700(), std::nullopt, view));
  column->addSpacing(2);
  // The Life Changer stands under "Study Materials" here, but under "Practice" in the desktop
  // view. With two tiles to a row, the six fill three rows.
  column->addLayout(tileRow({theLifeChangerSlab(), literatureMaterialsSlab()}, 5, true, view));
  column->addSpacing(10);
  column->addLayout(tileRow({utmeStudyMaterialsSlab(), utmeSyllabusSlab()}, 5, true, view));
  column->addSpacing(20);
  column->addWidget(new UtmeChallengeButton(view));
  column->addSpacing(10);
  column->addWidget(new AdditionalFeatures(false, view));
  column->addSpacing(10);
  column->addWidget(new ContactDetails(QString("Talk to us?"), view));
  // The social links are otherwise reachable only from 800 up.
  column->addSpacing(10);
  column->addWidget(new BrandSocials(view));
  return view;
}

}  // namespace wf
