#include "support/html/rules/html_cleaner.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf::html;

class HtmlCleanerTests : public QObject {
  Q_OBJECT

 private slots:
  void attributePatterns_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("style") << R"(<p style="color: red">a</p>)" << "<p>a</p>";
    QTest::newRow("class") << R"(<span class="x y">a</span>)" << "<span>a</span>";
    QTest::newRow("width") << R"(<img width="20" src="a.png">)" << R"(<img src="a.png">)";
    QTest::newRow("all three") << R"(<td style="a" class="b" width="50%">x</td>)" << "<td>x</td>";
    QTest::newRow("newline before") << "<p\nstyle=\"a\">x</p>" << "<p>x</p>";
    QTest::newRow("single quotes kept") << "<p style='color: red'>a</p>" << "<p style='color: red'>a</p>";
    QTest::newRow("capitals kept") << R"(<p STYLE="a" Class="b">x</p>)" << R"(<p STYLE="a" Class="b">x</p>)";
    QTest::newRow("unquoted kept") << "<p style=a>x</p>" << "<p style=a>x</p>";
    QTest::newRow("width inside math kept")
        << R"(<img width="2"><math><mspace width="0.2em"/></math><td width="3">)"
        << R"(<img><math><mspace width="0.2em"/></math><td>)";
    QTest::newRow("width in an unclosed math kept") << R"(<MATH><mpadded width="+1em">)" << R"(<MATH><mpadded width="+1em">)";
    QTest::newRow("data-width kept") << R"(<img data-width="5">)" << R"(<img data-width="5">)";
    QTest::newRow("no space before kept") << R"(<p title="x"style="a">)" << R"(<p title="x"style="a">)";
    QTest::newRow("in text too") << R"(a style="b" c)" << "a c";
  }
  void attributePatterns() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(HtmlCleaner::removeStyleAndClassAttributes(html), expected);
  }

  void treeSteps_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cell paragraph then text")
        << "<table><tr><td><p>a</p>b</td></tr></table>" << "<table><tbody><tr><td>ab</td></tr></tbody></table>";
    QTest::newRow("two paragraphs in a cell")
        << "<table><tr><td><p>a</p><p>b</p></td></tr></table>" << "<table><tbody><tr><td>ab</td></tr></tbody></table>";
    QTest::newRow("header cell")
        << "<table><tr><th><p><b>h</b></p></th></tr></table>" << "<table><tbody><tr><th><b>h</b></th></tr></tbody></table>";
    QTest::newRow("paragraph deep in a cell")
        << "<table><tr><td><span><p>a</p></span></td></tr></table>" << "<table><tbody><tr><td><span>a</span></td></tr></tbody></table>";
    QTest::newRow("caption keeps its paragraph")
        << "<table><caption><p>c</p></caption><tr><td>x</td></tr></table>"
        << "<table><caption><p>c</p></caption><tbody><tr><td>x</td></tr></tbody></table>";
    QTest::newRow("empty paragraph") << "<p></p>x" << "<br>x";
    QTest::newRow("white-space paragraph") << "a<p> \n\t </p>b" << "a<br>b";
    QTest::newRow("empty division") << "<div></div>" << "<br>";
    QTest::newRow("paragraph with empty bold stays") << "<p><b></b></p>" << "<p><b></b></p>";
    QTest::newRow("paragraph with a comment stays") << "<p><!--x--></p>" << "<p><!--x--></p>";
    QTest::newRow("nested empty division") << "<div><div> </div></div>" << "<div><br></div>";
    QTest::newRow("empty cell paragraph unwrapped first") << "<table><tr><td><p></p></td></tr></table>"
                                                          << "<table><tbody><tr><td></td></tr></tbody></table>";
    QTest::newRow("nested mstyle")
        << "<math><mstyle><mstyle mathcolor=\"red\"><mi>x</mi></mstyle><mo>+</mo></mstyle></math>"
        << "<math><mi>x</mi><mo>+</mo></math>";
    QTest::newRow("mstyle as fraction numerator")
        << "<math><mfrac><mstyle><mi>a</mi></mstyle><mi>b</mi></mfrac></math>"
        << "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>";
    QTest::newRow("mstyle setting the alphabet or display style stays")
        << "<math><mstyle mathvariant=\"bold\"><mi>x</mi></mstyle><mstyle displaystyle=\"true\"><mstyle mathcolor=\"red\">"
           "<mi>y</mi></mstyle></mstyle></math>"
        << "<math><mstyle mathvariant=\"bold\"><mi>x</mi></mstyle><mstyle displaystyle=\"true\"><mi>y</mi></mstyle></math>";
  }
  void treeSteps() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(HtmlCleaner::removePTags(html)->innerHtml(), expected);
  }

  void purifyRunsBothHalves() {
    const auto doc = HtmlCleaner::purify(
        R"(<table><tr><td class="c"><p style="x">a</p>b</td></tr></table><p style="y"> </p><img width="9" src="s.png">)");
    QCOMPARE(doc->innerHtml(), QString(R"(<table><tbody><tr><td>ab</td></tr></tbody></table><br><img src="s.png">)"));
  }

  void malformedHtmlIsRecovered() {
    const auto doc = HtmlCleaner::purify("<p>a<b>b</p><i>c");
    QCOMPARE(doc->textContent(), QString("abc"));
  }
};

WF_REGISTER_TEST(HtmlCleanerTests)
#include "html_cleaner_tests.moc"
