// The calculator driven key by key, its number text and its remainder.
#include "components/calculator/calculator.h"
#include "components/modal_bottom_sheet.h"
#include "focus_ring_check.h"
#include "settle.h"
#include "support/calculator/arithmetic_expression.h"
#include "support/calculator/calculator_state.h"
#include "support/calculator/number_text.h"
#include "test_registry.h"
#include "util/core/log.h"

#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <limits>

using namespace wf;

namespace {

// "7x8=" is the keys 7, x, 8, =; "AC" and "<" are single keys written in braces: "{AC}", "{<}".
QStringList keysOf(const QString& sequence) {
  QStringList keys;
  for (qsizetype i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == '{') {
      // Text in braces becomes one key, and `i` is set to the closing brace so that the loop's own
      // `++i` steps past it. In "12{<}3=" the brace opens at 2 and closes at 4, so `mid(3, 1)`
      // gives "<" and reading goes on at "3". An empty pair "{}" gives an empty string, which
      // stands for the blank key. The closing brace must be there, as `indexOf` returns -1 without
      // it.
      const qsizetype end = sequence.indexOf('}', i);
      keys << sequence.mid(i + 1, end - i - 1);
      i = end;
    } else {
      keys << QString(sequence[i]);
    }
  }
  return keys;
}

}  // namespace

// Works from the inside out: key sequences on a bare CalculatorState, then the number text and the
// remainder by themselves, then the widget and its sheet with real clicks. Qt Test pairs each
// `_data` slot with the slot of the same name and runs that once per row, so a new case is usually
// just a new row.
class TestCalculator : public QObject {
  Q_OBJECT

