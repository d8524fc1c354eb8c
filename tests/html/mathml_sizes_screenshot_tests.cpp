// Pictures of real-document formulas at 14, 19 and 32 px, each with the TeX it became, and the
// same MathML as a web page at those sizes for a browser's own rendering beside them. Runs only
// when WF_SCREENSHOT_DIR names a folder; the pictures are for a person to look at.
#include "html_test_support.h"
#include "support/html/html_display.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace wf::html;

namespace {

// Draws groups of formulas into PNG files and writes the same MathML into web pages, so that a
// person can compare the two renderings. Each group is one data row of the tests; the formulas
// with pre-scripts come instead from the JSON files under the source folder. `sheetOf` typesets a
// whole group first to learn the picture's size and then paints it, while another test shows the
// groups in the real text view. Nothing judges the look: the tests fail when a formula does not
// typeset or a file cannot be written, not when a picture has changed.
struct Sheet {
  const char* name;
  std::vector<const char*> formulas;  // MathML content of a math element
};

// Built on the first call and kept, so references to a sheet stay valid. The names become data row
// names and parts of file names, so they must be unique and fit for both; two equal names would
// overwrite each other's picture.
const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> kSheets = {
      {"operator_spacing",
       {"<msub><mi>E</mi><mi>n</mi></msub><mo stretchy=\"false\">(</mo><mi>t</mi><mo stretchy=\"false\">)</mo>"
        "<mo rspace=\"0.8pt\">d</mo><mi>t</mi>",
        "<mo>\u222C</mo><mi>exp</mi><mo stretchy=\"false\">(</mo><mo>\u2212</mo><mi>s</mi><mi>t</mi>"
        "<mo stretchy=\"false\">)</mo><mo lspace=\"0.167em\" rspace=\"0em\">d</mo><mi>s</mi>"
        "<mo lspace=\"0.167em\" rspace=\"0em\">d</mo><mi>t</mi>",
        "<mn>4</mn><mo rspace=\"0.167em\">!</mo><msup><mn>2</mn><mn>5</mn></msup>",
        "<mfrac><mrow><mi>n</mi><mo>!</mo></mrow><mrow><mi>k</mi><mo rspace=\"0.167em\">!</mo><mo "
        "stretchy=\"false\">(</mo>"
        "<mi>n</mi><mo>\u2212</mo><mi>k</mi><mo stretchy=\"false\">)</mo><mo>!</mo></mrow></mfrac>",
        "<mi>x</mi><mo rspace=\"0.337em\">,</mo><mn>1</mn><mo>/</mo><mi>x</mi>",
        "<msub><mi>a</mi><mi>n</mi></msub><mo>,&#x2003;</mo><mi>n</mi><mo>\u2265</mo><mn>0</mn>",
        "<mi>a</mi><mo lspace=\"thickmathspace\" rspace=\"0em\">=</mo><mi>b</mi><mo>&#x2003;</mo><mi>c</mi>"}},
      {"accented_letters_with_scripts",
       {"<msub><mover><mi>q</mi><mo>\u02D9</mo></mover><mi>i</mi></msub><mo>+</mo><msub><mi>q</mi><mi>i</mi></msub>",
        "<msub><mover><mi>v</mi><mo>\u2192</mo></mover><mi>x</mi></msub><mo>+</mo><msub><mi>v</mi><mi>x</mi></msub>",
        "<msub><mover><mi>x</mi><mo>\u00AF</mo></mover><mi>n</mi></msub><mo>+</mo><msub><mi>x</mi><mi>n</mi></msub>",
        "<msup><mover><mi>p</mi><mo>^</mo></mover><mn>2</mn></msup><mo>+</mo><msup><mi>p</mi><mn>2</mn></msup>"}},
      {"over_and_under_identifiers",
       {"<mover><mi>Fe</mi><mrow><mo>+</mo><mn>3</mn></mrow></mover><mo>+</mo><msup><mi>Fe</mi><mrow><mn>3</mn><mo>+</"
        "mo></mrow></msup>",
        "<munder><mi>x</mi><mo>~</mo></munder><mo>,</mo><munder><mi>A</mi><mi>n</mi></munder><mo>,</mo>"
        "<munderover><mi>S</mi><mn>1</mn><mn>2</mn></munderover>",
        "<munder><mi>lim</mi><mrow><mi>n</mi><mo>\u2192</mo><mi>\u221E</mi></mrow></munder><msub><mi>a</mi><mi>n</mi></"
        "msub>"}},
      {"characters_no_font_has",
       {"<mi "
        "mathvariant=\"normal\">\u0394</mi><msup><mi>H</mi><mo>\u29B5</mo></msup><mo>=</mo><mo>\u2212</mo><mn>286</mn>",
        "<mi>a</mi><mo>&#xE000;</mo><mi>b</mi>",
        "<mi mathvariant=\"script\">r</mi><mo>+</mo><mi mathvariant=\"script\">R</mi>"}},
      {"column_alignments",
       {"<mi>f</mi><mo stretchy=\"false\">(</mo><mi>x</mi><mo stretchy=\"false\">)</mo><mo>=</mo><mrow><mo>{</mo>"
        "<mtable columnalign=\"left "
        "left\"><mtr><mtd><mn>1</mn></mtd><mtd><mtext>if&#xA0;</mtext><mi>x</mi><mo>&gt;</mo>"
        "<mn>0</mn></mtd></mtr><mtr><mtd><mo>\u2212</mo><mn>100</mn></mtd><mtd><mtext>otherwise</mtext></mtd></mtr>"
        "</mtable></mrow>",
        "<mtable columnalign=\"right "
        "left\"><mtr><mtd><mi>a</mi><mo>+</mo><mi>b</mi></mtd><mtd><mo>=</mo><mi>c</mi></mtd>"
        "</mtr><mtr><mtd><mi>x</mi></mtd><mtd><mo>=</mo><mi>y</mi><mo>+</mo><mi>z</mi></mtd></mtr></mtable>"}},
      {"norm_bars",
       {"<mi>e</mi><mo>=</mo><mo>\u2225</mo><mover><mi>\u03B8</mi><mo>^</mo></mover><mo>\u2212</mo><mi>\u03B8</mi>"
        "<msup><mo>\u2225</mo><mn>2</mn></msup>",
        "<mi>AB</mi><mo>\u2225</mo><mi>CD</mi>"}},
      {"once_dropped",
       {"<menclose><mn>1234</mn></menclose><mo>,</mo><menclose notation=\"radical\"><mi>x</mi></menclose><mo>,</mo>"
        "<menclose notation=\"actuarial\"><mi>n</mi></menclose><mo>,</mo><menclose "
        "notation=\"madruwb\"><mn>5</mn></menclose>"
        "<mo>,</mo><menclose notation=\"updiagonalarrow\"><mi>x</mi></menclose>",
        "<mi mathvariant=\"bold-script\">L</mi><mo>,</mo><mi mathvariant=\"bold-fraktur\">g</mi><mo>,</mo>"
        "<mi mathvariant=\"bold-sans-serif\">A</mi><mo>,</mo><mi mathvariant=\"sans-serif-italic\">x</mi>",
        "<mi>x</mi><mstyle scriptlevel=\"1\"><mi>x</mi></mstyle><mstyle scriptlevel=\"2\"><mi>x</mi></mstyle>"
        "<mstyle mathsize=\"big\"><mi>x</mi></mstyle><mstyle mathsize=\"200%\"><mi>x</mi></mstyle>",
        "<mtable><mlabeledtr><mtd><mtext>(1)</mtext></mtd><mtd><mi>a</mi><mo>=</mo><mi>b</mi></mtd></mlabeledtr></"
        "mtable>",
        "<ms>text</ms><mo>,</mo><mi>a</mi><mspace width=\"-0.2em\"/><mi>b</mi><mo>,</mo><mi>Ln\u0393</mi>"
        "<mo stretchy=\"false\">(</mo><mi>x</mi><mo stretchy=\"false\">)</mo>"}},
  };
  return kSheets;
}

