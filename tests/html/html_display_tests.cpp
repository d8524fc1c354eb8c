#include "html_test_support.h"
#include "settle.h"
#include "support/html/html_display.h"
#include "support/html/html_document_builder.h"
#include "support/html/html_style.h"
#include "support/html/html_text_view.h"
#include "support/html/inline_piece.h"
#include "test_registry.h"
#include "texmath/tex_syntax.h"
#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/links/url_launcher.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace wf::html;

namespace {

const QString kTable = "<table><tr><th>Name</th><th>Value</th></tr><tr><td>alpha</td><td>1</td></tr></table>";

void layOut(QWidget& w, int width) {
  w.resize(width, w.hasHeightForWidth() ? w.heightForWidth(width) : w.sizeHint().height());
  w.show();
  QCoreApplication::processEvents();
}

// The inline piece that stands at a position of the document.
const InlinePiece* pieceAt(QTextDocument* doc, int position) {
  QTextCursor c(doc);
  c.setPosition(position + 1);  // the format of the character before the cursor
  return InlinePieceHandler::of(doc)->piece(c.charFormat());
}

QTextLine firstLine(HtmlTextView* view) {
  view->heightForWidth(600);
  return view->document()->firstBlock().layout()->lineAt(0);
}

// The scroll area a table view sits in, if any.
QScrollArea* boxOf(HtmlTextView* view) {
  for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

// A tappable row around a view: counts the clicks that reach it.
class TapCounter : public QWidget {
 public:
  int taps = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override { ++taps; }
};

struct Call {
  QString channel, method;
  wf::Json args;
};

// A text built in parts, in a scroll area of the width as the reading page holds it, run until its
// first part is shown.
struct InPartsWindow {
  QScrollArea area;
  HtmlDisplay* display;
  InPartsWindow(const QString& html, int width) : display(new HtmlDisplay(HtmlDisplay::InParts{}, html)) {
    area.setFrameShape(QFrame::NoFrame);
    area.setWidget(display);
    area.setWidgetResizable(true);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lower than the shortest text: the text is as high as it needs, not as the window.
    area.resize(width + area.verticalScrollBar()->sizeHint().width(), 40);
    area.show();
    QDeadlineTimer deadline(wf::test::kWaitMs);
    while (display->textViews().empty() && !deadline.hasExpired()) QCoreApplication::processEvents();
  }
};

// Watches every paint of a display's parts: at each, the parts shown must stand one under the
// other at the height their layout gives them, or the frame shows a part over the text above.
class PartPlacementWatch : public QObject {
 public:
  const HtmlDisplay* display = nullptr;
  QStringList misplaced;

  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint || !display) return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || !display->isAncestorOf(widget)) return false;
    int bottom = 0;
    for (const QWidget* part : display->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!part->isVisible()) continue;
      const int height = part->layout() ? part->layout()->totalHeightForWidth(part->width()) : part->height();
      if (part->y() != bottom || part->height() != height)
        misplaced << QString("part at %1, %2 high, painted where %3, %4 high belongs (complete %5, display %6 of %7)")
                         .arg(part->y())
                         .arg(part->height())
                         .arg(bottom)
                         .arg(height)
                         .arg(display->isComplete())
                         .arg(display->height())
                         .arg(display->heightForWidth(display->width()));
      bottom = part->y() + part->height();
    }
    return false;
  }
};

// A block's format but for the number of the list it is in, which is the document's own.
QTextBlockFormat formatOf(const QTextBlock& block) {
  QTextBlockFormat f = block.blockFormat();
  f.clearProperty(QTextFormat::ObjectIndex);
  return f;
}

QString repeated(const QString& part, int times) {
  QString out;
  for (int i = 0; i < times; ++i) out += QString(part).replace("%n", QString::number(i));
  return out;
}

}  // namespace

class HtmlDisplayTests : public QObject {
  Q_OBJECT

  QTemporaryDir assets_;
  QString savedRoot_;

  // Long texts of every kind of block, at a width; with `shown`, whether a first part shows
  // before the text is built.
  static void longTexts(bool shown) {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("width");
    if (shown) QTest::addColumn<bool>("shownBeforeComplete");
    else QTest::addColumn<bool>("cut");
    // `cut`: whether a flow of it has two blocks to cut between.
    auto row = [shown](const char* name, const QString& html, int width, bool first, bool cut = true) {
      QTestData& r = QTest::newRow(name) << html << width;
      if (shown) r << first;
      else r << cut;
    };
    const QString headed = repeated("<h2>Part %n</h2><p>%1</p><h3>Then</h3><p>A short one.</p>", 40)
                               .arg(QString("Some words of a paragraph. ").repeated(12));
    row("headings and paragraphs, wide", headed, 700, true);
    row("headings and paragraphs, narrow", headed, 360, true);
    const QString mixed = repeated(
        "<h1>One %n</h1><blockquote>quoted</blockquote><p>a</p><ul><li>one</li><li>two</li></ul>"
        "<ol><li>first</li></ol><p>b</p><div>c</div><h4>four</h4><pre>x  y</pre><p>d</p>",
        40);
    row("blocks of every margin", mixed, 700, true);
    const QString tables = repeated(QString("<p>Before %n.</p>") + kTable + "<p>After.</p>" + kTable, 40);
    row("tables between paragraphs", tables, 700, true, false);
    row("tables between paragraphs, narrow", tables, 360, true, false);
    const QString formulas = repeated(
        "<h2>Rule <math><msup><mi>a</mi><mi>%n</mi></msup></math></h2><p>so <math><mfrac><mi>a</mi><mi>b</mi>"
        "</mfrac></math> and <math><msqrt><mn>%n</mn></msqrt></math>.</p><table><tr><th><math><mi>x</mi></math>"
        "</th><td><math><msub><mi>y</mi><mn>%n</mn></msub></math></td></tr></table>",
        40);
    row("formulas in text, cells and headings", formulas, 700, true);
    // Lines at the top, between breaks, are one block: shown once built.
    row("text and breaks at the top", repeated("line %n<br><b>bold</b> and more<br>", 150), 500, false, false);
    row("anchors and links", repeated("<p id=\"p%n\"><a href=\"#p0\">back</a> to the top from %n.</p>", 150), 500,
        true);
    // Built in the first turn.
    row("a short text", "<p>a</p><p>b</p>", 700, false);
    QFile note(qEnvironmentVariable("WF_SOURCE_DIR") + "/bench/html/formula_note.html");
    row("the note of 336 formulas", note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString(), 700,
        true);
  }

