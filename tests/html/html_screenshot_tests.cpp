// Renders a question screen with a table, an image and four formulas at a desktop and a phone
// width and writes the pictures for a person to look at (they are not compared by pixel).
#include "html_test_support.h"
#include "support/html/html_display.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace wf::html;

namespace {

// Feeds fixed HTML and MathML strings to HtmlDisplay widgets, lays them out at several widths and
// saves the grabbed pages as PNG files. The checks are coarse: formulas must typeset without an
// error, a picture must hold something besides its background, and the files must be written.
// Setup draws a graph into a temporary folder and points the shared asset root there; cleanup puts
// the old root back. Each test shows its page, asks the layout for the height it needs at that
// width, resizes, lets pending events run and only then grabs. The two formula tests also write
// their MathML as a web page for comparison.
const char* const kInstruction = "<p>Use the table and the graph below to answer the question.</p>";
// The image source must stay the name under which initTestCase saves the graph. Both table rows
// have ten cells, a label and nine values, so the table is a wide one for the phone width. The
// values follow x squared minus 3x: x = 5 gives 25 - 15 = 10 and x = 1 gives 1 - 3 = -2.
const char* const kQuestion =
    "<p>The table gives values of <math><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mo>=</mo>"
    "<msup><mi>x</mi><mn>2</mn></msup><mo>-</mo><mn>3</mn><mi>x</mi></math> for some x.</p>"
    "<table><tr><th><p>x</p></th><th>-1</th><th>0</th><th>1</th><th>2</th><th>3</th><th>4</th><th>5</th>"
    "<th>6</th><th>7</th></tr><tr><td><p>f(x)</p></td><td>4</td><td>0</td><td>-2</td><td>-2</td><td>0</td>"
    "<td>4</td><td>10</td><td>18</td><td>28</td></tr></table>"
    "<p><img src=\"graph.png\" alt=\"graph of f\"></p>"
    "<p>Find <math><mfrac><mrow><mi>f</mi><mo>(</mo><mn>5</mn><mo>)</mo><mo>-</mo><mi>f</mi><mo>(</mo><mn>1</mn>"
    "<mo>)</mo></mrow><mn>4</mn></mfrac></math> and the roots <math><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo>"
    "<mi>b</mi><mo>&#xB1;</mo><msqrt><msup><mi>b</mi><mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi>"
    "</msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow></mfrac></math>, where H<sub>2</sub>O is water and "
    "10<sup>3</sup> is a thousand.</p>";
// Mixes plain answers with formulas. In the first one the scripts after mprescripts stand to the
// left of U, the first below and the second above, so 92 is the lower number and 238 the upper.
// questionScreen reads exactly four entries.
const char* const kOptions[] = {
    "<p>3 and <math><mmultiscripts><mi>U</mi><mprescripts/><mn>92</mn><mn>238</mn></mmultiscripts></math></p>",
    "<p>4 and 0</p>", "<p>6 and 3</p>", "<p>2.5 and <math><msqrt><mn>9</mn></msqrt></math></p>"};
const char* const kExplanation =
    "<p>f(5) = 10 and f(1) = -2, so the quotient is 12/4 = 3; <b>20%</b> of candidates chose B.</p>";

// Builds the page without a parent, so the caller owns it and must delete it. The widgets inside
// need no deleting of their own: the layouts hand them to the page, and they go with it.
QWidget* questionScreen(const ImageResolver& images) {
  auto* page = new QWidget;
  // A plain widget does not paint its own background unless asked to. Together with the white
  // palette this gives an even ground, and the 16 pixel margins keep the corner free of content,
  // which hasInk relies on when it takes the corner as the background colour.
  page->setAutoFillBackground(true);
  page->setPalette(QPalette(Qt::white));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  auto* heading = new QLabel("Question 1 of 40");
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPixelSize(20);
  heading->setFont(bold);
  column->addWidget(heading);
  column->addWidget(new HtmlDisplay(kInstruction, images));
  column->addWidget(new HtmlDisplay(kQuestion, images));
  // The grid has no parent while it is being filled; its labels and displays become children of
  // the page when addLayout attaches it to the column below.
  auto* options = new QGridLayout;
  const char* letters[] = {"A)", "B)", "C)", "D)"};
  // The same index picks the letter and the option text, so a fifth option needs a new entry in
  // both arrays and a higher bound here.
  for (int i = 0; i < 4; ++i) {
    auto* letter = new QLabel(letters[i]);
    letter->setAlignment(Qt::AlignTop);
    options->addWidget(letter, i, 0);
    options->addWidget(new HtmlDisplay(kOptions[i], images), i, 1);
  }
  // Gives the spare width to the option text, so the letters keep a narrow column of their own.
  options->setColumnStretch(1, 1);
  column->addLayout(options);
  auto* explanation = new QLabel("Explanation");
  explanation->setFont(bold);
  column->addWidget(explanation);
  column->addWidget(new HtmlDisplay(kExplanation, images));
  // Takes up the height left over when the page is taller than its content; otherwise the rows
  // above could be spread apart.
  column->addStretch();
  return page;
}

// Formulas as tools write them: fences, function names, alphabets, accents, binomials, spaces,
// text with no-break spaces, root indices and labelled rows.
const char* const kSheet[] = {
    "<math><mrow><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo></mrow><mo>+</mo><mrow><mo>[</mo>"
    "<munderover><mo>&#x2211;</mo><mrow><mi>i</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover><msub><mi>x</mi>"
    "<mi>i</mi></msub><mo>]</mo></mrow></math>",
    "<math><mrow><mo>{</mo><mi>x</mi><mo>|</mo><msqrt><mi>x</mi></msqrt><mo>&gt;</mo><mfrac><mn>1</mn><mn>2</mn></"
    "mfrac>"
    "<mo>}</mo></mrow><mo>,</mo><mrow><mo>|</mo><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd>"
    "<mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable><mo>|</mo></mrow></math>",
    "<math><munder><mi>lim</mi><mrow><mi>x</mi><mo>&#x2192;</mo><mn>0</mn></mrow></munder><mfrac><mrow><mi>exp</mi>"
    "<mo>&#x2061;</mo><mi>x</mi><mo>-</mo><mn>1</mn></mrow><mi>x</mi></mfrac><mo>=</mo><mi>det</mi><mi>A</mi><mo>+</mo>"
    "<mi>arcsinh</mi><mi>y</mi><mo>+</mo><mi>a</mi><mo>mod</mo><mi>n</mi></math>",
    "<math><msup><mi mathvariant=\"normal\">e</mi><mrow><mi mathvariant=\"normal\">i</mi><mi>&#x3C0;</mi></mrow></msup>"
    "<mo>,</mo><mi mathvariant=\"bold\">v</mi><mo>&#x2208;</mo><msup><mi mathvariant=\"double-struck\">R</mi><mn>3</mn>"
    "</msup><mo>,</mo><mi mathvariant=\"script\">L</mi><mo>,</mo><mi mathvariant=\"fraktur\">g</mi><mo>,</mo>"
    "<mi mathvariant=\"sans-serif\">A</mi><mo>,</mo><mi mathvariant=\"monospace\">x</mi></math>",
    "<math><mover><mi>x</mi><mo>^</mo></mover><mo>+</mo><mover><mi>y</mi><mo>~</mo></mover><mo>+</mo><mover><mi>z</mi>"
    "<mo>&#xAF;</mo></mover><mo>+</mo><mover><mi>v</mi><mo>&#x2192;</mo></mover><mo>+</mo><mover><mi>a</"
    "mi><mo>&#x2D9;</mo>"
    "</mover><mo>+</mo><mover><mi>b</mi><mo>&#xA8;</mo></mover><mo>+</mo><mover><mrow><mi>x</mi><mi>y</mi></mrow>"
    "<mo>^</mo></mover><mo>+</mo><mover><mrow><mi>A</mi><mi>B</mi></mrow><mo>&#x2192;</mo></mover></math>",
    "<math><munder><munder><mrow><mi>a</mi><mo>+</mo><mo>&#x22EF;</mo><mo>+</mo><mi>a</mi></mrow><mo>&#x23DF;</mo>"
    "</munder><mrow><mi>n</mi><mtext>&#xA0;times</mtext></mrow></munder><mo>=</mo><mover><mover><mrow><mi>x</mi>"
    "<mi>y</mi><mi>z</mi></mrow><mo>&#x23DE;</mo></mover><mn>3</mn></mover></math>",
    "<math><mrow><mo>(</mo><mfrac linethickness=\"0\"><mi>n</mi><mi>k</mi></mfrac><mo>)</mo></mrow><mo>=</mo>"
    "<mfrac><mrow><mi>n</mi><mo>!</mo></mrow><mrow><mi>k</mi><mo>!</mo><mo>(</mo><mi>n</mi><mo>-</mo><mi>k</mi>"
    "<mo>)</mo><mo>!</mo></mrow></mfrac><mo>,</mo><munder><mo>&#x2211;</mo><mfrac linethickness=\"0\"><mrow><mi>i</mi>"
    "<mo>&lt;</mo><mi>n</mi></mrow><mrow><mi>j</mi><mo>&lt;</mo><mi>m</mi></mrow></mfrac></munder><msub><mi>a</mi>"
    "<mrow><mi>i</mi><mi>j</mi></mrow></msub></math>",
    "<math><msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo>"
    "<mspace width=\"0.1667em\"/><mi mathvariant=\"normal\">d</mi><mi>x</mi><mspace width=\"1em\"/><mi>a</mi>"
    "<mpadded width=\"+0.2778em\"></mpadded><mi>b</mi></math>",
    "<math><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mo>=</mo><mrow><mo>{</mo><mtable><mtr><mtd><mn>1</mn></mtd><mtd>"
    "<mtext>if&#xA0;</mtext><mi>x</mi><mo>&gt;</mo><mn>0</mn></mtd></mtr><mtr><mtd><mn>0</mn></mtd><mtd>"
    "<mtext>otherwise</mtext></mtd></mtr></mtable></mrow></math>",
    ("<math><mroot><mi>x</mi><mrow><mo>[</mo><mi>n</mi><mo>]</mo></mrow></mroot><mo>,</mo><mtable><mlabeledtr><mtd>"
     "<mtext>(1)</mtext></mtd><mtd><mi>a</mi><mo>=</mo><mi>b</mi></mtd></mlabeledtr></mtable></math>"),
};

// Formulas of real documents that lost their look: stretched marks, text over operators,
// letters as operators, fences of mfenced, mstyle, menclose and an escaped ampersand.
const char* const kRealWorld[] = {
    "<math><mover><mrow><mi>A</mi><mi>B</mi></mrow><mo>&#x2192;</mo></mover><mo>+</mo><mover><mrow><mi>B</mi><mi>C</mi>"
    "</mrow><mo>&#x2192;</mo></mover><mo>=</mo><mover><mrow><mi>A</mi><mi>C</mi></mrow><mo>&#x2192;</mo></mover></"
    "math>",
    "<math><munder><munder><mrow><mn>1</mn><mo>+</mo><mn>2</mn><mo>+</mo><mn>3</mn><mo>+</mo><mn>4</mn><mo>+</"
    "mo><mn>5</mn>"
    "<mo>+</mo><mn>6</mn><mo>+</mo><mn>7</mn></mrow><mo>&#x23DF;</mo></munder><mrow><mn>7</mn><mtext>&#xA0;terms</"
    "mtext>"
    "</mrow></munder><mo>=</mo><mn>28</mn></math>",
    "<math><mi mathvariant=\"normal\">Ca</mi><mi mathvariant=\"normal\">C</mi><msub><mi mathvariant=\"normal\">O</mi>"
    "<mn>3</mn></msub><mover><mo>&#x2192;</mo><mtext>heat</mtext></mover><mi>CaO</mi><mo>+</mo><mi "
    "mathvariant=\"normal\">C"
    "</mi><msub><mi mathvariant=\"normal\">O</mi><mn>2</mn></msub></math>",
    "<math><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mover><mo>=</mo><mtext>def</mtext></mover><msup><mi>x</mi><mn>2</"
    "mn>"
    "</msup><mo>+</mo><mn>1</mn><mo>,</mo><mspace width=\"1em\"/><mi>a</mi><munder><mo>&#x2261;</mo><mn>5</mn></munder>"
    "<mi>b</mi></math>",
    "<math><msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup><msup><mi>x</mi><mn>2</mn></msup><mo>d</mo><mi>x</"
    "mi>"
    "<mo>=</mo><mfrac><mn>1</mn><mn>3</mn></mfrac><mo>,</mo><mspace "
    "width=\"1em\"/><mfrac><mrow><mo>d</mo><mi>y</mi></mrow>"
    "<mrow><mo>d</mo><mi>x</mi></mrow></mfrac></math>",
    "<math><mi>x</mi><mo>&#x2208;</mo><mfenced open=\"[\" close=\"]\" separators=\";\"><mn>0</mn><mn>1</mn></mfenced>"
    "<mo>&#x222A;</mo><mfenced open=\"{\" close=\"}\" separators=\";\"><mn>2</mn><mn>3</mn><mn>5</mn></mfenced>"
    "<mo>,</mo><mspace width=\"1em\"/><mfenced><mi>a</mi><mi>b</mi></mfenced></math>",
    "<math><mstyle mathvariant=\"bold\"><mi>F</mi></mstyle><mo>=</mo><mi>m</mi><mstyle mathvariant=\"bold\"><mi>a</mi>"
    "</mstyle><mo>,</mo><mspace width=\"1em\"/><mstyle "
    "displaystyle=\"false\"><munderover><mo>&#x2211;</mo><mrow><mi>i</mi>"
    "<mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover><mi>i</mi><mo>=</mo><mfrac><mrow><mi>n</mi><mo>(</mo><mi>n</mi>"
    "<mo>+</mo><mn>1</mn><mo>)</mo></mrow><mn>2</mn></mfrac></mstyle></math>",
    "<math><menclose notation=\"box\"><mi>x</mi><mo>=</mo><mn>4</mn></menclose><mo>,</mo><mspace width=\"1em\"/><mfrac>"
    "<mrow><mn>2</mn><mo>&#xD7;</mo><menclose notation=\"updiagonalstrike\"><mn>3</mn></menclose></mrow><menclose "
    "notation=\"updiagonalstrike\"><mn>3</mn></menclose></mfrac><mo>,</mo><mspace width=\"1em\"/><menclose "
    "notation=\"horizontalstrike\"><mn>12</mn></menclose><mo>,</mo><mspace width=\"1em\"/><menclose "
    "notation=\"circle\">"
    "<mi>B</mi></menclose></math>",
    "<math><mi>&amp;foo;</mi><mo>+</mo><mi>&amp;alpha;</mi><mo>=</mo><mn>1</mn></math>",
};

// Tells whether anything was drawn, not whether it is right. Pixel (0, 0) counts as background,
// and every third pixel of every third row is compared with it until one differs. A mark only one
// or two pixels thick can fall between the samples, which hardly matters for a page full of text.
// An image of zero size skips the loops and gives false.
bool hasInk(const QImage& img) {
  const QRgb background = img.pixel(0, 0);
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      if (img.pixel(x, y) != background) return true;
  return false;
}

}  // namespace