// Shared by the pictures and the web pages, so both show the same sizes in the same order.
constexpr qreal kSizes[] = {14, 19, 32};

// Each formula at the three sizes side by side, the TeX it became under them; a null picture
// when one fails to typeset.
QImage sheetOf(const QStringList& mathml) {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(11);
  // `gap` equals the 28 px right margin of the spans in the web pages, which keeps the two layouts
  // alike.
  const int margin = 12, gap = 28, texLine = 16;
  // Keeps the typeset formulas from the measuring pass for the painting pass, so nothing is
  // typeset twice.
  struct Row {
    QString tex;
    std::vector<texmath::Formula> sizes;
  };
  std::vector<Row> rows;
  int width = 0, height = margin;
  for (const QString& formula : mathml) {
    Row row;
    row.tex = test::texOfFirstMath("<math>" + formula + "</math>");
    qreal w = margin, tall = 0;
    for (const qreal px : kSizes) {
      row.sizes.push_back(texmath::Formula::typeset(row.tex, px, true));
      const texmath::Formula& f = row.sizes.back();
      if (!f.ok()) {
        qWarning().noquote() << row.tex << ":" << f.error();
        // One failing formula gives up the whole sheet. The warning names its TeX, and the callers
        // turn the null picture into a test failure.
        return {};
      }
      // Adds up the row from the left margin. Formulas 40, 55 and 90 wide give 12 + 68 + 83 + 118
      // = 281, and the right margin below makes it 293.
      w += f.width() + gap;
      tall = std::max(tall, f.ascent() + f.descent());
    }
    // The TeX line can be wider than the formulas above it, so the picture takes the widest of
    // both over all rows.
    width = std::max({width, int(w) + margin, QFontMetrics(mono).horizontalAdvance(row.tex) + 2 * margin});
    // Must agree with the steps of `y` in the painting loop. A height of 40.3 adds 41 + 16 + 12 =
    // 69 here; there it is 43 for the formula and 26 for the TeX line, 69 again.
    height += int(std::ceil(tall)) + texLine + margin;
    rows.push_back(std::move(row));
  }
  // A new QImage holds undefined pixels, so it is filled before painting. An empty list of
  // formulas leaves the width at 0 and gives a null picture.
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  qreal y = margin;
  for (const Row& row : rows) {
    // The largest ascent sets one baseline for the row, so the sizes stand on a common line
    // instead of being aligned at the top.
    qreal ascent = 0, descent = 0;
    for (const texmath::Formula& f : row.sizes) {
      ascent = std::max(ascent, f.ascent());
      descent = std::max(descent, f.descent());
    }
    qreal x = margin;
    for (const texmath::Formula& f : row.sizes) {
      // The baseline is rounded to a whole pixel, so a fractional height in one row does not blur
      // the placing of the next.
      f.paint(&p, QPointF(x, std::round(y + ascent)), Qt::black);
      x += f.width() + gap;
    }
    y += std::ceil(ascent + descent) + 2;
    p.setFont(mono);
    p.setPen(QColor(0x66, 0x66, 0x66));
    // `drawText` takes the baseline, not the top, so the text is moved down by its pixel size of
    // 11.
    p.drawText(QPointF(margin, y + 11), row.tex);
    y += texLine + margin - 2;
  }
  return img;
}

