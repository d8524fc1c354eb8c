// The home page's pieces, built and painted off screen one a step before the first home opens.
#include "pages/home/home_page.h"

#include "components/brand_socials.h"
#include "components/custom_param.h"
#include "components/first_use_work.h"
#include "components/icons.h"
#include "components/scroll_areas.h"
#include "fragments/home/home_hooks.h"
#include "fragments/home/main_page/additional_features.h"
#include "fragments/home/main_page/main_page_components.h"
#include "fragments/home/main_page/main_page_fragment.h"
#include "fragments/home/side_drawer.h"
#include "pages/contact/contact_us_fragment.h"
#include "pages/home/home_bars.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {
namespace {

using namespace main_page_components;

constexpr int kNarrow = 380;  // the narrow page's column
constexpr int kWide = 600;    // a wide page's left column

std::function<void()> piece(int width, std::function<QWidget*(QWidget* host)> make) {
  return [width, make = std::move(make)] {
    FirstUseWork::renderPiece(width, [&](QWidget* host, QVBoxLayout* box) { box->addWidget(make(host)); });
  };
}

std::function<void()> slabs(std::vector<ItemSlab> which) {
  return [which = std::move(which)] {
    FirstUseWork::renderPiece(kNarrow, [&](QWidget* host, QVBoxLayout* box) {
      auto* row = new QHBoxLayout;
      for (const ItemSlab& slab : which) row->addWidget(new ItemSlabView(slab, host));
      box->addLayout(row);
    });
  };
}

// The page's text fonts, each loaded and its letters drawn once: a piece then finds them ready.
struct TextFont {
  int px = 0;  // 0: the app's size
  QFont::Weight weight = QFont::Normal;
};

std::function<void()> textFonts(std::vector<TextFont> fonts) {
  return [fonts = std::move(fonts)] {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,;:!?'\"()->&@");
    QImage image(600, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (const TextFont& font : fonts) {
      QFont f = QApplication::font();
      if (font.px > 0) f.setPixelSize(font.px);
      f.setWeight(font.weight);
      painter.setFont(f);
      painter.drawText(QPointF(0, 30), letters);
    }
  };
}

// Half of the drawer's item tiles (the first one selected), built and painted as the drawer
// does: the drawer's own step then finds their icons drawn and their labels measured.
std::function<void()> drawerItems(bool firstHalf) {
  return [firstHalf] {
    FirstUseWork::renderPiece(SideDrawer::widthFor(1280), [&](QWidget* host, QVBoxLayout* box) {
      const std::vector<DrawerItemSpec> items = SideDrawer::items(PartnerParams::instance());
      const std::size_t half = items.size() / 2, from = firstHalf ? 0 : half, to = firstHalf ? half : items.size();
      for (std::size_t i = from; i < to; ++i) box->addWidget(SideDrawer::itemView(items[i], i == 0, host));
    });
  };
}

std::vector<FirstUseStep> homePieces() {
  const PartnerParams& edition = PartnerParams::instance();
  using W = QFont::Weight;
  std::vector<FirstUseStep> steps({
      // The icon fonts first: registering a font drops every font loaded before it.
      {QStringLiteral("icon fonts"),
       [] {
         (void)Icons::materialFont(24);
         (void)Icons::brandFont(35);
       }},
      {QStringLiteral("home picture"), [] { MainPageFragment::startPicture(); }},
      // Made, not painted: each starts drawing its picture on the pool, and a card painted
      // later finds it drawn.
      {QStringLiteral("logos"),
       [] {
         const CustomParam& params = CustomParam::instance();
         for (QWidget* logo : {params.logoWidget(90, std::nullopt), params.logoWidget(100, std::nullopt),
                               params.logoWidget(std::nullopt, 70)})
           delete logo;
       }},
      {QStringLiteral("text font"), textFonts({{0, W::Normal}})},
      {QStringLiteral("text font, demibold"), textFonts({{0, W::DemiBold}})},
      {QStringLiteral("small fonts"), textFonts({{12, W::Normal}, {14, W::Medium}})},
      {QStringLiteral("heading fonts"), textFonts({{16, W::DemiBold}, {18, W::Bold}})},
      {QStringLiteral("title fonts"), textFonts({{20, W::Bold}, {21, W::Bold}})},
      {QStringLiteral("card fonts"), textFonts({{18, W::ExtraBold}, {14, W::Normal}})},
      {QStringLiteral("feature icons"),
       [] {
         FirstUseWork::renderPiece(kNarrow, [](QWidget* host, QVBoxLayout* box) {
           for (const FeatureItemAction& item : AdditionalFeatures::featureItems(host))
             box->addWidget(new IconView(item.icon, 50, Qt::white, host));
         });
       }},
      // The app bar's icons and texts (not the bar itself: its streak count reads the database,
      // and this work reads and writes nothing).
      {QStringLiteral("app bar icons"),
       [] {
         FirstUseWork::renderPiece(kNarrow, [](QWidget* host, QVBoxLayout* box) {
           QWidget* bell = HomeHooks::makeNotificationButton();
           bell->setParent(host);
           box->addWidget(bell);
           box->addWidget(new IconView(QStringLiteral("menu"), 26, Qt::black, host));
           box->addWidget(new IconView(QStringLiteral("bolt"), 15, Qt::black, host));
         });
       },
       true},
      {QStringLiteral("streak count font"), textFonts({{15, W::Bold}})},
      {QStringLiteral("bottom bar"),
       piece(kNarrow, [](QWidget* host) { return new BottomBarFragment(0, {}, tabPages(), host); })},
      {QStringLiteral("navigation rail"), piece(100, [](QWidget* host) { return desktopRail(0, {}, host); })},
      {QStringLiteral("drawer items"), drawerItems(true)},
      {QStringLiteral("drawer items, second half"), drawerItems(false)},
      {QStringLiteral("drawer header and footer"), piece(SideDrawer::widthFor(1280),
                                                         [](QWidget* host) {
                                                           auto* ends = new QWidget(host);
                                                           auto* column = new QVBoxLayout(ends);
                                                           column->addWidget(SideDrawer::header(ends));
                                                           column->addWidget(SideDrawer::footer(ends));
                                                           return ends;
                                                         })},
      {QStringLiteral("drawer"),
       piece(SideDrawer::widthFor(1280), [](QWidget* host) { return new SideDrawer({}, host); })},
      {QStringLiteral("page scroll"), piece(kNarrow,
                                            [](QWidget* host) {
                                              auto* scroll = new QScrollArea(host);
                                              styleScrollBars(scroll);
                                              return scroll;
                                            })},
      {QStringLiteral("practice pills"),
       [primary = edition.primary700(), accent = edition.accent700()] {
         FirstUseWork::renderPiece(kNarrow, [&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new HomePagePill(QStringLiteral("Practice"), primary, std::nullopt, host));
           box->addWidget(new HomePagePill(QStringLiteral("Study Materials"), accent, std::nullopt, host));
           box->addWidget(new HomePagePill(QStringLiteral("Practice"), Qt::black, 21, host));
         });
       }},
      {QStringLiteral("practice tiles"), slabs({utmePracticeSlab(), literaturePracticeSlab()})},
      {QStringLiteral("study tiles"), slabs({theLifeChangerSlab(), literatureMaterialsSlab()})},
      {QStringLiteral("material tiles"), slabs({utmeStudyMaterialsSlab(), utmeSyllabusSlab()})},
      // Without slides: their pictures are drawn on the pool at the size the page gives them.
      {QStringLiteral("banner"), piece(kWide, [](QWidget* host) { return new ImageCarousel({}, bannerTone(), host); })},
      {QStringLiteral("mock exam card"), piece(kWide, [](QWidget* host) { return platformMock(host); })},
      {QStringLiteral("challenge card"), piece(kNarrow, [](QWidget* host) { return new UtmeChallengeButton(host); })},
  });
  // The feature cards one at a time, in both looks, then the strip that holds the wide ones.
  const std::size_t cards = AdditionalFeatures::featureItems(nullptr).size();
  for (const bool wide : {false, true}) {
    for (std::size_t i = 0; i < cards; ++i) {
      steps.push_back({QStringLiteral("feature card %1%2").arg(i + 1).arg(wide ? " wide" : ""), [i, wide] {
                         FirstUseWork::renderPiece(wide ? kWide : kNarrow, [&](QWidget* host, QVBoxLayout* box) {
                           box->addWidget(
                               AdditionalFeatures::card(AdditionalFeatures::featureItems(host)[i], wide, host));
                         });
                       }});
    }
  }
  steps.insert(
      steps.end(),
      {
          {QStringLiteral("feature strip"),
           piece(kWide, [](QWidget* host) { return new AdditionalFeatures(true, host); })},
          {QStringLiteral("contact details"),
           piece(kNarrow, [](QWidget* host) { return new ContactDetails(QStringLiteral("Talk to us?"), host); })},
          {QStringLiteral("social links"), piece(kNarrow, [](QWidget* host) { return new BrandSocials(host); })},
      });
  return steps;
}

}  // namespace

void HomePage::prepareFirstUse(std::function<void()> done) {
  // The icons' names are read on the pool meanwhile.
  FirstUseWork::start(
      kFirstUseName, homePieces(), [] { (void)Icons::material(QStringLiteral("home")); }, std::move(done));
}

}  // namespace wf