// Qt Test runs the private slots: initTestCase first, then each test once per row of its _data
// slot, and cleanupTestCase last. The temporary folder is a member so that the graph stays on disk
// through all the tests; it is removed with the object.
class HtmlScreenshotTests : public QObject {
  Q_OBJECT

  QTemporaryDir assets_;
  // The asset root found at the start. It has to be read before setRoot replaces it, as
  // cleanupTestCase has no other source for it.
  QString savedRoot_;

 private slots:
  void initTestCase() {
    // A failure here ends initTestCase, and Qt Test then skips the tests themselves.
    QVERIFY(wf::html::test::loadMathFont());
    savedRoot_ = wf::AssetBundle::root();
    // QImage::save does not create folders, so the path has to exist before the graph is written.
    QDir(assets_.path()).mkpath("assets/test");
    QImage graph(420, 220, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn on it.
    graph.fill(Qt::white);
    QPainter p(&graph);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawLine(20, 200, 400, 200);
    p.drawLine(40, 10, 40, 210);
    p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 3));
    QPolygonF curve;
    // Plots the function of the question's table, 40 pixels per unit across and 5 per unit up. The
    // value is subtracted because pixel rows count downwards. x = 1 has the value -2 and lands at
    // (100, 160); x = 7 has the value 28 and lands at (340, 10), still inside the 420 by 220
    // image.
    for (int x = -1; x <= 7; ++x) curve << QPointF(60 + x * 40, 150 - (x * x - 3 * x) * 5);
    p.drawPolyline(curve);
    p.end();
    QVERIFY(graph.save(assets_.filePath("assets/test/graph.png")));
    // With this root, the path assets/test/graph.png that the test's resolver returns names the
    // file just saved.
    wf::AssetBundle::setRoot(assets_.path());
  }
  void cleanupTestCase() { wf::AssetBundle::setRoot(savedRoot_); }

  void questionAtTwoWidths_data() {
    // The column's name and type must match the QFETCH in the test, or Qt Test aborts the run.
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << 1280;
    QTest::newRow("phone") << 400;
  }
  void questionAtTwoWidths() {
    QFETCH(int, width);
    // Turns the bare name in the HTML into a path below the asset root: graph.png becomes
    // assets/test/graph.png. The second argument is not used.
    const ImageResolver images = [](const QString& src, const QString&) { return "assets/test/" + src; };
    std::unique_ptr<QWidget> page(questionScreen(images));
    page->resize(width, 720);
    page->show();
    // Narrow pages wrap into more lines and need more height. Content that needs 1100 pixels gets
    // a page of 1100, while content that needs 500 still gets 720, so nothing is cut off at the
    // bottom of the picture.
    const int height = std::max(720, page->layout()->totalHeightForWidth(width));
    page->resize(width, height);
    // Handles the layout and resize events still waiting, so that the grab shows the final
    // arrangement.
    QCoreApplication::processEvents();

    const QImage shot = page->grab().toImage();
    QVERIFY(hasInk(shot));
    // The temporary folder is used only when the variable is unset. Later runs write to the same
    // names and replace the older pictures.
    const QString dir = qEnvironmentVariable("WF_TEST_BINARY_DIR", QDir::tempPath()) + "/html_screens";
    QDir().mkpath(dir);
    const QString file = QString("%1/question_%2.png").arg(dir).arg(width);
    QVERIFY(shot.save(file));
    qInfo().noquote() << "screenshot:" << file;
  }

  // The sheet of real-document formulas, and the same MathML as a web page for a browser's
  // own rendering beside it.
  void formulaSheet_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("phone") << 400;
    QTest::newRow("tablet") << 700;
    QTest::newRow("desktop") << 1280;
  }
  void formulaSheet() {
    QFETCH(int, width);
    QVERIFY(wf::html::test::loadMathFont());
    // The page lives on the stack and owns its displays through the layout, so a failing check
    // that returns early still frees them.
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto* column = new QVBoxLayout(&page);
    QString web = "<!DOCTYPE html><html><body style=\"font-size:19px;margin:16px\">";
    int n = 0;
    for (const char* formula : kSheet) {
      // The formula is filled in last, so a percent sign followed by a digit inside it would not
      // be taken for a placeholder.
      const QString html = QString("<p>%1. %2</p>").arg(++n).arg(QString::fromUtf8(formula));
      // Typesets the formula separately from the display, because only this result reports an
      // error text. The size 19 equals the font size of the web page. The first formula that fails
      // ends the test for this width before any picture is written.
      const texmath::Formula f = texmath::Formula::typeset(test::texOfFirstMath(html), 19, true);
      QVERIFY2(f.ok(), qPrintable(test::texOfFirstMath(html) + ": " + f.error()));
      column->addWidget(new HtmlDisplay(html, {}));
      // Works on a copy, since replace changes the string in place. It matches only a bare math
      // tag without attributes, which is how each entry of the sheet begins. The added style keeps
      // formulas in the line but at full height, so fractions and sums are not shrunk.
      web += QString(html).replace("<math>", "<math display=\"inline\" style=\"math-style:normal\">");
    }
    column->addStretch();
    page.resize(width, 800);
    page.show();
    page.resize(width, std::max(800, page.layout()->totalHeightForWidth(width)));
    QCoreApplication::processEvents();
    const QImage shot = page.grab().toImage();
    QVERIFY(hasInk(shot));
    const QString dir = qEnvironmentVariable("WF_TEST_BINARY_DIR", QDir::tempPath()) + "/html_screens";
    QDir().mkpath(dir);
    QVERIFY(shot.save(QString("%1/formula_sheet_%2.png").arg(dir).arg(width)));
    // The name has no width in it: each row writes the same content again, and Truncate drops what
    // was there.
    QFile page2(dir + "/formula_sheet.html");
    QVERIFY(page2.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page2.write((web + "</body></html>").toUtf8());
    qInfo().noquote() << "screenshot:" << dir;
  }

  // The formulas of real documents at three window sizes, each with the TeX it became, and the
  // same MathML as a web page to hold a browser's rendering beside them.
  void realWorldFormulas_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(400, 800);
    QTest::newRow("tablet") << QSize(700, 800);
    // The width 1280 also switches on the single pictures and the web page at the end of the test;
    // changing it here alone would stop them from being written.
    QTest::newRow("desktop") << QSize(1280, 720);
  }
  void realWorldFormulas() {
    QFETCH(QSize, size);
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString dir = wf::test::screenshotFolder();
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto* column = new QVBoxLayout(&page);
    QString web = "<!DOCTYPE html><html><body style=\"font-size:19px;margin:16px\">";
    // Pointers for the single pictures, in the order of the formulas. The page owns the widgets.
    std::vector<QWidget*> rows;
    int n = 0;
    for (const char* formula : kRealWorld) {
      const QString html = QString("<p>%1. %2</p>").arg(++n).arg(QString::fromUtf8(formula));
      const QString tex = test::texOfFirstMath(html);
      const texmath::Formula f = texmath::Formula::typeset(tex, 19, true);
      QVERIFY2(f.ok(), qPrintable(tex + ": " + f.error()));
      // Created only after the typesetting check, so an early return leaves no widget without an
      // owner.
      auto* row = new QWidget;
      auto* lines = new QVBoxLayout(row);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->addWidget(new HtmlDisplay(html, {}));
      auto* source = new QLabel(tex);
      // Without wrapping, a long TeX line would force the page wider than the 400 pixels of the
      // phone row.
      source->setWordWrap(true);
      source->setStyleSheet("color:#666; font-family:monospace; font-size:11px");
      lines->addWidget(source);
      column->addWidget(row);
      rows.push_back(row);
      // The TeX is escaped so that characters such as < and & appear as text instead of being read
      // as markup.
      web += QString(html).replace("<math>", "<math display=\"inline\" style=\"math-style:normal\">") +
             "<p style=\"color:#666;font:11px monospace\">" + tex.toHtmlEscaped() + "</p>";
    }
    column->addStretch();
    page.resize(size);
    page.show();
    page.resize(size.width(), std::max(size.height(), page.layout()->totalHeightForWidth(size.width())));
    QCoreApplication::processEvents();
    // Names the window size of the row, such as 400x800; the picture itself is taller when the
    // formulas need more room.
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    const QImage shot = page.grab().toImage();
    QVERIFY(hasInk(shot));
    QVERIFY(shot.save(QString("%1/real_world_formulas_%2.png").arg(dir, tag)));
    // Each formula alone, twice as large, for a close look.
    if (size.width() == 1280) {
      // Runs for the desktop row only, after the page is laid out, so each row widget already has
      // its final size. Pictures are numbered from 1 to match the number printed before the
      // formula. The enlargement stretches the grabbed pixels and does not draw the formula again,
      // so it shows the real pixels and adds no detail.
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const QImage one = rows[i]->grab().toImage();
        QVERIFY(one.scaled(one.size() * 2).save(QString("%1/real_world_formula_%2.png").arg(dir).arg(i + 1)));
      }
      QFile file(dir + "/real_world_formulas.html");
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write((web + "</body></html>").toUtf8());
    }
    qInfo().noquote() << "screenshots:" << dir;
  }
};

WF_REGISTER_TEST(HtmlScreenshotTests)
#include "html_screenshot_tests.moc"
