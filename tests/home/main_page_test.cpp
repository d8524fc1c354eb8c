// The Home tab: its desktop and mobile views, the tiles' sizes and pictures, what the tiles,
// the challenge cards and the feature cards open.
#include "home_fixture.h"

#include "components/brand_socials.h"
#include "components/drawn_image.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "fragments/home/main_page/additional_features.h"
#include "fragments/home/main_page/main_page_components.h"
#include "fragments/home/main_page/main_page_fragment.h"
#include "pages/contact/contact_us_fragment.h"
#include "support/responsive/responsive_layout.h"
#include "util/core/asset_bundle.h"
#include "util/links/url_launcher.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QPlainTextEdit>

using namespace wf;
using namespace wf::test;

namespace {

// The first visible widget with this object name and title property, or null when there is none.
// Hidden ones are passed over, because a widget out of sight could not take the click that the
// callers send.
QWidget* byTitle(QWidget* root, const QString& name, const QString& title) {
  for (QWidget* w : root->findChildren<QWidget*>(name))
    if (w->property("title").toString() == title && w->isVisible()) return w;
  return nullptr;
}

// The desktop home's banner, once the home has been pushed and laid out; only layout requests
// run, so nothing a worker finished meanwhile has been delivered.
ImageCarousel* laidOutBanner(HomeRoot& root) {
  root.nav->pushNamed("/home");
  // Laying out one level can ask for another layout further down, so several rounds are run. The
  // callers rely on the other events staying queued: one of them checks that the banner has no
  // picture yet.
  for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return root.home() ? root.home()->findChild<ImageCarousel*>("Banner") : nullptr;
}

// Runs the event loop in slices of up to 20 ms, as the worker's picture is delivered through it.
// The banner is asked once more after the loop, so a picture that came in the last slice counts
// even if the time is up. The result is returned rather than checked here, so that the caller's
// QVERIFY ends the test itself.
bool waitForPicture(ImageCarousel* banner) {
  QDeadlineTimer deadline(kWaitMs);
  while (!banner->showsPicture() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return banner->showsPicture();
}

// The banner as it paints now.
QImage shot(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // Without DrawWindowBackground the white fill stays wherever the banner paints nothing, such as
  // outside its rounded corners. coverReference() fills with the same white.
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Pixels of the slide's inner part (clear of the rounded corners) that differ by more than a
// rounding step.
int differingInside(const QImage& a, const QImage& b) {
  // Both images are read at the same coordinates, within the size of the first, so the callers
  // must hand in images of equal size. With 14 pixels left out on each side, an image of 28 or
  // less in either direction has nothing to compare and gives 0.
  int n = 0;
  for (int y = 14; y < a.height() - 14; ++y)
    for (int x = 14; x < a.width() - 14; ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // One channel that is off is enough to count the pixel. A red of 100 against 106 still
      // passes as rounding, while 100 against 107 counts.
      if (qAbs(p.red() - q.red()) > 6 || qAbs(p.green() - q.green()) > 6 || qAbs(p.blue() - q.blue()) > 6) ++n;
    }
  return n;
}

// The banner picture covering the slide (1 in from the edge): scaled with its aspect kept until
// it fills (to the nearest whole pixel), cut evenly.
QImage coverReference(QSize widget) {
  // Built from the asset's bytes without the banner's own drawing code, so that the two can be
  // held against each other. The first slide stands for both, as titles() checks that they are the
  // same picture.
  QImage source;
  source.loadFromData(*AssetBundle::readBytes(main_page_components::bannerSlides()[0]));
  const QSize box = widget - QSize(2, 2);
  // For example, a source of 1000 x 500 and a box of 798 x 448 give 896 x 448: the height decides,
  // as fitting the width would leave 399, too low to fill. The sizes are scaled as fractions
  // because QSize would drop the remainder where toSize() rounds it.
  const QSize cover = QSizeF(source.size()).scaled(QSizeF(box), Qt::KeepAspectRatioByExpanding).toSize();
  const QImage scaled = source.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage image(widget, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // In the same example (896 - 798) / 2 = 49 columns are cut on the left and 49 on the right, and
  // no rows.
  const QPoint cut((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2);
  // The painter is a temporary, so it has finished with the image by the end of this statement,
  // before the image is returned.
  QPainter(&image).drawImage(QPoint(1, 1), scaled, QRect(cut, box));
  return image;
}

}  // namespace

// The tests work on two levels. Rules of size push a single piece (the tab, a tile, the feature
// cards) into a root of a chosen width. What a click opens is tested on the whole home, where the
// marker pages of plugMarkerPages() show by their name which route was taken, and the depth shows
// whether the home stayed below.
class MainPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { freshHomeRun("main_page"); }
  void cleanup() { RouteGenerator::clearPagesForTests(); }

  void viewByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("799") << 799 << false;
    QTest::newRow("800") << 800 << true;
    QTest::newRow("600") << 600 << false;
  }
  // The banner and PlatformMock belong to the desktop view alone, the contact details and the
  // challenge button to the mobile one, so each is checked as present or absent against the same
  // flag.
  void viewByWidth() {
    QFETCH(int, width);
    QFETCH(bool, desktop);
    HomeRoot root(QSize(width, 800));
    auto* tab = new MainPageFragment;
    root.nav->push(tab);
    QCOMPARE(tab->isDesktopView(), desktop);
    QWidget* view = tab->views()->content();
    QCOMPARE(view->findChild<QWidget*>("Banner") != nullptr, desktop);
    QCOMPARE(view->findChild<ContactDetails*>() != nullptr, !desktop);
    QCOMPARE(view->findChild<QWidget*>("PlatformMock") != nullptr, desktop);
    QCOMPARE(view->findChild<QWidget*>("UtmeChallengeButton") != nullptr, !desktop);
    const auto tiles = view->findChildren<ItemSlabView*>();
    QCOMPARE(tiles.size(), 6);
    // Tiles per row: the distinct tops of the first three.
    QSet<int> firstRowTops;
    // On the desktop the three tiles share one top, which gives 1. With two tiles to a row the
    // third starts the next row, which gives 2.
    for (int i = 0; i < 3; ++i) firstRowTops << tiles[i]->mapTo(view, QPoint()).y();
    QCOMPARE(firstRowTops.size(), desktop ? 1 : 2);
  }

  // The mobile view's picture keeps to a quarter of the window's height, so the first four
  // tiles show without scrolling (at 700 x 800 it took 420 and two showed).
  void pictureKeepsToAShareOfTheHeight_data() {
    // The counts are the least that must be seen, so a smaller picture that lets more tiles in
    // still passes.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("wholeTiles");
    QTest::newRow("700x800") << QSize(700, 800) << 4;
    QTest::newRow("400x800") << QSize(400, 800) << 4;
    QTest::newRow("799x600") << QSize(799, 600) << 2;
    QTest::newRow("400x1000") << QSize(400, 1000) << 6;
  }
  void pictureKeepsToAShareOfTheHeight() {
    QFETCH(QSize, size);
    QFETCH(int, wholeTiles);
    HomeRoot root(size);
    root.nav->pushNamed("/home");
    QCoreApplication::processEvents();
    auto* tab = root.nav->currentPage()->findChild<MainPageFragment*>();
    QVERIFY(tab && !tab->isDesktopView());
    QWidget* picture = tab->findChild<QWidget*>("HomePicture");
    QVERIFY(picture && picture->isVisible());
    // Without this a picture of no height would pass the upper limit below.
    QVERIFY(picture->height() > 0);
    // The quarter is a whole number: 200 for a window 800 high, 150 for 600 and 250 for 1000.
    QVERIFY2(picture->height() <= size.height() / 4, qPrintable(QString::number(picture->height())));
    const QRect seen = tab->viewport()->rect();
    int whole = 0;
    // Each tile is mapped into the viewport's coordinates and counts only if its whole rectangle
    // lies inside; one cut off by the lower edge does not.
    for (ItemSlabView* tile : tab->views()->content()->findChildren<ItemSlabView*>())
      if (seen.contains(QRect(tile->mapTo(tab->viewport(), QPoint()), tile->size()))) ++whole;
    QVERIFY2(whole >= wholeTiles, qPrintable(QString::number(whole)));
  }

  // The narrow rows fit two fifths of the window: 500 gives 200, and 799 gives 319.6, rounded to
  // 320. At 800, where the desktop view begins, the tile drops to 182.
  void tileSizeFollowsTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tileWidth");
    QTest::newRow("500") << 500 << 200;
    QTest::newRow("799") << 799 << 320;
    QTest::newRow("800") << 800 << 182;
  }
  void tileSizeFollowsTheWindow() {
    QFETCH(int, width);
    QFETCH(int, tileWidth);
    HomeRoot root(QSize(1000, 800));
    auto* tile = new ItemSlabView(main_page_components::literaturePracticeSlab());
    root.nav->push(tile);
    // The tile was built at 1000, so the new width can only come from its following the resize.
    // The height stays 150 in every row.
    root.resize(width);
    QCOMPARE(tile->width(), tileWidth);
    QCOMPARE(tile->height(), 150);
  }

  // The two widths stand on either side of the limit, and the same tile goes through both, so the
  // picture has to go away on a resize and not only be left out when the tile is built.
  void studyTileShowsItsPictureFrom600() {
    HomeRoot root(QSize(600, 800));
    auto* study = new ItemSlabView(main_page_components::utmeStudyMaterialsSlab());
    root.nav->push(study);
    QVERIFY(study->showsSvg());
    root.resize(599);
    QVERIFY(!study->showsSvg());
    QVERIFY(!ItemSlabView(main_page_components::utmePracticeSlab()).showsSvg());
  }

  void titles() {
    // Only UTME gets the longer name here; WAEC is simply followed by "Practice".
    QCOMPARE(main_page_components::practiceTitle("UTME"), QString("Jamb/UTME Practice"));
    QCOMPARE(main_page_components::practiceTitle("WAEC"), QString("WAEC Practice"));
    QCOMPARE(main_page_components::utmePracticeSlab().title, QString("Jamb/UTME Practice"));
    QCOMPARE(main_page_components::utmeSyllabusSlab().title, QString("UTME Syllabus"));
    QCOMPARE(main_page_components::utmeStudyMaterialsSlab().title, QString("UTME Study Material"));
    const QStringList slides = main_page_components::bannerSlides();
    QCOMPARE(slides.size(), 2);
    QCOMPARE(slides[0], slides[1]);
  }

  // The banner's picture is drawn on a worker: until it comes the slide shows the banner's
  // plain tone, and its arrival moves nothing, neither the banner nor what stands below it.
  void bannerKeepsItsPlaceWhenItsPictureArrives() {
    // A picture drawn for an earlier test would be shown at once, and the waiting state checked
    // below would never be seen.
    DrawnImage::clearForTests();
    HomeRoot root(QSize(1280, 720));
    ImageCarousel* banner = laidOutBanner(root);
    QVERIFY(banner);
    QWidget* page = root.home();
    QWidget* below = page->findChild<QWidget*>("PlatformMock");
    QVERIFY(below);
    QVERIFY(!banner->showsPicture());
    // Places are taken in the page's coordinates, so a shift of any parent in between shows as
    // well.
    const QRect bannerBefore(banner->mapTo(page, QPoint()), banner->size());
    const QRect belowBefore(below->mapTo(page, QPoint()), below->size());
    QVERIFY(bannerBefore.width() > 100);
    // Whole-number division, as in the layout: a width of 801 gives 7209 / 16 = 450.
    QCOMPARE(bannerBefore.height(), bannerBefore.width() * 9 / 16);
    const QImage waiting = shot(banner);
    // The middle of the slide is read, well clear of the rounded corners.
    QCOMPARE(waiting.pixelColor(banner->width() / 2, banner->height() / 2), main_page_components::bannerTone());
    QVERIFY(waitForPicture(banner));
    QCOMPARE(QRect(banner->mapTo(page, QPoint()), banner->size()), bannerBefore);
    QCOMPARE(QRect(below->mapTo(page, QPoint()), below->size()), belowBefore);
    QCOMPARE(differingInside(shot(banner), coverReference(banner->size())), 0);
  }

  // A home built again (each return to the home builds one) shows the banner's picture in its
  // first paint, the same slides as before, without waiting for a worker.
  void bannerBuiltAgainShowsItsPictureAtOnce() {
    // The store is emptied only once, before the first home. That home has to fill it, and the
    // second one has to find the picture there.
    DrawnImage::clearForTests();
    QImage first;
    {
      // The block ends the first root with all its pages, so only the kept picture can link the
      // two homes.
      HomeRoot root(QSize(1280, 720));
      ImageCarousel* banner = laidOutBanner(root);
      QVERIFY(banner);
      QVERIFY(waitForPicture(banner));
      first = shot(banner);
    }
    HomeRoot root(QSize(1280, 720));
    ImageCarousel* banner = laidOutBanner(root);
    QVERIFY(banner);
    QCOMPARE(banner->count(), 2);
    // laidOutBanner() has run nothing but layout requests, so a picture that still needed delivery
    // from a worker would be missing here.
    QVERIFY(banner->showsPicture());
    const QImage again = shot(banner);
    QCOMPARE(again.size(), first.size());
    QCOMPARE(differingInside(again, first), 0);
    banner->setCurrentIndex(1);
    QVERIFY(banner->showsPicture());
    QCOMPARE(differingInside(shot(banner), first), 0);  // both slides are the one picture
  }

  void tilesOpenTheirPages_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("route");
    QTest::newRow("practice") << "Jamb/UTME Practice"
                              << "/select-practice-type-page";
    QTest::newRow("literature practice") << "Literature Practice"
                                         << "/select-exam-course-page";
    QTest::newRow("life changer") << "The Life Changer"
                                  << "/list-tlc-chapters-page";
    QTest::newRow("novels") << "Literature Novels"
                            << "/list-novel-page";
  }
  // Both forms are gone through in one test, each with a root of its own: 1280 shows the desktop
  // tiles and 500 the mobile ones, found by the same title.
  void tilesOpenTheirPages() {
    QFETCH(QString, tile);
    QFETCH(QString, route);
    for (int width : {1280, 500}) {
      HomeRoot root(QSize(width, 800));
      root.nav->pushNamed("/home");
      click(byTitle(root.home(), "ItemSlab", tile));
      QCOMPARE(root.topName(), "Marker:" + route);
      QCOMPARE(root.nav->depth(), 2);  // the home stays below
    }
  }

