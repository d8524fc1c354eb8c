// The literature pages on the sample bank: the set texts and their summaries, the chapters of
// the set novel in reading order, and every failure shown with its message.
#include "components/elided_label.h"
#include "components/status_blocks.h"
#include "content_fixture.h"
#include "content_packer.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/cover_colour.h"
#include "pages/study/literature/cover_image.h"
#include "pages/study/literature/list_literature_novels.h"
#include "pages/study/literature/list_tlc_chapters.h"
#include "study_pages_fixture.h"
#include "support/html/html_display.h"
#include "test_registry.h"
#include "util/core/asset_bundle.h"

#include <QLabel>

using namespace wf;
using namespace wf::test;

namespace {

// The order counts: the list is compared whole with the titles of the tiles as the page holds
// them, so a missing, extra or moved tile fails the test.
const QStringList kSetTexts{"LOOK BACK IN ANGER",     "SECOND CLASS CITIZEN",   "THE LIFE CHANGER",
                            "THE LION AND THE JEWEL", "UNEXPECTED JOY AT DAWN", "WUTHERING HEIGHTS"};

// Reads each title from the tile's novelTitle property and not from a label, so the result does
// not depend on how much of the title is drawn.
QStringList tileTitles(QWidget* page, const QString& tileName) {
  QStringList out;
  for (TapCard* tile : visibleChildren<TapCard>(page, tileName)) out << tile->property("novelTitle").toString();
  return out;
}

// Gives nullptr when no visible tile of that name carries the title. The tile name has to suit the
// width of the page, since narrow and wide layouts name their tiles differently.
TapCard* tileNamed(QWidget* page, const QString& tileName, const QString& title) {
  for (TapCard* tile : visibleChildren<TapCard>(page, tileName))
    if (tile->property("novelTitle").toString() == title) return tile;
  return nullptr;
}

// A title that matches nothing gives the first novel, not an error, so a misspelt title opens
// another text. The summary test notices this because it compares the opened page's title with the
// one it asked for. The list must not be empty, as front() needs an element.
Novel novelTitled(const QString& title) {
  for (const Novel& n : Novel::list())
    if (n.title() == title) return n;
  return Novel::list().front();
}

// The items are built first so that chapters far down the list are counted too, not just those the
// page has made so far.
QStringList chapterNames(ListTlcChapters* page) {
  buildAllItems(page);
  QStringList out;
  for (QLabel* l : visibleChildren<QLabel>(page, "ChapterName")) out << l->text();
  return out;
}

// Rows and names are matched by position: the third ChapterName is taken to belong to the third
// ChapterRow, so each row must hold exactly one such label. An unknown name gives index -1, for
// which value() returns a null pointer.
TapCard* chapterRow(ListTlcChapters* page, const QString& name) {
  buildAllItems(page);
  const auto rows = visibleChildren<TapCard>(page, "ChapterRow");
  const QStringList names = chapterNames(page);
  return rows.value(int(names.indexOf(name)));
}

}  // namespace

