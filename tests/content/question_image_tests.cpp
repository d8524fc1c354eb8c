/*
 * Checks how an image's src is turned into the name of a stored file. getUrlLastPath cuts the name
 * out of a path, a query or a data URL, and getImageUrl returns that name if it counts as an
 * image, or else the alt text. isValidImage is then tested alone on the short and odd endings
 * where that choice turns.
 */
#include "support/file_reader/question_image_handler.h"
#include "test_registry.h"

#include <QTest>

using namespace wf;

class QuestionImageTest : public QObject {
  Q_OBJECT

 private slots:
  void imageNames_data() {
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("lastPath");
    QTest::addColumn<QString>("imageUrl");  // with alt "ALT"
    QTest::newRow("plain path") << "images/q1.png"
                                << "q1.png"
                                << "q1.png";
    QTest::newRow("three characters") << "abc"
                                      << "abc"
                                      << "ALT";
    // The value of filename ends at the next '&', so "&x=2" is not part of the name.
    QTest::newRow("filename parameter") << "get?id=1&filename=fig1.jpg&x=2"
                                        << "fig1.jpg"
                                        << "fig1.jpg";
    QTest::newRow("no extension") << "x/picture"
                                  << "picture"
                                  << "ALT";
    QTest::newRow("trailing slash") << "a/b/"
                                    << ""
                                    << "ALT";
    // Suffixes are matched in lower case only, so "PNG" falls back to the alt text although the
    // name itself is found.
    QTest::newRow("upper-case extension") << "q1.PNG"
                                          << "q1.PNG"
                                          << "ALT";
    QTest::newRow("jpeg") << "http://site/up/photo.jpeg"
                          << "photo.jpeg"
                          << "photo.jpeg";
    // The slash in "image/png" must not split the name: it starts at "data:" and ends before
    // "&y=1".
    QTest::newRow("data url") << "x/data:image/png;base64,AAAA&y=1"
                              << "data:image/png;base64,AAAA"
                              << "data:image/png;base64,AAAA";
    QTest::newRow("four characters") << "dir/a.pn"
                                     << "a.pn"
                                     << "ALT";
    // Both cuts apply here: the parameter gives "dir/sub/g.gif", then the last slash leaves
    // "g.gif".
    QTest::newRow("nested filename") << "v?filename=dir/sub/g.gif&k"
                                     << "g.gif"
                                     << "g.gif";
    QTest::newRow("empty") << ""
                           << ""
                           << "ALT";
  }
  void imageNames() {
    QFETCH(QString, src);
    QFETCH(QString, lastPath);
    QFETCH(QString, imageUrl);
    QCOMPARE(QuestionImageHandler::getUrlLastPath(src), lastPath);
    QCOMPARE(QuestionImageHandler::getImageUrl(src, "ALT"), imageUrl);
  }

  void validImage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // "jpeg" counts without a dot, while the three-letter types are tested with theirs.
    QTest::newRow("jpeg alone") << "jpeg" << true;
    QTest::newRow(".pn") << ".pn" << false;
    QTest::newRow(".png") << ".png" << true;
    QTest::newRow("gif") << "a.gif" << true;
    QTest::newRow("jpg") << "a.jpg" << true;
    QTest::newRow("svg") << "a.svg" << false;
    QTest::newRow("upper case") << "a.JPG" << false;
    // A data URL is known by its beginning, so it needs no image suffix; "dat" in the next row is
    // too short for that.
    QTest::newRow("data") << "data:x" << true;
    QTest::newRow("short data") << "dat" << false;
  }
  void validImage() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(QuestionImageHandler::isValidImage(text), valid);
  }
};

WF_REGISTER_TEST(QuestionImageTest)
#include "question_image_tests.moc"