 private slots:
  void initTestCase() {
    QVERIFY(wf::html::test::loadMathFont());
    // A small asset folder of our own with one 500 x 250 picture.
    savedRoot_ = wf::AssetBundle::root();
    QDir(assets_.path()).mkpath("assets/test");
    QImage img(500, 250, QImage::Format_RGB32);
    img.fill(QColor(0x90, 0xCA, 0xF9));
    QVERIFY(img.save(assets_.filePath("assets/test/graph.png")));
    wf::AssetBundle::setRoot(assets_.path());
  }
  void cleanupTestCase() {
    wf::AssetBundle::setRoot(savedRoot_);
    wf::PlatformChannels::setHandlerForTests({});
  }

  void textFlow_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs") << "<p>a</p>\n<p>b</p>"
                                << "a\nb";
    QTest::newRow("white space collapses") << "<p>  a \n  b  </p>"
                                           << "a b ";
    QTest::newRow("inline markup") << "<p>a <b>bold</b> and <i>it</i></p>"
                                   << "a bold and it";
    QTest::newRow("break") << "a<br>b"
                           << "a\nb";
    QTest::newRow("two breaks") << "a<br><br>b"
                                << "a\n\nb";
    QTest::newRow("break ending a paragraph") << "<p>a<br></p><p>b</p>"
                                              << "a\nb";
    QTest::newRow("empty paragraph becomes a line") << "<p>a</p><p></p><p>b</p>"
                                                    << "a\n\nb";
    QTest::newRow("list") << "<ul><li>one</li><li>two</li></ul>"
                          << "one\ntwo";
    QTest::newRow("sup and sub") << "x<sup>2</sup> H<sub>2</sub>O"
                                 << "x2 H2O";
    QTest::newRow("empty sup") << "x<sup></sup>y"
                               << "xy";
    QTest::newRow("cell paragraphs join") << "<table><tr><td><p>a</p>b</td><td><p>c</p><p>d</p></td></tr></table>"
                                          << "ab\ncd";
    QTest::newRow("formula as TeX") << "<p>so <math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>.</p>"
                                    << "so \\frac{a}{b}.";
    QTest::newRow("missing image shows alt") << "<img src=\"none.png\" alt=\"a graph\">"
                                             << "a graph";
    QTest::newRow("empty") << ""
                           << "";
  }
  void textFlow() {
    QFETCH(QString, html);
    QFETCH(QString, text);
    HtmlDisplay view(html);
    QCOMPARE(view.plainText(), text);
  }

  void emptyTextTakesNoRoom() {
    HtmlDisplay view("");
    QVERIFY(view.textViews().empty());
    QCOMPARE(view.heightForWidth(400), 0);
  }

  void styleTableSetsTextAndCells() {
    HtmlDisplay view("<p>a</p>" + kTable);
    QCOMPARE(view.textViews().size(), size_t(2));
    QTextDocument* text = view.textViews()[0]->document();
    QCOMPARE(text->defaultFont().pixelSize(), 19);
    const QTextBlockFormat p = text->firstBlock().blockFormat();
    QCOMPARE(p.topMargin(), 3.0);  // margin 2 + padding 1
    QCOMPARE(p.bottomMargin(), 3.0);
    QCOMPARE(p.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
    QCOMPARE(p.lineHeight(), 19 * 1.6);

    QTextDocument* table = view.textViews()[1]->document();
    QTextCursor c(table);
    c.movePosition(QTextCursor::NextBlock);
    QTextTable* t = c.currentTable();
    QVERIFY(t);
    QCOMPARE(t->format().border(), 1.0);
    QCOMPARE(t->format().borderBrush().color(), QColor(0x9E, 0x9E, 0x9E));
    const QTextTableCellFormat head = t->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(head.topPadding(), 6.0);
    QCOMPARE(head.verticalAlignment(), QTextCharFormat::AlignTop);
    QCOMPARE(t->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(t->cellAt(1, 0).firstCursorPosition().charFormat().fontWeight() != QFont::Bold);
  }

  void spansMergeCells() {
    HtmlDisplay view(
        "<table><tr><td colspan=\"2\">wide</td></tr><tr><td rowspan=\"2\">tall</td><td>b</td></tr>"
        "<tr><td>c</td></tr></table>");
    QTextCursor c(view.textViews()[0]->document());
    c.movePosition(QTextCursor::NextBlock);
    QTextTable* t = c.currentTable();
    QVERIFY(t);
    QCOMPARE(t->rows(), 3);
    QCOMPARE(t->columns(), 2);
    QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(t->cellAt(1, 0).rowSpan(), 2);
    QCOMPARE(view.plainText(), QString("wide\ntall\nb\nc"));
  }

  // A table is laid out at the view's width, up to the box's: its cells wrap between words, and
  // it scrolls sideways only where its words alone are wider than the view. No word is cut.
  void tablesWrapBetweenWordsBeforeTheyScroll_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    const QString characters =
        "<table><tr><th>Character</th><th>Role</th></tr><tr><td>Aduke Salami</td><td>the retired "
        "postmistress, stubborn and curious</td></tr><tr><td>Mallam Garba</td><td>the carpenter "
        "who receives the first letter</td></tr><tr><td>The market women</td><td>the "
        "chorus</td></tr></table>";
    QString unbreakable = "<table><tr>";
    for (int i = 0; i < 8; ++i) unbreakable += QString("<td>column&nbsp;number&nbsp;%1</td>").arg(i);
    unbreakable += "</tr></table>";
    // Formulas are not broken: their columns are as wide as they are.
    const QString mi =
        "<math><mi>a</mi><mo>+</mo><mfenced><mrow><mi>n</mi><mo>-</mo><mn>1</mn></mrow></mfenced><mi>d</mi>";
    const QString formulas =
        "<table border=\"1\"><tr><th>Progression</th><th>n-th term</th><th>Sum of n terms</th></tr>"
        "<tr><td>Arithmetic</td><td>" +
        mi + "</math></td><td>" + mi + "<mo>+</mo>" + mi.mid(6) + "</math></td></tr></table>";
    const QString amongWords = "<table border=\"1\"><tr><td>Three terms</td><td>the sum " + mi + "<mo>+</mo>" +
                               mi.mid(6) + "<mo>+</mo>" + mi.mid(6) +
                               "</math> of three terms, and words after it</td></tr></table>";
    QTest::newRow("characters, wide window") << characters << 1280 << false;
    QTest::newRow("characters, the page of a 700 px window") << characters << 640 << false;
    QTest::newRow("characters, narrow window") << characters << 300 << false;
    QTest::newRow("unbreakable cells, wide window") << unbreakable << 1280 << true;
    QTest::newRow("unbreakable cells, narrow window") << unbreakable << 400 << true;
    QTest::newRow("a small table") << kTable << 400 << false;
    QTest::newRow("formulas, the page of a 700 px window") << formulas << 640 << false;
    QTest::newRow("formulas, narrow window") << formulas << 300 << true;
    QTest::newRow("a formula among words, the page of a 700 px window") << amongWords << 640 << false;
    QTest::newRow("a formula among words, narrow window") << amongWords << 300 << true;
  }
  void tablesWrapBetweenWordsBeforeTheyScroll() {
    QFETCH(QString, table);
    QFETCH(int, width);
    QFETCH(bool, scrolls);
    HtmlDisplay view("<p>before before before before before before before before before before</p>" + table);
    QCOMPARE(view.textViews().size(), size_t(2));
    HtmlTextView* cells = view.textViews()[1];
    QScrollArea* box = boxOf(cells);
    QVERIFY(box);
    layOut(view, width);
    QCOMPARE(view.textViews()[0]->width(), width);  // the text wraps to the window
    QCOMPARE(box->width(), width);
    QCOMPARE(box->horizontalScrollBar()->maximum() > 0, scrolls);
    // Laid out wider than the view only where its words need it.
    if (scrolls) QVERIFY(cells->document()->textWidth() > width);
    else QVERIFY(cells->document()->textWidth() <= std::min(width, metrics::kTableBoxWidth));
    // Every line of a cell begins at a word, and ends before the next cell of its row begins (or
    // the table ends): a formula too.
    QStringList cut, over;
    auto* grid = qobject_cast<QTextTable*>(cells->document()->rootFrame()->childFrames().value(0));
    QVERIFY(grid);
    const QAbstractTextDocumentLayout* frames = cells->document()->documentLayout();
    for (int r = 0; r < grid->rows(); ++r) {
      for (int c = 0; c < grid->columns(); c += grid->cellAt(r, c).columnSpan()) {
        const QTextTableCell cell = grid->cellAt(r, c);
        const int next = c + cell.columnSpan();
        const qreal end = next < grid->columns()
                              ? frames->blockBoundingRect(grid->cellAt(r, next).firstCursorPosition().block()).left()
                              : frames->frameBoundingRect(grid).right();
        for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next()) {
          const QTextLayout* layout = b.layout();
          const qreal left = frames->blockBoundingRect(b).left();
          for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (i > 0 && !b.text().at(line.textStart() - 1).isSpace()) cut << b.text();
            if (left + line.x() + line.naturalTextWidth() > end)
              over << QString("row %1 column %2 ends at %3, past %4")
                          .arg(r)
                          .arg(c)
                          .arg(left + line.x() + line.naturalTextWidth())
                          .arg(end);
          }
        }
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
    QVERIFY2(over.isEmpty(), qPrintable(over.join(" | ")));
    // The box is as high as the table it shows, with its bar when it scrolls.
    QCOMPARE(box->height(), box->heightForWidth(width));
  }

  // The parts of a text stand one under the other at their own heights: in a window taller than
  // the text, the room left over is below the last part, not between a paragraph and its table.
  void roomLeftOverIsBelowTheLastPart_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("windowHeight");
    const QString note = "<h2>Equations and progressions</h2><p>Sum of roots and product of roots.</p>" + kTable;
    QTest::newRow("a short note, built at once") << note << 800;
    QTest::newRow("a long note, built in parts")
        << repeated("<p>Paragraph %n of the note, with a line of words in it.</p>", 100) + note << 6000;
  }
  void roomLeftOverIsBelowTheLastPart() {
    QFETCH(QString, html);
    QFETCH(int, windowHeight);
    // As the reading page holds a note: a sheet that fills the scroll area's view.
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* sheet = new QWidget;
    auto* row = new QHBoxLayout(sheet);
    auto* display = new HtmlDisplay(HtmlDisplay::InParts{}, html);
    row->addWidget(display);
    area.setWidget(sheet);
    area.resize(700, windowHeight);
    area.show();
    QTRY_VERIFY_WITH_TIMEOUT(display->isComplete(), wf::test::kWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY2(display->height() > display->heightForWidth(display->width()), "the window is taller than the note");
    HtmlTextView* table = display->textViews().back();
    HtmlTextView* text = display->textViews()[display->textViews().size() - 2];
    QVERIFY(boxOf(table) != &area);
    QVERIFY(boxOf(text) == &area);
    const int textBottom = text->mapTo(display, QPoint(0, 0)).y() + int(std::ceil(text->document()->size().height()));
    const int tableTop = table->mapTo(display, QPoint(0, 0)).y();
    const qreal line = 19 * 1.6;
    QVERIFY2(tableTop >= textBottom && tableTop - textBottom <= line,
             qPrintable(QString("the text ends at %1, the table starts at %2").arg(textBottom).arg(tableTop)));
    // The last part ends where the note does; below it is the room left over.
    const QWidget* last = boxOf(table);
    QCOMPARE(last->mapTo(display, QPoint(0, last->height())).y(), display->heightForWidth(display->width()));
  }

  // Markup nested far deeper than any text's is taken apart without running out of stack: a
  // formula refused in the typesetter's words, other markup shown with its text. (The HTML
  // parser itself takes time in the square of the nesting of blocks and formatting: those rows
  // nest less deeply, still far past the depth the tree keeps.)
  void deepNestingIsShownOrRefused_data() {
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("close");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("shown");
    const QString refused = texmath::nestedTooDeeply();
    QTest::newRow("rows in a formula") << "<mrow>"
                                       << "<mi>x</mi>"
                                       << "</mrow>" << 100000 << refused;
    QTest::newRow("fractions in a formula") << "<mfrac><mi>a</mi>"
                                            << "<mi>x</mi>"
                                            << "</mfrac>" << 100000 << refused;
    QTest::newRow("bold text") << "<b>"
                               << "deep"
                               << "</b>" << 20000 << "deep";
    QTest::newRow("divisions") << "<div>"
                               << "deep"
                               << "</div>" << 5000 << "deep";
  }
  void deepNestingIsShownOrRefused() {
    QFETCH(QString, open);
    QFETCH(QString, inner);
    QFETCH(QString, close);
    QFETCH(int, levels);
    QFETCH(QString, shown);
    QVERIFY(levels > kMaxTreeDepth);
    const bool math = open.startsWith("<m");
    const QString html = "<p>before</p>" + QString(math ? "<math>" : "") + open.repeated(levels) + inner +
                         close.repeated(levels) + QString(math ? "</math>" : "") + "<p>after</p>";
    HtmlDisplay view(html);
    layOut(view, 500);
    const QString text = view.plainText();
    QVERIFY2(text.contains(shown) && text.startsWith("before") && text.endsWith("after"), qPrintable(text.left(200)));
  }

  void heightFollowsWidth() {
    const QString text = QString("<p>%1</p>").arg(QString("word ").repeated(200));
    HtmlDisplay view(text);
    const int narrow = view.heightForWidth(300);
    const int wide = view.heightForWidth(1200);
    QVERIFY(narrow > 2 * wide);

    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inPage = new HtmlDisplay(text, {}, &page);
    layout->addWidget(inPage);
    layout->addStretch();
    page.resize(500, 3000);
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(inPage->height(), inPage->heightForWidth(500), wf::test::kWaitMs);
  }

  // A view reads its natural size from the unwrapped layout it is handed, or lays the text out
  // unwrapped when it has been laid out at a width first: either way the size is the one the
  // unwrapped document has, and the width's layout is back in place afterwards.
  void naturalSizeWhateverIsAskedFirst_data() {
    QTest::addColumn<QString>("html");
    QTest::newRow("words") << "<p>Which of these <b>is</b> a noun?</p>";
    QTest::newRow("formula and scripts")
        << "<p>Simplify <math><mfrac><mn>2</mn><mn>3</mn></mfrac></math> and x<sup>2</sup></p>";
    QTest::newRow("long passage, laid out in steps") << QString("<p>%1</p>").arg(QString("passage ").repeated(400));
  }
  void naturalSizeWhateverIsAskedFirst() {
    QFETCH(QString, html);
    HtmlDisplay reference(html);
    QTextDocument* doc = reference.findChild<HtmlTextView*>()->document();
    doc->setTextWidth(-1);
    const QSize natural(int(std::ceil(doc->idealWidth())), int(std::ceil(doc->size().height())));
    QVERIFY(natural.width() > 0);

    HtmlDisplay hintFirst(html);
    QCOMPARE(hintFirst.findChild<HtmlTextView*>()->sizeHint(), natural);

    HtmlDisplay widthFirst(html);
    auto* view = widthFirst.findChild<HtmlTextView*>();
    const int atWidth = view->heightForWidth(120);
    QCOMPARE(view->sizeHint(), natural);
    QCOMPARE(view->document()->textWidth(), qreal(120));
    QCOMPARE(view->heightForWidth(120), atWidth);
  }

  // At its natural width or wider nothing wraps: the height a layout asks for there is the
  // height the document has when laid out at that width.
  void heightAtOrAboveTheNaturalWidth_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("extra");  // beyond the natural width
    QTest::newRow("words, at the natural width") << "<p>Which of these <b>is</b> a noun?</p>" << 0;
    QTest::newRow("words, wider") << "<p>Which of these <b>is</b> a noun?</p>" << 300;
    QTest::newRow("two paragraphs and a break") << "<p>First line<br>second line</p><p>Another one</p>" << 1;
    QTest::newRow("formula with depth")
        << "<p>Simplify <math><mfrac><mn>2</mn><mn>3</mn></mfrac></math> and x<sup>2</sup></p>" << 40;
  }
  void heightAtOrAboveTheNaturalWidth() {
    QFETCH(QString, html);
    QFETCH(int, extra);
    HtmlDisplay display(html);
    auto* view = display.findChild<HtmlTextView*>();
    const int width = view->sizeHint().width() + extra;
    HtmlDisplay reference(html);
    QTextDocument* doc = reference.findChild<HtmlTextView*>()->document();
    doc->setTextWidth(width);
    QCOMPARE(view->heightForWidth(width), int(std::ceil(doc->size().height())));
  }

  // The font that places a formula with depth: the largest size whose half x-height does not
  // pass the formula's ascent less its descent, as a walk over every size finds it.
  void placementFontIsTheLargestThatFits_data() {
    QTest::addColumn<qreal>("ascent");
    QTest::addColumn<qreal>("descent");
    QTest::newRow("nothing above the baseline") << qreal(2) << qreal(3);
    QTest::newRow("a small piece") << qreal(6.5) << qreal(1);
    QTest::newRow("a fraction in the text size") << qreal(21) << qreal(8);
    QTest::newRow("a tall fraction") << qreal(44.25) << qreal(12.5);
    QTest::newRow("a stacked formula") << qreal(80) << qreal(6);
    QTest::newRow("taller than every size") << qreal(400) << qreal(0);
  }
  void placementFontIsTheLargestThatFits() {
    QFETCH(qreal, ascent);
    QFETCH(qreal, descent);
    int expected = 1;
    for (int px = 1; px <= 300; ++px) {
      QFont f;
      f.setPixelSize(px);
      if (QFontMetrics(f).xHeight() / 2.0 <= ascent - descent) expected = px;
    }
    QCOMPARE(placementFontPx(ascent, descent), expected);
  }

  void scriptsKeepTheLineHeight() {
    HtmlDisplay plain("x2");
    HtmlDisplay scripted("x<sup>2</sup>y<sub>3</sub>");
    const QTextLine a = firstLine(plain.textViews()[0]);
    const QTextLine b = firstLine(scripted.textViews()[0]);
    QCOMPARE(b.height(), a.height());

    // The piece is one character in the small font.
    QTextDocument* doc = scripted.textViews()[0]->document();
    QTextCursor c(doc);
    c.setPosition(2);
    const QTextCharFormat f = c.charFormat();
    QCOMPARE(f.objectType(), InlinePieceHandler::kObjectType);
    const InlinePiece* piece = InlinePieceHandler::of(doc)->piece(f);
    QVERIFY(piece);
    QFont small;
    small.setPixelSize(14);
    QCOMPARE(piece->width(doc), QFontMetricsF(small).horizontalAdvance("2"));
  }

  void formulaSitsOnTheBaselineWithItsDepth() {
    HtmlDisplay view("<p>a <math><mfrac><mi>x</mi><mi>y</mi></mfrac></math> b</p>");
    QFont font;
    font.setPixelSize(19);
    const QFontMetricsF text(font);
    QTextDocument* doc = view.textViews()[0]->document();
    const InlinePiece* f = pieceAt(doc, 2);
    QVERIFY(f);
    QVERIFY(f->descent() > text.descent());  // a fraction reaches below the text

    const QTextLine line = firstLine(view.textViews()[0]);
    // (line metrics are kept in 1/64 pixel)
    QVERIFY(line.ascent() >= f->ascent(doc) - 0.1);
    QVERIFY(line.descent() >= f->descent() - 0.1);
    // Placed on the baseline: no more room than the formula and the text need together.
    QVERIFY2(line.ascent() + line.descent() <=
                 std::max(text.ascent(), f->ascent(doc)) + std::max(text.descent(), f->descent()) + 1.5,
             qPrintable(QString("line %1+%2, formula %3+%4")
                            .arg(line.ascent())
                            .arg(line.descent())
                            .arg(f->ascent(doc))
                            .arg(f->descent())));
  }

  // A formula's letters are as tall as the text's: its x-height matches the text's within a pixel.
  void formulaXHeightMatchesTheText() {
    HtmlDisplay view("<p>a <math><mi>x</mi></math> b</p>");
    QTextDocument* doc = view.textViews()[0]->document();
    const InlinePiece* x = pieceAt(doc, 2);
    QVERIFY(x);
    QFont font;
    font.setPixelSize(19);
    QVERIFY2(std::abs(x->ascent(doc) - QFontMetricsF(font).xHeight()) <= 1.0,
             qPrintable(QString("maths x %1, text x %2").arg(x->ascent(doc)).arg(QFontMetricsF(font).xHeight())));
  }

  void typesetErrorIsShownInPlace() {
    // Roots nested deeper than the typesetter goes.
    const QString roots = QString("<msqrt>").repeated(150) + "<mi>x</mi>" + QString("</msqrt>").repeated(150);
    HtmlDisplay view("<p>before <math>" + roots + "</math> after</p>");
    const texmath::Formula f =
        texmath::Formula::typeset(QString("\\sqrt{").repeated(150) + "x" + QString("}").repeated(150), 19, true);
    QVERIFY(!f.ok());
    QVERIFY(!f.error().isEmpty());
    QCOMPARE(view.plainText(), "before " + f.error() + " after");
  }

  void imagesGoThroughTheResolver() {
    QStringList asked;
    HtmlDisplay view("<p><img src=\"http://x/img/graph.png\" alt=\"g\"></p>",
                     [&](const QString& src, const QString& alt) {
                       asked << src << alt;
                       return "assets/test/" + src.section('/', -1);
                     });
    QCOMPARE(asked, QStringList({"http://x/img/graph.png", "g"}));
    // 500 x 250 at its own size when there is room, scaled to the width when not.
    const int line = int(19 * 1.6);
    QVERIFY(view.heightForWidth(800) >= 250);
    QVERIFY(view.heightForWidth(800) < 250 + line);
    QVERIFY(view.heightForWidth(250) >= 125);
    QVERIFY(view.heightForWidth(250) < 125 + line);
  }

  void imageWithoutResolverUsesSourceAsAsset() {
    HtmlDisplay found("<img src=\"assets/test/graph.png\">");
    QVERIFY(found.heightForWidth(800) >= 250);
    HtmlDisplay missing("<img src=\"assets/test/none.png\">");
    QVERIFY(missing.heightForWidth(800) < 50);
  }

  void anchorLinkScrolls() {
    QString html = "<p><a href=\"#end\">go</a> <a href=\"#nowhere\">nowhere</a></p>";
    for (int i = 0; i < 60; ++i) html += QString("<p>line %1</p>").arg(i);
    html += "<p id=\"end\">End</p>";
    QScrollArea area;
    auto* view = new HtmlDisplay(html);
    area.setWidget(view);
    area.setWidgetResizable(true);
    area.resize(400, 300);
    area.show();
    QCoreApplication::processEvents();
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    QVERIFY(!view->scrollToAnchor("nowhere"));
    view->activateLink("#nowhere");
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    // Click the "go" link itself.
    HtmlTextView* text = view->textViews()[0];
    const QTextLine line = text->document()->firstBlock().layout()->lineAt(0);
    const QPoint onLink(int(line.cursorToX(1)), int(line.y() + line.height() / 2));
    QTest::mouseClick(text, Qt::LeftButton, {}, onLink);
    QTRY_VERIFY_WITH_TIMEOUT(area.verticalScrollBar()->value() > 0, wf::test::kWaitMs);
    const QPoint end = text->mapTo(view, text->anchorRect("end").value().topLeft());
    QVERIFY(end.y() >= area.verticalScrollBar()->value());
    QVERIFY(end.y() < area.verticalScrollBar()->value() + area.viewport()->height());
  }

  // Built a step at a time and cut into documents between blocks wherever it can be, a text is
  // the same blocks as built at once, and the cut documents laid out at a width are as high
  // together as the one was: the margin between two blocks goes above the later document.
  void stepsBuildTheSameBlocks_data() { longTexts(false); }
  void stepsBuildTheSameBlocks() {
    QFETCH(QString, html);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QVERIFY2(!html.isEmpty(), "the bench's note is read from WF_SOURCE_DIR");
    const RenderOptions options;
    const std::vector<HtmlSegment> whole = HtmlDocumentBuilder::build(*HtmlCleaner::purify(html), options);

    const auto tree = Node::document();
    HtmlCleaner::InPieces pieces(html, 256);
    HtmlDocumentBuilder::Steps steps(*tree, options, [&] {
      if (pieces.done()) return false;
      pieces.appendNextTo(*tree);
      return true;
    });
    std::vector<HtmlSegment> parts;
    while (!steps.done()) {
      while (steps.prepare()) {
      }
      steps.step();
      for (HtmlSegment& seg : steps.take()) parts.push_back(std::move(seg));
    }

    // The parts grouped by the document of the whole they are pieces of: a table is its own.
    std::size_t next = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      QTextDocument* one = whole[i].document.get();
      one->setTextWidth(width);
      const qreal oneHeight = one->size().height();  // laid out to the end
      QStringList texts;
      qreal height = 0;
      QTextBlock block = one->begin();
      do {
        QVERIFY2(next < parts.size(), "fewer documents built in steps");
        QCOMPARE(parts[next].kind, whole[i].kind);
        QTextDocument* part = parts[next].document.get();
        part->setTextWidth(width);
        height += part->size().height();
        texts << part->toPlainText();
        for (QTextBlock b = part->begin(); b.isValid(); b = b.next(), block = block.next()) {
          QVERIFY2(block.isValid(), "more blocks built in steps");
          QCOMPARE(b.text(), block.text());
          QVERIFY2(formatOf(b) == formatOf(block), qPrintable(QString("block \"%1\"").arg(b.text())));
          QCOMPARE(bool(b.textList()), bool(block.textList()));
          if (b.textList()) {
            QVERIFY(b.textList()->format() == block.textList()->format());
            QCOMPARE(b.textList()->itemNumber(b), block.textList()->itemNumber(block));
          }
          QCOMPARE(b.layout()->lineCount(), block.layout()->lineCount());
        }
        ++next;
      } while (block.isValid() && whole[i].kind == HtmlSegment::Kind::Flow);
      QCOMPARE(texts.join('\n'), one->toPlainText());
      QVERIFY2(std::abs(height - oneHeight) < 0.01,
               qPrintable(QString("%1 in parts, %2 at once").arg(height).arg(oneHeight)));
    }
    QCOMPARE(next, parts.size());
    QCOMPARE(parts.size() > whole.size(), cut);
  }

  // Built a part a turn, a text shows its first part before the rest is built, and once built
  // it reads as the text built at once and is as high, but for the rounding up of each cut
  // document's height to a whole pixel.
  void builtInPartsShowsAsBuiltAtOnce_data() { longTexts(true); }
  void builtInPartsShowsAsBuiltAtOnce() {
    QFETCH(QString, html);
    QFETCH(int, width);
    QFETCH(bool, shownBeforeComplete);
    QVERIFY2(!html.isEmpty(), "the bench's note is read from WF_SOURCE_DIR");
    InPartsWindow window(html, width);
    QVERIFY(!window.display->textViews().empty());
    QCOMPARE(!window.display->isComplete(), shownBeforeComplete);
    QTRY_VERIFY_WITH_TIMEOUT(window.display->isComplete(), wf::test::kWaitMs);
    QCOMPARE(window.display->width(), width);
    QTRY_COMPARE_WITH_TIMEOUT(window.display->height(), window.display->heightForWidth(width), wf::test::kWaitMs);

    HtmlDisplay whole(html);
    QCOMPARE(window.display->plainText(), whole.plainText());
    layOut(whole, width);
    const int cuts = int(window.display->textViews().size() - whole.textViews().size());
    QVERIFY(cuts >= 0);
    QVERIFY2(window.display->height() >= whole.height() && window.display->height() <= whole.height() + cuts,
             qPrintable(
                 QString("%1 high, %2 at once, %3 cuts").arg(window.display->height()).arg(whole.height()).arg(cuts)));
  }

  // A part is placed before any frame paints it: never over the text above, at any turn.
  void eachPartIsPlacedBeforeItIsPainted_data() { longTexts(true); }
  void eachPartIsPlacedBeforeItIsPainted() {
    QFETCH(QString, html);
    QFETCH(int, width);
    QVERIFY2(!html.isEmpty(), "the bench's note is read from WF_SOURCE_DIR");
    PartPlacementWatch watch;
    qApp->installEventFilter(&watch);
    auto stopWatching = qScopeGuard([&] { qApp->removeEventFilter(&watch); });
    std::unique_ptr<HtmlDisplay> owned(new HtmlDisplay(HtmlDisplay::InParts{}, html));
    watch.display = owned.get();
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setWidget(owned.release());
    area.resize(width + area.verticalScrollBar()->sizeHint().width(), 800);
    area.show();
    const auto* display = static_cast<const HtmlDisplay*>(area.widget());
    QTRY_VERIFY_WITH_TIMEOUT(display->isComplete(), wf::test::kWaitMs);
    // The last part's frame.
    QTest::qWait(50);
    watch.display = nullptr;
    QVERIFY2(watch.misplaced.isEmpty(), qPrintable(watch.misplaced.mid(0, 3).join("; ")));
  }

  // A link to an anchor in the part not built yet builds the rest and goes there.
  void anchorInThePartNotBuiltYet() {
    const QString html =
        repeated("<p>line %n of many, long enough to take some laying out.</p>", 400) + "<p id=\"end\">End</p>";
    InPartsWindow window(html, 500);
    QVERIFY(!window.display->isComplete());
    QVERIFY(window.display->plainText().indexOf("End") < 0);
    QVERIFY(window.display->scrollToAnchor("end"));
    QVERIFY(window.display->isComplete());
    QTRY_VERIFY_WITH_TIMEOUT(window.area.verticalScrollBar()->value() > 0, wf::test::kWaitMs);
    int end = -1;
    for (const HtmlTextView* v : window.display->textViews())
      if (const auto r = v->anchorRect("end")) end = v->mapTo(window.display, r->topLeft()).y();
    QVERIFY(end > 0);
    QVERIFY(end >= window.area.verticalScrollBar()->value());
    QVERIFY(end < window.area.verticalScrollBar()->value() + window.area.viewport()->height());
  }

  void otherLinksGoToTheOpener_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("replyOk");
    QTest::addColumn<bool>("logged");
    QTest::newRow("web link") << "https://example.org/a?b=1" << true << true << false;
    QTest::newRow("mail link") << "mailto:help@example.org" << true << true << false;
    QTest::newRow("cannot open") << "https://example.org/x" << true << false << true;
    QTest::newRow("empty target") << "" << false << true << false;
  }
  void otherLinksGoToTheOpener() {
    QFETCH(QString, href);
    QFETCH(bool, opened);
    QFETCH(bool, replyOk);
    QFETCH(bool, logged);
    std::vector<Call> calls;
    wf::PlatformChannels::setHandlerForTests(
        [&](const QString& channel, const QString& method, const wf::Json& args, wf::PlatformChannels::Reply reply) {
          calls.push_back({channel, method, args});
          if (reply) reply(replyOk, wf::Json(replyOk));
        });
    wf::LogCapture logs;
    QStringList told;  // what the link opener told the user it could not open
    wf::UrlLauncher::setNotOpenedSink([&](const wf::NotOpened& n) { told << n.text; });
    HtmlDisplay view("<a href=\"" + href + "\">link</a>");
    view.activateLink(href);
    wf::UrlLauncher::setNotOpenedSink({});
    QCOMPARE(calls.size(), size_t(opened ? 1 : 0));
    if (opened) {
      QCOMPARE(calls[0].channel, QString(WF_CHANNEL_URL_LAUNCHER));
      QCOMPARE(calls[0].method, QString(WF_METHOD_LAUNCH));
      QCOMPARE(calls[0].args, wf::Json({{"url", href.toStdString()}}));
    }
    QCOMPARE(logs.contains("Could not launch " + href), logged);
    QCOMPARE(told, logged ? QStringList{href} : QStringList{});
    wf::PlatformChannels::setHandlerForTests({});
  }

  void clickOnWebLinkOpensIt() {
    std::vector<Call> calls;
    wf::PlatformChannels::setHandlerForTests(
        [&](const QString& channel, const QString& method, const wf::Json& args, wf::PlatformChannels::Reply reply) {
          calls.push_back({channel, method, args});
          if (reply) reply(true, wf::Json(true));
        });
    HtmlDisplay view("<p>see <a href=\"https://example.org\">this page</a></p>");
    layOut(view, 600);
    HtmlTextView* text = view.textViews()[0];
    const QTextLine line = text->document()->firstBlock().layout()->lineAt(0);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(7)), int(line.y() + line.height() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), size_t(1), wf::test::kWaitMs);
    QCOMPARE(calls[0].args, wf::Json({{"url", "https://example.org"}}));
    // Plain text is no link.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(1)), int(line.y() + line.height() / 2)));
    QCoreApplication::processEvents();
    QCOMPARE(calls.size(), size_t(1));
    wf::PlatformChannels::setHandlerForTests({});
  }

  void clicksBesideLinksReachTheParent() {
    wf::PlatformChannels::setHandlerForTests(
        [](const QString&, const QString&, const wf::Json&, wf::PlatformChannels::Reply r) {
          if (r) r(true, wf::Json(true));
        });
    TapCounter row;
    auto* layout = new QVBoxLayout(&row);
    auto* view = new HtmlDisplay("<p>plain <a href=\"https://example.org\">link</a></p>", {}, &row);
    layout->addWidget(view);
    row.resize(600, 200);
    row.show();
    QCoreApplication::processEvents();
    HtmlTextView* text = view->textViews()[0];
    const QTextLine line = text->document()->firstBlock().layout()->lineAt(0);
    const int y = int(line.y() + line.height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(2)), y));
    QCOMPARE(row.taps, 1);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(8)), y));
    QCOMPARE(row.taps, 1);  // the link took it
    wf::PlatformChannels::setHandlerForTests({});
  }

  void selectableViewSelectsAndCopies() {
    SelectableHtmlDisplay view("<p>Hello <b>world</b> x<sup>2</sup></p>" + kTable);
    layOut(view, 800);
    QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view.selectedText(), QString("Hello world x2\nName\nValue\nalpha\n1"));
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), view.selectedText());

    // A mouse drag over the first word selects just that, and clears the rest.
    HtmlTextView* text = view.textViews()[0];
    const QTextLine line = text->document()->firstBlock().layout()->lineAt(0);
    const int y = int(line.y() + line.height() / 2);
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(0)) + 1, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(line.cursorToX(5), y), text->mapToGlobal(QPointF(line.cursorToX(5), y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text, &move);
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(int(line.cursorToX(5)), y));
    QCOMPARE(view.selectedText(), QString("Hello"));
  }

  void plainViewDoesNotSelect() {
    HtmlDisplay view("<p>Hello</p>");
    layOut(view, 400);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view.selectedText(), QString());
  }
};

WF_REGISTER_TEST(HtmlDisplayTests)
#include "html_display_tests.moc"