// The content of each distinct math element with pre-scripts in the program's own content.
QStringList contentPreScripts() {
  QStringList found;
  // A `std::function` because the lambda calls itself by name. It descends through arrays and
  // object values; the keys of objects are not searched.
  std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& v) {
    if (v.isArray()) {
      for (const QJsonValue& each : v.toArray()) walk(each);
    } else if (v.isObject()) {
      for (const QJsonValue& each : v.toObject()) walk(each);
    } else if (v.isString() && v.toString().contains(QLatin1String("mprescripts"))) {
      // The lazy group stops at the first closing tag, so two formulas in one string give two
      // matches. Only the inner content is captured, because the users of the list put their own
      // math tags around it.
      static const QRegularExpression math(QStringLiteral("<math[^>]*>(.*?)</math>"),
                                           QRegularExpression::DotMatchesEverythingOption);
      // The string as a whole is known to hold pre-scripts, but some of its formulas may not, so
      // each match is tested again. Duplicates are dropped and the first place is kept.
      for (const QRegularExpressionMatch& m : math.globalMatch(v.toString()))
        if (m.captured(1).contains(QLatin1String("mprescripts")) && !found.contains(m.captured(1)))
          found << m.captured(1);
    }
  };
  QDirIterator files(qEnvironmentVariable("WF_SOURCE_DIR") + "/content", {"*.json"}, QDir::Files,
                     QDirIterator::Subdirectories);
  QStringList paths;
  while (files.hasNext()) paths << files.next();
  // A directory iterator promises no order. Sorting keeps the formulas in the same order in the
  // picture from one machine to the next.
  paths.sort();
  for (const QString& path : paths) {
    QFile f(path);
    // A file that cannot be opened is passed over. One that is not valid JSON gives an empty
    // object below and adds nothing.
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    walk(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
  }
  return found;
}

}  // namespace