// Every test sets up the routes and a Root of a chosen size, opens a page by its route name and
// inspects the widgets of the page on top of the navigator. Reading is done in the background, so
// the tests poll until a page stops loading before they look at its content. Tests that need other
// content than the sample bank pack a ContentFixture and reload the asset bundle before opening a
// page. A PoolHold keeps background answers waiting where a test has to see the page before they
// arrive.
class LiteratureTest : public QObject {
  Q_OBJECT
  // A fixed wait: an answer coming after its page closed has come by then.
  static constexpr int kLateAnswerMs = 200;
 private slots:
  // The two widths lie on either side of 600, where the page changes from one kind of tile to the
  // other.
  void showsTheSixSetTexts_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void showsTheSixSetTexts() {
    QFETCH(QSize, size);
    StudyRoutes routes;
    Root root(size);
    root.nav->pushNamed("/list-novel-page");
    auto* page = top<ListLiteratureNovels>(root);
    QVERIFY(page);
    buildAllItems(page);
    // This repeats the page's own limit: 400 looks for "NovelTile" and 1280 for "NovelTileExt". If
    // the page's limit moves between these sizes' sides, the lookup finds no tiles.
    const bool wide = size.width() >= 600;
    const QString tile = wide ? "NovelTileExt" : "NovelTile";
    QCOMPARE(tileTitles(page, tile), kSetTexts);
    for (CoverImage* cover : visibleChildren<CoverImage>(page)) QVERIFY2(cover->isLoaded(), qPrintable(cover->path()));
    QStringList authors;
    // fullText() is the author before any shortening, so a narrow tile does not change the
    // comparison.
    for (ElidedLabel* l : visibleChildren<ElidedLabel>(page, "NovelAuthor")) authors << l->fullText();
    QCOMPARE(authors.first(), QString("by - Ifeoma Durojaiye-Penn"));
    if (wide) {
      // Each bar takes its colour from its cover once it has been worked out.
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (QWidget* bar : visibleChildren<QWidget>(page, "CoverBar"))
              if (bar->property("barColour").toString().isEmpty()) return false;
            // The count is checked as well because the loop above passes when there are no bars at
            // all. The lambda runs again on each try, so it sees bars and colours that come later.
            return visibleChildren<QWidget>(page, "CoverBar").size() == 6;
          }(),
          kWaitMs);
      const auto bars = visibleChildren<QWidget>(page, "CoverBar");
      // The first bar is compared with the first set text, which relies on setTexts() and the
      // tiles starting with the same novel.
      const auto expected = CoverColour::forCover(Novel::setTexts()[0].coverPath()).result();
      QCOMPARE(bars.first()->property("barColour").toString(), expected->name());
    }
  }

  // Below 600 the tiles share each row's width, whole authors and titles readable, and a short
  // last row keeps the columns of the rows above (at 90 wide four covers were cut to a row and
  // the last two were centred off the grid).
  void narrowTilesShareTheRow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("perRow");
    QTest::newRow("400") << 400 << 2;
    // 599 is the last width below the switch to wide tiles. Six tiles at four to a row leave a
    // last row of two, the case the column check is for, while 400 gives three full rows of two.
    QTest::newRow("599") << 599 << 4;
  }
  void narrowTilesShareTheRow() {
    QFETCH(int, width);
    QFETCH(int, perRow);
    StudyRoutes routes;
    Root root(QSize(width, 800));
    root.nav->pushNamed("/list-novel-page");
    auto* page = top<ListLiteratureNovels>(root);
    // Pending layout events have to run before positions and widths are read.
    QCoreApplication::processEvents();
    const auto tiles = visibleChildren<TapCard>(page, "NovelTile");
    QCOMPARE(tiles.size(), 6);
    // The tiles' x() and geometry() are relative to this parent, so its width is the right measure
    // for a filled row.
    const int sheet = tiles[0]->parentWidget()->width();
    for (int i = 0; i < tiles.size(); ++i) {
      QCOMPARE(tiles[i]->width(), tiles[0]->width());
      // Each tile must start at the x of the tile at the top of its column: with four to a row,
      // tile 5 is compared with tile 1.
      QCOMPARE(tiles[i]->x(), tiles[i % perRow]->x());
      // Being level with tile 0 must be true for exactly the first perRow tiles, so both too few
      // and too many tiles in the first row fail.
      QCOMPARE(tiles[i]->y() == tiles[0]->y(), i < perRow);
    }
    QVERIFY(tiles[0]->width() >= ListLiteratureNovels::kNarrowTileWidth);
    // QRect::right() is one less than the true edge, and whole-pixel widths can lose up to perRow
    // - 1 pixels. A sheet of 599 split into four without gaps gives tiles of 149, a last right()
    // of 595 and a difference of 4, within the 5 allowed.
    QVERIFY(sheet - tiles[perRow - 1]->geometry().right() <= perRow + 1);  // the row is filled
    if (perRow == 2)
      for (ElidedLabel* author : visibleChildren<ElidedLabel>(page, "NovelAuthor"))
        QCOMPARE(author->text(), author->fullText());
  }

  void summariesComeFromTheirFolders_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");  // the start of the summary in the sample bank
    QTest::newRow("set novel, main folder") << "THE LIFE CHANGER"
                                            << "The Life Changer";
    QTest::newRow("literature folder") << "WUTHERING HEIGHTS"
                                       << "The House on Calder Moor";
    QTest::newRow("literature folder, play") << "LOOK BACK IN ANGER"
                                             << "The Harmattan Letters";
  }
  void summariesComeFromTheirFolders() {
    QFETCH(QString, title);
    QFETCH(QString, heading);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/list-novel-page");
    auto* list = top<ListLiteratureNovels>(root);
    {
      // The tile is only looked for, not clicked: the page is opened by calling novelClicked
      // directly.
      QVERIFY(tileNamed(list, "NovelTile", title));
      PoolHold hold;  // the summary waits: the page says "Loading..."
      WF_VERIFY_POOL_HELD(hold);
      list->novelClicked(novelTitled(title));  // no events may run while the pool is held
      auto* page = top<DisplayHtmlPage>(root);
      QVERIFY(page);
      QVERIFY(page->isLoading());
      QCOMPARE(page->findChildren<Loading*>().size(), 1);
    }
    // The hold ended with the block above, so the summary can now be read. The page is looked up
    // again because the earlier pointer was local to that block.
    auto* page = top<DisplayHtmlPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->display(), kWaitMs);
    QCOMPARE(page->pageFile().title, title);
    QCOMPARE(page->pageFile().type, HtmlPageType::novel);
    // A set text has neither a subtitle nor an image resolver, unlike a study note.
    QVERIFY(!page->pageFile().subtitle);
    QVERIFY(!page->pageFile().imageResolver);
    QVERIFY2(page->display()->plainText().startsWith(heading), qPrintable(page->display()->plainText().left(80)));
  }

  void chaptersInReadingOrder() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/list-tlc-chapters-page");
    auto* page = top<ListTlcChapters>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QStringList expected;
    // Sorting the names as plain text would put chapter_10 right after chapter_1, so going up to
    // ten shows that the numbers decide the order.
    for (int i = 1; i <= 10; ++i) expected << QString("chapter_%1").arg(i);
    QCOMPARE(chapterNames(page), expected);
    // The manifest lists chapter_10 before chapter_2.
    const QStringList manifest = AssetBundle::list("assets/content/others/the_life_changer");
    // This secures the premise of the test: with a manifest already in reading order, the
    // comparison above would pass without any sorting. The leading ".*" covers the folder, as the
    // pattern has to match the whole entry.
    QVERIFY(manifest.indexOf(QRegularExpression(".*chapter_10.txt")) <
            manifest.indexOf(QRegularExpression(".*chapter_2.txt")));
  }

  void aChapterOpensDecrypted() {
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->pushNamed("/list-tlc-chapters-page");
    auto* list = top<ListTlcChapters>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), kWaitMs);
    QCOMPARE(visibleChildren<QLabel>(list, "ChapterHeading").size(), 1);
    click(chapterRow(list, "chapter_10"));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    // The book gives the title and the chapter's listed name, without ".txt", the subtitle.
    QCOMPARE(page->pageFile().title, QString("The Life Changer"));
    QCOMPARE(page->pageFile().subtitle.value_or(QString()), QString("chapter_10"));
    QCOMPARE(page->pageFile().type, HtmlPageType::novel);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->display(), kWaitMs);
    // Readable opening words show that the stored chapter was decrypted before it was displayed.
    QVERIFY2(page->display()->plainText().startsWith("Chapter Ten: The Way Home"),
             qPrintable(page->display()->plainText().left(80)));
  }

  void narrowChapterListHasNoHeading() {
    StudyRoutes routes;
    // One pixel below the wide layout, as the counterpart of the 1280 wide test that expects one
    // heading.
    Root root(QSize(599, 800));
    root.nav->pushNamed("/list-tlc-chapters-page");
    auto* list = top<ListTlcChapters>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), kWaitMs);
    QVERIFY(visibleChildren<QLabel>(list, "ChapterHeading").isEmpty());
  }

  // Damaged fixtures: each failure shows its message and a way back instead of staying at
  // "Loading..." (or an empty page).
  void failuresShowTheirMessage_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("title");
    QTest::newRow("subject missing from the subjects file") << "no subject"
                                                            << "This text could not be opened";
    QTest::newRow("subjects file missing") << "no subjects file"
                                           << "This text could not be opened";
    QTest::newRow("chapter not Base64") << "chapter text"
                                        << "This chapter could not be opened";
    QTest::newRow("chapter bad padding") << "chapter padding"
                                         << "This chapter could not be opened";
    QTest::newRow("chapter asset missing") << "chapter missing"
                                           << "This chapter could not be opened";
    QTest::newRow("manifest not JSON") << "manifest"
                                       << "The chapters could not be listed";
  }
  // Each kind of damage is done at its own stage: missing subjects before packing, broken or
  // removed chapters after it, and the manifest last. Packing after a chapter was damaged would
  // write over the damage.
  void failuresShowTheirMessage() {
    QFETCH(QString, damage);
    QFETCH(QString, title);
    ContentFixture fixture;
    Json courses = Json::array();
    if (damage != "no subject")
      courses.push_back({{"id", 18}, {"course_code", "THE LIFE CHANGER"}, {"syllabus", "<p>Summary.</p>"}});
    // This subject is always there, so the "no subject" case still has a valid list that merely
    // lacks the novel.
    courses.push_back({{"id", 1}, {"course_code", "ENGLISH"}});
    if (damage != "no subjects file") fixture.writeSource("main/questions/courses.json", courses);
    fixture.writeSource("others/the_life_changer/chapter_1.txt", QByteArray("<p>One.</p>"));
    fixture.pack();
    const QString chapter = "assets/content/others/the_life_changer/chapter_1.txt";
    // "%" is not in the Base64 alphabet, so decoding fails before any decryption.
    if (damage == "chapter text") fixture.writePacked("others/the_life_changer/chapter_1.txt", "%%%");
    if (damage == "chapter padding")
      fixture.writePacked("others/the_life_changer/chapter_1.txt", encryptWithoutPadding(QByteArray(32, 'y')));
    // The manifest written below still names the removed chapter, so it is listed and fails only
    // when opened.
    if (damage == "chapter missing") QVERIFY(QFile::remove(fixture.assetRoot() + "/" + chapter));
    if (damage == "manifest") writeFile(fixture.assetRoot() + "/AssetManifest.json", "{oops");
    else writeManifest(fixture.assetRoot(), {chapter});
    // Reloading comes after the last change to the files, so the pages work from the damaged set.
    AssetBundle::reload();

    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    QWidget* page = nullptr;
    // The prefix matches both "no subject" and "no subjects file"; the two differ only in the
    // fixture.
    if (damage.startsWith("no subject")) {
      root.nav->pushNamed("/list-novel-page");
      click(tileNamed(root.nav->currentPage(), "NovelTile", "THE LIFE CHANGER"));
      page = top<DisplayHtmlPage>(root);
    } else {
      root.nav->pushNamed("/list-tlc-chapters-page");
      auto* list = top<ListTlcChapters>(root);
      QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), kWaitMs);
      // A broken manifest makes the list itself the failing page. In the other cases the list is
      // sound and the chapter's page fails.
      if (damage == "manifest") {
        page = list;
      } else {
        QCOMPARE(list->chapters(), QStringList{"chapter_1.txt"});
        click(chapterRow(list, "chapter_1"));
        page = top<DisplayHtmlPage>(root);
      }
    }
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(failureView(page), kWaitMs);
    QCOMPARE(failureView(page)->title(), title);
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    // Taken before the click, which changes the stack. It is the "Below" stub when the chapter
    // list fails, and otherwise the list from which the text was opened.
    const QWidget* below = root.nav->pageAt(root.nav->depth() - 2);
    click(visibleChildren<QAbstractButton>(failureView(page), "GoBackButton").value(0));
    QCOMPARE(root.nav->currentPage(), below);
  }

  void emptyManifestListsNoChapters() {
    ContentFixture fixture;
    fixture.writeSource("main/questions/classes.json", QByteArray("[]"));
    fixture.pack();
    // The manifest is valid but names no chapter. That must count as an empty list, not as the
    // failure shown for a manifest that cannot be parsed.
    writeManifest(fixture.assetRoot(), {"assets/content/main/questions/classes.json"});
    AssetBundle::reload();
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->pushNamed("/list-tlc-chapters-page");
    auto* list = top<ListTlcChapters>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), kWaitMs);
    QVERIFY(!list->hasFailed());
    QVERIFY(list->chapters().isEmpty());
    QCOMPARE(visibleChildren<QLabel>(list, "ChapterHeading").size(), 1);
  }

  void summaryAnsweringAfterClosingChangesNothing() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/list-novel-page");
    auto* list = top<ListLiteratureNovels>(root);
    {
      // Without the hold the summary could arrive before the page is closed, and the late answer
      // would not be tested.
      PoolHold hold;
      WF_VERIFY_POOL_HELD(hold);
      list->novelClicked(novelTitled("THE LIFE CHANGER"));
      // The QPointer becomes null if pop() already deletes the page, and deleting null does
      // nothing, so the page is gone either way.
      QPointer<QWidget> page = top<DisplayHtmlPage>(root);
      QVERIFY(page);
      root.nav->pop();
      delete page.data();
    }
    QTest::qWait(kLateAnswerMs);
    // The hold is over by the wait above, so the late answer has had its chance; the same list
    // must still be on top.
    QCOMPARE(top<ListLiteratureNovels>(root), list);
  }
};

WF_REGISTER_TEST(LiteratureTest)
#include "literature_test.moc"