  void literaturePracticeHandsTheLiteratureFolder() {
    QString folder;
    // Takes the place of the marker page that init() set for this route, to catch the argument. It
    // refers to a local of this test, and cleanup() drops it when the test is over.
    RouteGenerator::setPage<QString>("/select-exam-course-page", [&folder](const QString& f) {
      folder = f;
      return new QWidget;
    });
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "ItemSlab", "Literature Practice"));
    QCOMPARE(folder, QString("literature"));
  }

  void syllabusTileOpensTheSyllabusLink() {
    // Made before the click, as it answers the platform channel and records each call. The answer
    // is true here, so the link counts as opened.
    Calls calls;
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "ItemSlab", "UTME Syllabus"));
    QCOMPARE(calls.urls("launch"),
             QStringList{QUrl(PartnerParams::instance().syllabusUrl()).toString(QUrl::FullyEncoded)});
    // The link goes out through the platform, so no page may have been pushed.
    QCOMPARE(root.nav->depth(), 1);
  }

  void aSyllabusLinkThatDoesNotOpenIsTold() {
    Calls calls;
    // The call itself still succeeds, but the value in the reply is false, which is how the
    // platform says that the link did not open.
    calls.answer = false;
    LinkNotOpened::install();
    HomeRoot root(QSize(400, 800));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "ItemSlab", "UTME Syllabus"));
    // The sink is taken away before the checks, since a failing QVERIFY returns at once and would
    // leave it in place for the tests that follow.
    UrlLauncher::setNotOpenedSink({});
    auto* dialog = root.nav->findChild<MessageDialog*>("LinkNotOpenedDialog");
    QVERIFY(dialog && dialog->isVisible());
    // The box holds the address as the edition gives it, not the encoded form that is sent to the
    // platform.
    QCOMPARE(LinkNotOpened::copyBox(dialog)->toPlainText(), PartnerParams::instance().syllabusUrl());
  }

  void studyTileRunsTheStudyMaterialRoad() {
    int runs = 0;
    // The hook stands in for the real road and counts its runs, so exactly one click means one
    // run. The next freshHomeRun() clears it.
    HomeHooks::setStudyMaterials([&runs](QWidget*) { ++runs; });
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "ItemSlab", "UTME Study Material"));
    QCOMPARE(runs, 1);
  }

  void joinNowOpensTheChallengeList() {
    for (int width : {1280, 500}) {
      HomeRoot root(QSize(width, 800));
      root.nav->pushNamed("/home");
      QWidget* join = nullptr;
      for (QWidget* w : root.home()->findChildren<QWidget*>("JoinNowButton"))
        if (w->isVisible()) join = w;
      QVERIFY(join);
      click(join);
      // This route's name has no leading slash, and the marker carries the name exactly as the
      // table spells it.
      QCOMPARE(root.topName(), QString("Marker:list-challenge-events"));
    }
  }

  void featureGridColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("599") << 599 << 1;
    QTest::newRow("600") << 600 << 2;
  }
  void featureGridColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    HomeRoot root(QSize(width, 800));
    auto* cards = new AdditionalFeatures(false);
    root.nav->push(cards);
    QCOMPARE(cards->columns(), columns);
    QCOMPARE(cards->shownTitles(), (QStringList{"Flashcards", "Online Forum", "Performance Analyzer", "Reminders"}));
  }

  // The flag passed to AdditionalFeatures picks the wide strip, which leaves out the fourth card
  // of the grid and gives its cards a fixed width.
  void wideStripHasNoReminders() {
    HomeRoot root(QSize(1280, 720));
    auto* cards = new AdditionalFeatures(true);
    root.nav->push(cards);
    QCOMPARE(cards->shownTitles(), (QStringList{"Flashcards", "Online Forum", "Performance Analyzer"}));
    QCOMPARE(cards->findChild<QWidget*>("FeatureItemExt")->width(), 442);
  }

  void onlyTheButtonBoxActs() {
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    QWidget* card = byTitle(root.home(), "FeatureItem", "Performance Analyzer");
    click(card->findChild<QWidget*>("FeatureTitle"));
    click(card->findChild<QWidget*>("FeatureDescription"));
    // A page opened by either click would have made the depth 2. Only after this is the button
    // clicked, which shows that the card does work.
    QCOMPARE(root.nav->depth(), 1);
    click(byTitle(root.home(), "FeatureButton", "Performance Analyzer"));
    QCOMPARE(root.topName(), QString("Marker:course-performance-page"));
  }

  void featureButtonsOpenTheirPages_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("route");
    QTest::newRow("Reminders") << "Reminders"
                               << "/practice-reminder-settings";
    QTest::newRow("Performance") << "Performance Analyzer"
                                 << "course-performance-page";
  }
  void featureButtonsOpenTheirPages() {
    QFETCH(QString, card);
    QFETCH(QString, route);
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "FeatureButton", card));
    QCOMPARE(root.topName(), "Marker:" + route);
  }

  // "Online Forum" replaces the home with a new one on the second tab, at every width.
  void forumCardOpensTheSecondTab_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("500") << 500;
    QTest::newRow("1280") << 1280;
  }
  void forumCardOpensTheSecondTab() {
    QFETCH(int, width);
    HomeRoot root(QSize(width, 800));
    root.nav->pushNamed("/home");
    // The replacement may delete the first home, so it is held by a QPointer. The check below is
    // sound either way: a deleted page reads as null, and root.home() has been found not null
    // before the two are compared.
    QPointer<HomePage> first = root.home();
    click(byTitle(first, "FeatureButton", "Online Forum"));
    QCOMPARE(root.nav->depth(), 1);
    QVERIFY(root.home() && root.home() != first.data());
    // Tells a new home opened with argument 1 from one that merely changed its tab: the page's own
    // start tab has to be 1, beside the tab it shows.
    QCOMPARE(root.home()->startTab(), std::optional<int>(1));
    QCOMPARE(root.home()->shownTab(), 1);
  }

  void flashcardsGoThroughTheirHook() {
    int shown = 0;
    HomeHooks::setFlashCardDialog([&shown](QWidget*) { ++shown; });
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    click(byTitle(root.home(), "FeatureButton", "Flashcards"));
    QCOMPARE(shown, 1);
  }

  // The home may hold the buttons in more than one place, so the visible set is the one that is
  // read. Facebook is the only link expected for this edition, at both widths.
  void socialButtonsAtEveryWidth() {
    for (int width : {500, 1280}) {
      HomeRoot root(QSize(width, 800));
      root.nav->pushNamed("/home");
      BrandSocials* socials = nullptr;
      for (auto* s : root.home()->findChildren<BrandSocials*>())
        if (s->isVisible()) socials = s;
      QVERIFY(socials);
      QCOMPARE(socials->shownLinks(), QStringList{PartnerParams::instance().facebookUrl()});
    }
  }
};

WF_REGISTER_TEST(MainPageTest)
#include "main_page_test.moc"
