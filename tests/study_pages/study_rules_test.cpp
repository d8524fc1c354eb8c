// The widget-free rules of the study pages: tile colours and icons, the grid's refusal, the
// reading order of chapters, the catalogue and the colour taken from a cover.
#include "dto/novel/novel.h"
#include "pages/study/literature/cover_colour.h"
#include "pages/study/materials/load_study_materials.h"
#include "pages/study/subjects/subject_tiles.h"
#include "settle.h"
#include "support/literature/chapter_order.h"
#include "test_registry.h"

#include <QTest>

using namespace wf;

namespace {
// Checks the rules behind the study pages by calling them directly with small inputs, without
// building a page. Most tests are tables in which each row pins one edge case, so a changed rule
// fails under the name of the case it broke. The subject used for the tile rules carries just a
// code and a topic count. The cover colour tests go from pure functions on pictures made in memory
// to asynchronous reads of cover files, whose results are kept in a cache that outlives a single
// call.
Course course(const QString& code, int topics = 1) {
  Course c;
  c.course_code = code;
  c.topics_count = topics;
  return c;
}
}  // namespace

class StudyRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void narrowTilesMakeACheckerboard() {
    // Two tiles to a run: first, second / second, first / first, second.
    const QList<bool> expected{true, false, false, true, true, false, false, true};
    // The pattern repeats every four tiles, with the first colour at remainders 0 and 3. Tile 5
    // has remainder 1 and so takes the second colour. With two tiles to a run, neighbours beside
    // and below always differ.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(SubjectTiles::narrowUsesFirstColour(i), expected[i]);
    // The wide form simply alternates by index, so it is not tied to a run of two.
    for (int i = 0; i < 8; ++i) QCOMPARE(SubjectTiles::wideUsesFirstColour(i), i % 2 == 0);
  }

  // The two results have separate columns because they differ for an unknown code: the tile goes
  // without an icon, while the topic row falls back to "menu_book".
  void subjectIcons_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tile");  // "" when the tile shows no icon
    QTest::addColumn<QString>("topicRow");
    QTest::newRow("capitals") << "MATHEMATICS"
                              << "calculate"
                              << "calculate";
    QTest::newRow("mixed case") << "Physics"
                                << "construction"
                                << "construction";
    QTest::newRow("two words") << "Fine Arts"
                               << "photo_library"
                               << "photo_library";
    QTest::newRow("set novel") << "THE LIFE CHANGER"
                               << "library_books"
                               << "library_books";
    QTest::newRow("crk") << "CRK"
                         << "church"
                         << "church";
    QTest::newRow("not in the table") << "ASTRONOMY"
                                      << ""
                                      << "menu_book";
    QTest::newRow("empty code") << ""
                                << ""
                                << "menu_book";
  }
  void subjectIcons() {
    QFETCH(QString, code);
    QFETCH(QString, tile);
    QFETCH(QString, topicRow);
    // A missing icon becomes an empty string here, which is how the table writes it.
    QCOMPARE(SubjectTiles::icon(course(code)).value_or(QString()), tile);
    QCOMPARE(SubjectTiles::topicRowIcon(course(code)), topicRow);
  }

  // One topic is enough to open a subject; zero is the only count tried that is refused.
  void gridOpensOnlySubjectsWithTopics() {
    QVERIFY(!SubjectTiles::opensFromGrid(course("GOVERNMENT", 0)));
    QVERIFY(SubjectTiles::opensFromGrid(course("ECONOMICS", 1)));
  }

  void chaptersInReadingOrder_data() {
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");
    // Sorting as plain text would leave chapter_10 ahead of chapter_2, since '1' comes before '2'.
    // The numbers have to be compared by value.
    QTest::newRow("manifest order") << QStringList{"chapter_1.txt", "chapter_10.txt", "chapter_2.txt", "chapter_3.txt"}
                                    << QStringList{"chapter_1.txt", "chapter_2.txt", "chapter_3.txt", "chapter_10.txt"};
    QTest::newRow("reversed") << QStringList{"chapter_12.txt", "chapter_9.txt", "chapter_1.txt"}
                              << QStringList{"chapter_1.txt", "chapter_9.txt", "chapter_12.txt"};
    // Zeros in front do not count: 010 is ten and 02 is two. As text, "010" would come first,
    // because its second character is smaller.
    QTest::newRow("leading zeros") << QStringList{"chapter_010.txt", "chapter_02.txt"}
                                   << QStringList{"chapter_02.txt", "chapter_010.txt"};
    // With no number to compare, letters decide: 'c' comes before 'e', and 'e' before 'p'.
    QTest::newRow("names without numbers by letters") << QStringList{"prologue.txt", "chapter_2.txt", "epilogue.txt"}
                                                      << QStringList{"chapter_2.txt", "epilogue.txt", "prologue.txt"};
    QTest::newRow("case does not split") << QStringList{"Chapter_2.txt", "chapter_10.txt"}
                                         << QStringList{"Chapter_2.txt", "chapter_10.txt"};
    // The first number is too large for a 64-bit integer, so converting it to one would fail or
    // overflow. It must still be placed after 999.
    QTest::newRow("longer than 18 digits") << QStringList{"c_1000000000000000000001.txt", "c_999.txt"}
                                           << QStringList{"c_999.txt", "c_1000000000000000000001.txt"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
  }
  void chaptersInReadingOrder() {
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    QCOMPARE(ChapterOrder::readingOrder(given), expected);
  }

  void chapterNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("txt") << "chapter_1.txt"
                         << "chapter_1";
    // Only the part after the last dot is removed, so a dot inside the name stays.
    QTest::newRow("two dots") << "part.one.txt"
                              << "part.one";
    QTest::newRow("no extension") << "chapter_2"
                                  << "chapter_2";
    // Here the only dot is the first character. Cutting at it would leave an empty name, so the
    // file name is kept whole.
    QTest::newRow("hidden-like") << ".txt"
                                 << ".txt";
  }
  void chapterNames() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(ChapterOrder::chapterName(file), name);
  }

  void catalogueHasTwentyTwoTextsAndSixSetOnes() {
    const auto& all = Novel::list();
    QCOMPARE(int(all.size()), 22);
    QStringList set;
    for (const Novel& n : Novel::setTexts()) set << n.title();
    // The comparison includes the order, so the set texts must come out by title as listed here.
    QCOMPARE(set, (QStringList{"LOOK BACK IN ANGER", "SECOND CLASS CITIZEN", "THE LIFE CHANGER",
                               "THE LION AND THE JEWEL", "UNEXPECTED JOY AT DAWN", "WUTHERING HEIGHTS"}));
    // Collects the subject ids; a set drops duplicates, so a size of 22 at the end proves that no
    // two texts share one.
    QSet<int> ids;
    for (const Novel& n : all) {
      QVERIFY2(!n.author().isEmpty(), qPrintable(n.title()));
      QVERIFY(n.coverFile().endsWith(".jpg"));
      ids.insert(n.subjectId());
      // Subject 18 is the one text whose content lies under "main"; the others use "literature".
      QCOMPARE(n.contentType(), n.subjectId() == 18 ? QString("main") : QString("literature"));
    }
    QCOMPARE(ids.size(), 22);
  }

  void coverPathsUseForwardSlashes() {
    const auto fences =
        std::find_if(Novel::list().begin(), Novel::list().end(), [](const Novel& n) { return n.title() == "FENCES"; });
    // Ends the test here if the title is gone, before the iterator is dereferenced below.
    QVERIFY(fences != Novel::list().end());
    QCOMPARE(fences->coverPath(), QString("assets/content/others/literature_content/img/fences.jpg"));
    QCOMPARE(fences->toString(), QString("forUtme = false, title = FENCES, imageFile = fences.jpg"));
  }

  // The path joins the topic's id and a file name. The name is the last part of src when that has
  // an image extension, otherwise the alt text: with topic 42, "graph1.png" gives
  // "topic42_graph1.png" and the alt text "graph" goes unused, while "picture" gives way to
  // "fig2.png".
  void studyNoteImagePaths_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("path");
    QTest::newRow("image name") << 42 << "https://bank.example/uploads/graph1.png"
                                << "graph"
                                << "assets/content/main/images/topic42_graph1.png";
    QTest::newRow("no image extension") << 42 << "https://bank.example/uploads/picture"
                                        << "fig2.png"
                                        << "assets/content/main/images/topic42_fig2.png";
    QTest::newRow("no src") << 7 << ""
                            << "cell.jpg"
                            << "assets/content/main/images/topic7_cell.jpg";
  }
  void studyNoteImagePaths() {
    QFETCH(int, topic);
    QFETCH(QString, src);
    QFETCH(QString, alt);
    QFETCH(QString, path);
    QCOMPARE(LoadStudyMaterials::imagePath(topic, src, alt), path);
  }

  void dominantColourOfPictures_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("hue");  // -1: no hue (grey)
    auto solid = [](QColor c) {
      QImage img(40, 60, QImage::Format_RGB32);
      img.fill(c);
      return img;
    };
    // Blue covers 40 of the 60 rows, two thirds of the picture, and the rest stays white.
    QImage mostlyBlueOnWhite = solid(Qt::white);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) mostlyBlueOnWhite.setPixelColor(x, y, QColor(30, 60, 200));
    // The red stripe is 6 of 40 columns, so 360 pixels stand against 2040 grey ones. Counting
    // pixels alone would pick the grey, so colourful pixels have to win over a larger dull area.
    QImage redStripeOnGrey = solid(QColor(128, 128, 128));
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 6; ++x) redStripeOnGrey.setPixelColor(x, y, QColor(210, 20, 20));
    // Hue 128 follows from the colour itself: green is the largest part, so it is 120 + 60 * (40 -
    // 20) / (160 - 20), about 128.6.
    QTest::newRow("solid green") << solid(QColor(20, 160, 40)) << 128;
    QTest::newRow("blue over white") << mostlyBlueOnWhite << 227;
    QTest::newRow("colour beats a larger grey") << redStripeOnGrey << 0;
    QTest::newRow("grey picture") << solid(QColor(90, 90, 90)) << -1;
  }
  void dominantColourOfPictures() {
    QFETCH(QImage, image);
    QFETCH(int, hue);
    const std::optional<QColor> seed = CoverColour::dominantColour(image);
    QVERIFY(seed);
    // Qt gives hue -1 to a colour without saturation. The container made from such a seed must be
    // grey as well, not tinted, and the hue checks below would mean nothing, so the test returns
    // here.
    if (hue < 0) {
      QCOMPARE(seed->hsvHue(), -1);
      QCOMPARE(CoverColour::containerColour(*seed).hslSaturation(), 0);
      return;
    }
    // A few degrees are allowed because the result need not be the exact colour of a pixel: the
    // blue painted above has a hue of about 229, and the table says 227.
    QVERIFY2(std::abs(seed->hsvHue() - hue) <= 4, qPrintable(QString::number(seed->hsvHue())));
    const QColor container = CoverColour::containerColour(*seed);
    // The container keeps the hue and is a light tone.
    QVERIFY2(std::abs(container.hslHue() - seed->hslHue()) <= 2, qPrintable(container.name()));
    QVERIFY(container.lightnessF() > 0.7);
    QVERIFY(container.hslSaturationF() >= 0.44);
  }

  // A null image gives no colour at all, unlike a grey picture, which gives a colour without a
  // hue.
  void emptyPictureHasNoColour() { QVERIFY(!CoverColour::dominantColour(QImage())); }

  void coverColourIsWorkedOutOnceAndKept() {
    // The cache is reached through static functions and shared by the whole process, so a colour
    // kept from earlier work would break the next check.
    CoverColour::clearCacheForTests();
    const QString path = "assets/content/others/literature_content/img/the_life_changer.jpg";
    QVERIFY(!CoverColour::cached(path));
    QFuture<std::optional<QColor>> first = CoverColour::forCover(path);
    WF_FINISH(first);
    // Tests the optional inside the future: finishing is not enough, a colour must have been
    // found.
    QVERIFY(first.result());
    QVERIFY(CoverColour::cached(path));
    QFuture<std::optional<QColor>> again = CoverColour::forCover(path);
    QVERIFY(again.isFinished());  // from the cache, no second pass over the picture
    QCOMPARE(again.result(), first.result());
    // The sample cover is golden: the bar is a light gold.
    QVERIFY2(first.result()->hslHue() >= 25 && first.result()->hslHue() <= 55, qPrintable(first.result()->name()));
  }

  // A file that cannot be read still finishes its future, with an empty optional, so a caller
  // waiting for the colour is always answered.
  void unreadableCoverHasNoColour() {
    QFuture<std::optional<QColor>> f = CoverColour::forCover("assets/content/others/literature_content/img/none.jpg");
    WF_FINISH(f);
    QVERIFY(!f.result());
  }
};

WF_REGISTER_TEST(StudyRulesTest)
#include "study_rules_test.moc"