 private slots:
  void keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("logsError");
    QTest::newRow("product") << "7x8="
                             << "56" << false;
    QTest::newRow("real division") << "10/4="
                                   << "2.5" << false;
    // The first "=" leaves 2.5 as the expression, and the next keys are appended to it, giving
    // 2.5x2.
    QTest::newRow("goes on from the result") << "10/4=x2="
                                             << "5" << false;
    QTest::newRow("remainder") << "9%4="
                               << "1" << false;
    // The minus belongs to the 7 before the remainder is taken: -7 = -3 x 3 + 2 gives 2. Applied
    // last, it would give -(7%3) = -1.
    QTest::newRow("remainder of a negative is not negative") << "-7%3="
                                                             << "2" << false;
    // 7 = -2 x -3 + 1, so the sign of the divisor does not reach the result.
    QTest::newRow("remainder by a negative") << "7%-3="
                                             << "1" << false;
    // 3x4 is 12, 12%5 is 2, and 2+2 is 4. If % bound tighter than x, 4%5 would stay 4 and the sum
    // would be 14.
    QTest::newRow("remainder binds like product") << "2+3x4%5="
                                                  << "4" << false;
    // 10/4 is 2.5 and 2.5%2 is 0.5. Grouped from the right, 4%2 would be 0 and the division would
    // end in Infinity.
    QTest::newRow("left to right") << "10/4%2="
                                   << "0.5" << false;
    // The sum of these two doubles is not the double nearest 0.3, and the display shows the
    // difference instead of rounding it away.
    QTest::newRow("real sum") << "0.1+0.2="
                              << "0.30000000000000004" << false;
    // Only the ".0" of a whole result may be dropped; cutting all trailing zeros would leave "1".
    QTest::newRow("whole number keeps its zeros") << "100000="
                                                  << "100000" << false;
    QTest::newRow("large in fixed notation") << "100000x100000="
                                             << "10000000000" << false;
    // The product is 1e21, the first power of ten written with an exponent; the row above stays
    // well below it.
    QTest::newRow("very large in exponent form") << "1000000000x1000000000x1000="
                                                 << "1e+21" << false;
    // 1e-7 is written with an exponent, while 1e-6 in the next row is still written out in full.
    QTest::newRow("very small in exponent form") << "1/10000000="
                                                 << "1e-7" << false;
    QTest::newRow("small in fixed notation") << "1/1000000="
                                             << "0.000001" << false;
    // Dividing by zero yields a value to display and not a failed evaluation, so nothing is
    // logged.
    QTest::newRow("division by zero") << "1/0="
                                      << "Infinity" << false;
    QTest::newRow("negative division by zero") << "-1/0="
                                               << "-Infinity" << false;
    QTest::newRow("zero by zero") << "0/0="
                                  << "NaN" << false;
    QTest::newRow("remainder by zero") << "0%0="
                                       << "NaN" << false;
    QTest::newRow("signs nest") << "--5="
                                << "5" << false;
    QTest::newRow("minus a negative") << "5--3="
                                      << "8" << false;
    // The first minus subtracts and the other two are signs that cancel out: 5 - (-(-3)) = 2.
    QTest::newRow("three signs") << "5---3="
                                 << "2" << false;
    QTest::newRow("product of a negative") << "2x-3="
                                           << "-6" << false;
    QTest::newRow("leading point") << ".5+1="
                                   << "1.5" << false;
    // When evaluation fails, the text typed before "=" stays on the display, without the "="
    // itself, and the reason goes to the log.
    QTest::newRow("trailing operator stays") << "5+="
                                             << "5+" << true;
    QTest::newRow("two points stay") << "1.2.3="
                                     << "1.2.3" << true;
    QTest::newRow("leading x stays") << "x5="
                                     << "x5" << true;
    // The result "Infinity" is text like any other once a key follows it, but it does not read
    // back as a number, so the second "=" fails and leaves everything in place.
    QTest::newRow("infinity typed on stays") << "1/0=+1="
                                             << "Infinity+1" << true;
    QTest::newRow("trailing remainder stays") << "5%="
                                              << "5%" << true;
    // Evaluating an empty text is an error in ArithmeticExpression, as `onlyArithmeticEvaluates`
    // shows, yet "=" on an empty display must not log one.
    QTest::newRow("equals on empty does nothing") << "="
                                                  << "" << false;
    QTest::newRow("back on empty does nothing") << "{<}"
                                                << "" << false;
    // "12" loses its 2, and the 3 then joins the remaining 1.
    QTest::newRow("back drops the last key") << "12{<}3="
                                             << "13" << false;
    QTest::newRow("clear at any time") << "5+{AC}"
                                       << "" << false;
    QTest::newRow("clear a result") << "7x8={AC}4="
                                    << "4" << false;
    // The empty key arrives between 7 and x and must add nothing. With no "=" in the sequence, the
    // display keeps the expression unevaluated.
    QTest::newRow("blank key types nothing") << "7{}x8"
                                             << "7x8" << false;
  }
  void keySequences() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(bool, logsError);
    // The capture is set up before the state exists, so it covers every key press. Both objects
    // are new for each row, so neither text nor log lines carry over.
    LogCapture log;
    CalculatorState state;
    for (const QString& key : keysOf(keys)) state.onButtonClick(key);
    QCOMPARE(state.expression(), display);
    const bool logged = log.contains("Calculator Error: ");
    QCOMPARE(logged, logsError);
  }

  void errorLineNamesTheFault() {
    LogCapture log;
    CalculatorState state;
    for (const QString& key : keysOf("5+=")) state.onButtonClick(key);
    // One failed "=" writes exactly one line, and the size check below requires a reason after the
    // prefix.
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().front().startsWith("Calculator Error: "));
    QVERIFY(log.lines().front().size() > QString("Calculator Error: ").size());
  }

  // `NumberText::of` keeps ".0" on whole numbers in fixed notation, unlike the display. The rows
  // sit on both sides of the two limits: 1e20 is fixed and 1e21 is not, 1e-6 is fixed and 1.5e-7
  // is not.
  void numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 56.0 << "56.0";
    QTest::newRow("negative whole") << -3.0 << "-3.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Negative zero compares equal to zero as a number, so only the text can show that its sign is
    // kept.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("fraction") << 2.5 << "2.5";
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("largest fixed") << 1e20 << "100000000000000000000.0";
    QTest::newRow("exponent from 1e21") << 1e21 << "1e+21";
    QTest::newRow("exponent with digits") << 1.5e22 << "1.5e+22";
    QTest::newRow("smallest fixed") << 1e-6 << "0.000001";
    QTest::newRow("below it") << 1.5e-7 << "1.5e-7";
    QTest::newRow("digits after the point") << 123.456 << "123.456";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NaN";
  }
  void numberText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::of(value), text);
    // What the display shows reads back as the same number.
    if (std::isfinite(value)) QCOMPARE(NumberText::withoutPointZero(value).toDouble(), value);
  }

  // The result lies from 0 up to, but not including, the size of `b`, whatever the signs. For -7
  // and -3 that is 2, because -7 = 3 x -3 + 2.
  void remainderIsNeverNegative_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("positive") << 9.0 << 4.0 << 1.0;
    QTest::newRow("negative left") << -7.0 << 3.0 << 2.0;
    QTest::newRow("both negative") << -7.0 << -3.0 << 2.0;
    QTest::newRow("negative right") << 7.0 << -3.0 << 1.0;
    QTest::newRow("real operands") << 5.5 << 2.0 << 1.5;
    // A plain `fmod(-6, 3)` gives -0.0, which the sign check in the test must not find.
    QTest::newRow("exact multiple of a negative") << -6.0 << 3.0 << 0.0;
  }
  void remainderIsNeverNegative() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    const double r = ArithmeticExpression::remainder(a, b);
    QCOMPARE(r, expected);
    // `QCOMPARE` accepts -0.0 where 0.0 is expected, so the sign bit needs its own check; a
    // negative zero would otherwise go unnoticed here.
    QVERIFY(!std::signbit(r));
  }

  // Functions, named constants, powers and comparisons are outside what the calculator accepts,
  // even when well formed. Each row must give no value and a readable error.
  void onlyArithmeticEvaluates_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("function") << "sin(0)";
    QTest::newRow("constant") << "_pi";
    QTest::newRow("power") << "2^3";
    QTest::newRow("comparison") << "1<2";
    QTest::newRow("empty") << "";
  }
  void onlyArithmeticEvaluates() {
    QFETCH(QString, text);
    const auto result = ArithmeticExpression::evaluate(text);
    QVERIFY(!result.value.has_value());
    QVERIFY(!result.error.isEmpty());
  }

  // Without its parser module "=" leaves the typed expression as it was and the log says why;
  // once the module is back, the same keys evaluate.
  void missingParserModuleKeepsTheExpression() {
    // The path is set on the class and not on one calculator, so it affects every evaluation until
    // it is set again.
    ArithmeticExpression::setParserPath(QDir::temp().filePath("no_such_folder/arithmetic_parser.so"));
    const auto failed = ArithmeticExpression::evaluate("1+2");
    QVERIFY(!failed.value.has_value());
    QVERIFY2(failed.error.startsWith("the calculator's parser could not be loaded"), qPrintable(failed.error));
    CalculatorState state;
    for (const QString& key : keysOf("1+2=")) state.onButtonClick(key);
    QCOMPARE(state.expression(), QString("1+2"));

    // An empty path brings the normal module back, for the rest of this test and for those that
    // run later. Pressing "=" alone is then enough, since "1+2" is still in the state.
    ArithmeticExpression::setParserPath({});
    state.onButtonClick("=");
    QCOMPARE(state.expression(), QString("3"));
  }

  void viewKeysAndDisplay() {
    Calculator calculator;
    QStringList labels;
    for (const auto& row : Calculator::keyRows()) {
      QCOMPARE(int(row.size()), 4);
      for (const QString& label : row) labels << label;
    }
    // `%1` is filled with an empty string, so the blank key shows up as two spaces in a row. The
    // other "%" is the remainder key; no digit follows it directly, so `arg` leaves it as it is.
    QCOMPARE(labels.join(' '), QString("AC < %1 / 7 8 9 x 4 5 6 - 1 2 3 + % 0 . =").arg(QString()));
    for (const QString& key : keysOf("10/4=x2=")) QTest::mouseClick(calculator.key(key), Qt::LeftButton);
    QCOMPARE(calculator.display()->text(), QString("5"));
    QTest::mouseClick(calculator.key("AC"), Qt::LeftButton);
    QCOMPARE(calculator.display()->text(), QString());
    QCOMPARE(calculator.display()->alignment() & Qt::AlignRight, Qt::AlignRight);
  }

  void sheetTakesEightyPercentAndKeepsKeys() {
    QWidget window;
    window.resize(400, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalBottomSheet* sheet = Calculator::openSheet(&window);
    QVERIFY(sheet);
    QCOMPARE(ModalBottomSheet::current(), sheet);
    // 80% of the window's height: 640 of 800 here, and 576 of 720 after the resize below.
    QCOMPARE(sheet->panel()->height(), 640);
    // `QRect::bottom()` is the last row inside the rectangle, hence 799 for a window 800 high.
    QCOMPARE(sheet->panel()->geometry().bottom(), window.height() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->hasFocus(), wf::test::kWaitMs);
    auto* calculator = qobject_cast<Calculator*>(sheet->content());
    QVERIFY(calculator);
    // Every key is on screen at the mobile size.
    for (const auto& row : Calculator::keyRows())
      for (const QString& label : row) QVERIFY(calculator->key(label)->isVisible());
    // It fits without scrolling at the mobile size.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->panel()->findChild<QScrollArea*>()->verticalScrollBar()->isVisible(),
                             wf::test::kWaitMs);
    for (const QString& key : keysOf("0.1+0.2=")) QTest::mouseClick(calculator->key(key), Qt::LeftButton);
    QCOMPARE(calculator->display()->text(), QString("0.30000000000000004"));
    window.grab().save(QDir::tempPath() + "/wf_calculator_400x800.png");

    window.resize(1280, 720);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->height(), 576, wf::test::kWaitMs);
    // These keys are added to the result still on the display, without "=", so the second picture
    // shows an unfinished expression.
    for (const QString& key : keysOf("x-7%3")) QTest::mouseClick(calculator->key(key), Qt::LeftButton);
    window.grab().save(QDir::tempPath() + "/wf_calculator_1280x720.png");

    QSignalSpy closed(sheet, &ModalBottomSheet::closed);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The signal must have come by the time the key press returns, while the sheet may stop being
    // the current one a little later and is waited for.
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!ModalBottomSheet::current(), wf::test::kWaitMs);
  }

  // Opened, the sheet has the keys without a ring (nothing was tabbed to); when Tab brings the
  // focus back to it, its panel shows the ring.
  void sheetShowsTheKeyboardFocusWhenTabBringsItBack() {
    QWidget window;
    window.resize(400, 800);
    // Gives Tab a second place to go, so that focus can leave the sheet and come back.
    auto* field = new QLineEdit(&window);
    field->setGeometry(10, 10, 200, 30);
    window.show();
    window.activateWindow();
    // Keyboard focus is only given in an active window, so being exposed is not enough here,
    // unlike in the size test.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModalBottomSheet* sheet = Calculator::openSheet(&window);
    QVERIFY(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->hasFocus(), wf::test::kWaitMs);
    // The ring must already exist on the panel but stay unlit; the null check comes first because
    // `of` is used as a pointer.
    QVERIFY(FocusRing::of(sheet->panel()) && !FocusRing::of(sheet->panel())->isLit());
    const QString fault = test::focusRingFault(sheet->panel(), sheet);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    sheet->close();
  }

  void tapOnBackdropCloses() {
    QWidget window;
    window.resize(400, 800);
    window.show();
    ModalBottomSheet* sheet = Calculator::openSheet(&window);
    QSignalSpy closed(sheet, &ModalBottomSheet::closed);
    // With a panel 640 high in a window of 800, the panel starts at y = 160: 700 falls on it and
    // 50 above it.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 700));  // on the sheet: stays
    QCOMPARE(closed.count(), 0);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 50));  // above it: closes
    QCOMPARE(closed.count(), 1);
  }
};

WF_REGISTER_TEST(TestCalculator)
#include "test_calculator.moc"
