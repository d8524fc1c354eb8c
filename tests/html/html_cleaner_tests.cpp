/*
 * Checks what HtmlCleaner does to markup, first each half alone and then both together. One half
 * works on the raw string and takes out attributes; the other parses the text and reshapes the
 * tree; purify gives the result of both. Most slots are table driven: Qt Test runs the function
 * ending in _data first, and the slot of the same name fetches its rows. Trees are compared
 * through innerHtml, so the expected strings carry the tbody the parser adds to a table. The
 * InPieces rows feed one root piece by piece and expect what purify gives for the whole text.
 */
#include "support/html/rules/html_cleaner.h"
#include "test_registry.h"

#include <QFile>
#include <QtTest>

using namespace wf::html;

class HtmlCleanerTests : public QObject {
  Q_OBJECT

 private slots:
  // The rows fix a narrow pattern: white space, a lower-case name, then a value in double quotes.
  // That leading white space goes with the attribute, which is why no gap is left in the tag.
  void attributePatterns_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("style") << R"(<p style="color: red">a</p>)"
                           << "<p>a</p>";
    QTest::newRow("class") << R"(<span class="x y">a</span>)"
                           << "<span>a</span>";
    QTest::newRow("width") << R"(<img width="20" src="a.png">)"
                           << R"(<img src="a.png">)";
    QTest::newRow("all three") << R"(<td style="a" class="b" width="50%">x</td>)"
                               << "<td>x</td>";
    QTest::newRow("newline before") << "<p\nstyle=\"a\">x</p>"
                                    << "<p>x</p>";
    QTest::newRow("single quotes kept") << "<p style='color: red'>a</p>"
                                        << "<p style='color: red'>a</p>";
    QTest::newRow("capitals kept") << R"(<p STYLE="a" Class="b">x</p>)"
                                   << R"(<p STYLE="a" Class="b">x</p>)";
    QTest::newRow("unquoted kept") << "<p style=a>x</p>"
                                   << "<p style=a>x</p>";
    // In MathML width is the size of the space itself, so it has to survive there, while the img
    // before the formula and the td after it lose theirs.
    QTest::newRow("width inside math kept") << R"(<img width="2"><math><mspace width="0.2em"/></math><td width="3">)"
                                            << R"(<img><math><mspace width="0.2em"/></math><td>)";
    // With no closing tag the formula runs to the end of the text. The tag is known in capitals
    // too, unlike the attribute names.
    QTest::newRow("width in an unclosed math kept") << R"(<MATH><mpadded width="+1em">)"
                                                    << R"(<MATH><mpadded width="+1em">)";
    QTest::newRow("data-width kept") << R"(<img data-width="5">)"
                                     << R"(<img data-width="5">)";
    QTest::newRow("no space before kept") << R"(<p title="x"style="a">)"
                                          << R"(<p title="x"style="a">)";
    // The pattern does not ask whether it is inside a tag, so plain text that looks like an
    // attribute loses it as well.
    QTest::newRow("in text too") << R"(a style="b" c)"
                                 << "a c";
  }
  void attributePatterns() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(HtmlCleaner::removeStyleAndClassAttributes(html), expected);
  }

  // The tree half makes three changes: paragraphs in td and th give way to their children, a p or
  // div with only white space becomes a br, and an mstyle gives way to its children unless it sets
  // the alphabet or display style.
  void treeSteps_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cell paragraph then text") << "<table><tr><td><p>a</p>b</td></tr></table>"
                                              << "<table><tbody><tr><td>ab</td></tr></tbody></table>";
    // Nothing is put between the joined paragraphs: a and b become ab.
    QTest::newRow("two paragraphs in a cell") << "<table><tr><td><p>a</p><p>b</p></td></tr></table>"
                                              << "<table><tbody><tr><td>ab</td></tr></tbody></table>";
    QTest::newRow("header cell") << "<table><tr><th><p><b>h</b></p></th></tr></table>"
                                 << "<table><tbody><tr><th><b>h</b></th></tr></tbody></table>";
    QTest::newRow("paragraph deep in a cell") << "<table><tr><td><span><p>a</p></span></td></tr></table>"
                                              << "<table><tbody><tr><td><span>a</span></td></tr></tbody></table>";
    QTest::newRow("caption keeps its paragraph")
        << "<table><caption><p>c</p></caption><tr><td>x</td></tr></table>"
        << "<table><caption><p>c</p></caption><tbody><tr><td>x</td></tr></tbody></table>";
    QTest::newRow("empty paragraph") << "<p></p>x"
                                     << "<br>x";
    QTest::newRow("white-space paragraph") << "a<p> \n\t </p>b"
                                           << "a<br>b";
    QTest::newRow("empty division") << "<div></div>"
                                    << "<br>";
    // Any child element counts as content, even an empty one; so does a comment in the next row.
    QTest::newRow("paragraph with empty bold stays") << "<p><b></b></p>"
                                                     << "<p><b></b></p>";
    QTest::newRow("paragraph with a comment stays") << "<p><!--x--></p>"
                                                    << "<p><!--x--></p>";
    QTest::newRow("nested empty division") << "<div><div> </div></div>"
                                           << "<div><br></div>";
    // Holds the order of the steps: were breaks made before cells are unwrapped, this cell would
    // end up with a br.
    QTest::newRow("empty cell paragraph unwrapped first") << "<table><tr><td><p></p></td></tr></table>"
                                                          << "<table><tbody><tr><td></td></tr></tbody></table>";
    QTest::newRow("nested mstyle")
        << "<math><mstyle><mstyle mathcolor=\"red\"><mi>x</mi></mstyle><mo>+</mo></mstyle></math>"
        << "<math><mi>x</mi><mo>+</mo></math>";
    // A fraction reads its children by position, so the mi must land exactly where the mstyle
    // stood to remain the numerator.
    QTest::newRow("mstyle as fraction numerator") << "<math><mfrac><mstyle><mi>a</mi></mstyle><mi>b</mi></mfrac></math>"
                                                  << "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>";
    QTest::newRow("mstyle setting the alphabet or display style stays")
        << "<math><mstyle mathvariant=\"bold\"><mi>x</mi></mstyle><mstyle displaystyle=\"true\"><mstyle "
           "mathcolor=\"red\">"
           "<mi>y</mi></mstyle></mstyle></math>"
        << "<math><mstyle mathvariant=\"bold\"><mi>x</mi></mstyle><mstyle "
           "displaystyle=\"true\"><mi>y</mi></mstyle></math>";
  }
  void treeSteps() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    // Despite its name, removePTags also makes the breaks and unwraps mstyle.
    QCOMPARE(HtmlCleaner::removePTags(html)->innerHtml(), expected);
  }

  void purifyRunsBothHalves() {
    const auto doc = HtmlCleaner::purify(
        R"(<table><tr><td class="c"><p style="x">a</p>b</td></tr></table><p style="y"> </p><img width="9" src="s.png">)");
    QCOMPARE(doc->innerHtml(), QString(R"(<table><tbody><tr><td>ab</td></tr></tbody></table><br><img src="s.png">)"));
  }

  // Cleaned a piece at a time, a text gives the nodes it gives cleaned whole, and it is cut
  // where that is sure to hold.
  void piecesCleanAsTheWhole_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("pieceLength");
    // The exact count when pieceLength is 1, but only an upper limit for longer pieces.
    QTest::addColumn<int>("pieces");
    QTest::newRow("paragraphs") << "<p>a</p><p>b</p><p>c</p>" << 1 << 3;
    // Each paragraph is 8 characters, so a piece reaches 16 after two of them, and four paragraphs
    // make 2 pieces.
    QTest::newRow("long enough pieces") << "<p>a</p><p>b</p><p>c</p><p>d</p>" << 16 << 2;
    // A cut comes after a top-level element closes, not before the next one opens: the pieces are
    // "x <b>y</b>" and " z<p>w</p>".
    QTest::newRow("text between elements") << "x <b>y</b> z<p>w</p>" << 1 << 2;
    QTest::newRow("breaks") << "a<br>b<br/>c" << 1 << 3;
    QTest::newRow("table with cell paragraphs")
        << R"(<table border="1"><tr><th>h</th></tr><tr><td><p>a</p>b</td></tr></table><p>c</p>)" << 1 << 2;
    QTest::newRow("empty paragraphs become breaks") << "<p></p><p>a</p><div> </div>" << 1 << 3;
    QTest::newRow("attributes removed across pieces")
        << R"(<p style="x" class="y">a</p><img width="3" src="s.png"><p>b</p>)" << 1 << 3;
    QTest::newRow("upper case tags") << "<P>a</P><TABLE><TR><TD>b</TD></TR></TABLE>" << 1 << 2;
    QTest::newRow("quotes hold a >") << R"(<p title="a>b</p>">x</p><p title='c>'>y</p>)" << 1 << 2;
    QTest::newRow("a quote in a name quotes nothing") << R"(<p "x>y">z</p><p>w</p>)" << 1 << 2;
    // HTML ignores the slash on a div, so the first cut has to wait for the real end tag. Inside
    // maths, as in a later row, the slash does close the element.
    QTest::newRow("a self-closed division stays open") << "<div/><p>a</p></div><p>b</p>" << 1 << 2;
    QTest::newRow("comments") << "<p>a</p><!-- <p> --><p>b</p>" << 1 << 2;
    QTest::newRow("maths closes its own")
        << R"(<p>a</p><math><mspace width="1em"/><mfrac><mi>x</mi><mn>2</mn></mfrac></math><p>b</p>)" << 1 << 3;
    QTest::newRow("maths with an mstyle") << "<math><mstyle><mi>x</mi></mstyle></math><p>b</p>" << 1 << 2;
    // HTML is allowed inside mtext and stays in the formula, whereas a p directly in maths, tried
    // further down, makes the parser leave it.
    QTest::newRow("HTML inside an identifier") << "<math><mtext><b>t</b></mtext></math><p>b</p>" << 1 << 2;
    QTest::newRow("text and a < in text") << "1 < 2 <p>a</p>3" << 1 << 2;
    // Past what the scan is not sure of, the rest is one piece.
    QTest::newRow("paragraphs left open") << "<p>a<p>b<p>c" << 1 << 1;
    // The cut after the first paragraph still stands; everything from the list on is the second
    // piece.
    QTest::newRow("list items left open") << "<p>a</p><ul><li>a<li>b</ul><p>c</p>" << 1 << 2;
    QTest::newRow("closed out of order") << "<b><i>x</b></i><p>y</p>" << 1 << 1;
    QTest::newRow("a stray end tag") << "<p>a</p></div><p>b</p>" << 1 << 2;
    // HTML ends this comment at once, so the paragraphs after it are real, yet they stay together
    // in the last piece.
    QTest::newRow("an abrupt comment") << "<p>a</p><!--><p>b</p><p>c</p>" << 1 << 2;
    QTest::newRow("a script") << "<p>a</p><script>x</p></script><p>b</p>" << 1 << 2;
    QTest::newRow("raw text") << "<p>a</p><textarea><p>t</p></textarea><p>b</p>" << 1 << 2;
    QTest::newRow("a doctype") << "<p>a</p><!DOCTYPE html><p>b</p>" << 1 << 2;
    QTest::newRow("a link in a link") << "<a href=\"1\">x<a href=\"2\">y</a></a><p>z</p>" << 1 << 1;
    QTest::newRow("a paragraph inside maths") << "<math><mi>x</mi><p>y</p></math><p>z</p>" << 1 << 1;
    QTest::newRow("a tag cut off") << "<p>a</p><p title=\"x" << 1 << 2;
    QTest::newRow("empty") << "" << 1 << 0;
    // The reading page's heavy note: tables of formulas, worked examples.
    QFile note(qEnvironmentVariable("WF_SOURCE_DIR") + "/bench/html/formula_note.html");
    const QString noteText = note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString();
    // Since every piece but the last has at least 4096 characters, size / 4096 + 1 is the most
    // there can be: 10000 characters give 3 at most.
    QTest::newRow("a note of 336 formulas") << noteText << 4096 << int(noteText.size() / 4096 + 1);
  }
  void piecesCleanAsTheWhole() {
    QFETCH(QString, html);
    QFETCH(int, pieceLength);
    QFETCH(int, pieces);
    // A note that could not be opened arrives as an empty string, and would otherwise be reported
    // as a wrong count.
    if (pieceLength > 1) QVERIFY2(!html.isEmpty(), "the bench's note is read from WF_SOURCE_DIR");
    HtmlCleaner::InPieces inPieces(html, pieceLength);
    const auto root = Node::document();
    int count = 0;
    while (!inPieces.done()) {
      inPieces.appendNextTo(*root);
      ++count;
      // Ends the loop if a call makes no progress: pieces of at least one character can't
      // outnumber the characters.
      QVERIFY(count <= html.size());
    }
    QCOMPARE(root->innerHtml(), HtmlCleaner::purify(html)->innerHtml());
    // Each piece but the last at least pieceLength long, and cuts found for at least half of them.
    if (pieceLength > 1) QVERIFY2(count >= pieces / 2 && count <= pieces, qPrintable(QString::number(count)));
    else QCOMPARE(count, pieces);
  }

  // Here the b is still open when its paragraph ends and the i is never closed. Only the text is
  // compared, so the test asks that no letter is lost or moved, not for a particular tree.
  void malformedHtmlIsRecovered() {
    const auto doc = HtmlCleaner::purify("<p>a<b>b</p><i>c");
    QCOMPARE(doc->textContent(), QString("abc"));
  }
};

// The class has Q_OBJECT in a .cpp file, so the moc output must be included here, after the class
// it describes.
WF_REGISTER_TEST(HtmlCleanerTests)
#include "html_cleaner_tests.moc"