class MathmlSizesScreenshotTests : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(test::loadMathFont()); }

  void formulasAtThreeSizes_data() {
    QTest::addColumn<int>("sheet");
    // The row carries the index and not the sheet, so `Sheet` need not be registered as a meta
    // type.
    for (std::size_t i = 0; i < sheets().size(); ++i) QTest::newRow(sheets()[i].name) << int(i);
  }
  void formulasAtThreeSizes() {
    QFETCH(int, sheet);
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString dir = wf::test::screenshotFolder();
    const Sheet& s = sheets()[std::size_t(sheet)];
    QStringList mathml;
    for (const char* formula : s.formulas) mathml << QString::fromUtf8(formula);
    const QImage img = sheetOf(mathml);
    QVERIFY(!img.isNull());
    const QString file = QString("%1/sizes_%2.png").arg(dir, QString::fromLatin1(s.name));
    QVERIFY(img.save(file));

    // The web page with every sheet, written once.
    if (sheet == 0) {
      // Covers all sheets and is written by the first data row alone. Running another row by
      // itself makes its picture but leaves the page as it was.
      QString web = "<!DOCTYPE html><html><body style=\"margin:16px\">";
      for (const Sheet& each : sheets()) {
        web += QString("<h3>%1</h3>").arg(QString::fromLatin1(each.name));
        for (const char* formula : each.formulas) {
          web += "<p>";
          // The math is set in display style but laid out inline, so large operators look as in
          // the pictures while the sizes stay side by side. The formula is filled in last, so
          // nothing within it is read as a place.
          for (const qreal px : kSizes)
            web += QString(
                       "<span style=\"font-size:%1px;margin-right:28px\"><math display=\"block\" "
                       "style=\"display:inline-math;math-style:normal\">%2</math></span>")
                       .arg(px)
                       .arg(QString::fromUtf8(formula));
          web += "</p>";
        }
      }
      QFile page(dir + "/sizes.html");
      QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
      page.write((web + "</body></html>").toUtf8());
    }
    qInfo().noquote() << "screenshot:" << file;
  }

  // The content's formulas with pre-scripts (nuclides, isotopes), each with its TeX, and the
  // same MathML as a web page for a browser's rendering beside them.
  void preScriptsOfTheContent() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString dir = wf::test::screenshotFolder();
    const QStringList formulas = contentPreScripts();
    // Also keeps an empty list away from `sheetOf`, which would have no width to draw on.
    QVERIFY2(!formulas.isEmpty(), "the content is read from WF_SOURCE_DIR");
    const QImage img = sheetOf(formulas);
    QVERIFY(!img.isNull());
    const QString file = dir + "/sizes_content_prescripts.png";
    QVERIFY(img.save(file));
    QString web = "<!DOCTYPE html><html><body style=\"margin:16px\">";
    for (const QString& formula : formulas) {
      web += "<p>";
      for (const qreal px : kSizes)
        web += QString("<span style=\"font-size:%1px;margin-right:28px\"><math>%2</math></span>").arg(px).arg(formula);
      web += "</p>";
    }
    QFile page(dir + "/sizes_content_prescripts.html");
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page.write((web + "</body></html>").toUtf8());
    qInfo().noquote() << "screenshot:" << file << "-" << formulas.size() << "formulas";
  }

  // The same formulas in the text view, inside a sentence, at a phone's width.
  void formulasInTheTextView_data() { formulasAtThreeSizes_data(); }
  // Sends each formula through the complete HTML widget, so line height, baseline and wrapping
  // within a sentence can be seen, which the bare pictures do not show.
  void formulasInTheTextView() {
    QFETCH(int, sheet);
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString dir = wf::test::screenshotFolder();
    const Sheet& s = sheets()[std::size_t(sheet)];
    QWidget page;
    // Gives the page a white ground of its own, so the picture does not take the background colour
    // of the desktop theme.
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto* column = new QVBoxLayout(&page);
    // Adding a view to the layout makes it a child of `page`, so the views are deleted with the
    // page at the end of the function.
    for (const char* formula : s.formulas)
      column->addWidget(
          new HtmlDisplay(QString("<p>So <math>%1</math> holds.</p>").arg(QString::fromUtf8(formula)), {}));
    // Takes up the spare height when the content is shorter than the page, so the sentences stay
    // together at the top.
    column->addStretch();
    page.resize(400, 300);
    page.show();
    // The height needed depends on how the text wraps at 400 px, so it is asked for once the width
    // is set and the page shown. Content of 520 gives 520, while content of 180 keeps the minimum
    // of 300.
    page.resize(400, std::max(300, page.layout()->totalHeightForWidth(400)));
    // Lets the pending resize and layout events run, so that the picture is taken of the final
    // arrangement.
    QCoreApplication::processEvents();
    const QString file = QString("%1/view_%2.png").arg(dir, QString::fromLatin1(s.name));
    QVERIFY(page.grab().toImage().save(file));
    qInfo().noquote() << "screenshot:" << file;
  }
};

WF_REGISTER_TEST(MathmlSizesScreenshotTests)
#include "mathml_sizes_screenshot_tests.moc"
