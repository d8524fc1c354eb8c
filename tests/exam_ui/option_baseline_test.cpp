// An option's letter stands on the baseline of the option text's first line, whether the text
// is plain, has a raised script, or is only mathematics.
#include "exam_ui_fixture.h"
#include "test_registry.h"

#include "fragments/exam/question_display.h"
#include "support/html/html_display.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

// The lowest row holding dark ink between x0 and x1 (the baseline of glyphs without descenders).
int lowestInk(const QImage& image, int x0, int x1) {
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
      if (qGray(image.pixel(x, y)) < 110) return y;
  return -1;
}

}  // namespace

class OptionBaselineTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { openPrefs(); }

  void letterOnTheFirstBaseline_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inkBaseline");  // the first glyph's ink ends on the baseline
    QTest::newRow("plain text") << "Ibadan" << true;
    QTest::newRow("sup") << "x<sup>2</sup> + 1" << true;
    QTest::newRow("12 in maths") << "<math><mn>12</mn></math>" << true;
    QTest::newRow("a fraction") << "<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>" << false;
  }
  void letterOnTheFirstBaseline() {
    QFETCH(QString, text);
    QFETCH(bool, inkBaseline);
    auto exam = sampleExam();
    const ExamCourse& course = *exam->exam_courses[0];
    Question question = (*course.questions)[0];
    question.option_a = text;
    Host host(QSize(700, 800));
    DisplayOption option(
        QStringLiteral("A"), text, question, *exam, course, [](const Question&, const QString&) {}, host.window.get());
    option.setGeometry(0, 0, 600,
                       option.heightForWidth(600) > 0 ? option.heightForWidth(600) : option.sizeHint().height());
    option.show();
    QCoreApplication::processEvents();
    QVERIFY(option.textBaseline() > 0);
    QVERIFY2(std::abs(option.letterBaseline() - option.textBaseline()) <= 2,
             qPrintable(QString("letter %1, text %2").arg(option.letterBaseline()).arg(option.textBaseline())));
    if (!inkBaseline) return;
    // The same on screen: the ink of "A" and of the text's first glyph ends on one row.
    const QImage shot = option.grab().toImage();
    const QWidget* letter = option.findChild<QLabel*>();
    QVERIFY(letter);
    const int letterInk = lowestInk(shot, letter->x(), letter->x() + letter->width() / 2);
    const auto* html = option.findChild<html::HtmlDisplay*>();
    QVERIFY(html);
    const int textInk = lowestInk(shot, html->x(), html->x() + 8);  // the first glyph
    QVERIFY2(std::abs(letterInk - textInk) <= 2,
             qPrintable(QString("letter ink %1, text ink %2").arg(letterInk).arg(textInk)));
  }

  // The radio mark stands clear of the option's text: measured from pixels, a gap between the
  // mark's ring and the text's first ink ("○12" touched), and the marks of every letter in one
  // column.
  void radioMarkClearOfTheText_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("text");
    QTest::newRow("A, 12 in maths") << "A"
                                    << "<math><mn>12</mn></math>";
    QTest::newRow("D, plain text") << "D"
                                   << "Ibadan";
    QTest::newRow("B, a sup") << "B"
                              << "x<sup>2</sup>";
  }
  void radioMarkClearOfTheText() {
    QFETCH(QString, letter);
    QFETCH(QString, text);
    auto exam = sampleExam();
    const ExamCourse& course = *exam->exam_courses[0];
    const Question& question = (*course.questions)[0];
    Host host(QSize(700, 800));
    DisplayOption option(
        letter, text, question, *exam, course, [](const Question&, const QString&) {}, host.window.get());
    option.setGeometry(0, 0, 600, option.sizeHint().height());
    option.show();
    QCoreApplication::processEvents();
    const QImage shot = option.grab().toImage();
    const auto* html = option.findChild<html::HtmlDisplay*>();
    QVERIFY(html);
    // The ring: the rightmost column of its coloured ink before the text box.
    int ringRight = -1;
    for (int x = 0; x < html->x(); ++x)
      for (int y = 0; y < shot.height(); ++y) {
        const QColor c = shot.pixelColor(x, y);
        if (c.saturation() > 80 && c.value() > 60) ringRight = x;
      }
    QVERIFY2(ringRight > 0, "no radio mark drawn");
    int textLeft = -1;
    for (int x = html->x(); x < shot.width() && textLeft < 0; ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (qGray(shot.pixel(x, y)) < 110) {
          textLeft = x;
          break;
        }
    QVERIFY(textLeft > 0);
    QVERIFY2(textLeft - ringRight >= 6,
             qPrintable(QString("mark ends at %1, text starts at %2").arg(ringRight).arg(textLeft)));
    static int firstRing = -1;
    if (firstRing < 0) firstRing = ringRight;
    QCOMPARE(ringRight, firstRing);
  }
};

WF_REGISTER_TEST(OptionBaselineTest)
#include "option_baseline_test.moc"
