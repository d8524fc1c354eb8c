// The result overview and dialog: grade badge by the average, ring centre, legend, and the
// refusal to show an unscored exam; the grade colours; the completion greeting.
#include "result_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "dialogs/exam/show_result_dialog.h"
#include "dto/app_global_provider.h"
#include "fragments/exam/event_exam_completed_message.h"
#include "fragments/exam/exam_props.h"
#include "fragments/exam/exam_result_overview.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

#include <cmath>

using namespace wf;

using Subjects = QList<QPair<int, int>>;

namespace {

// Subjects SUB1, SUB2, ... scored by hand: (correct, questions) each; the exam's total as given.
std::shared_ptr<Exam> scoredExam(const Subjects& subjects, double scorePercent) {
  // The name comes from the list's size before the push, so the first pair becomes SUB1 and the
  // second SUB2, in the order given.
  QList<test::SubjectSpec> specs;
  for (const auto& [correct, count] : subjects)
    specs.push_back({QStringLiteral("SUB%1").arg(specs.size() + 1), std::nullopt, correct, count});
  // The score is passed on as given, not worked out from the counts, so a row can pair 8 of 20
  // with 40.95 to land just under a grade boundary.
  return test::scoredExam(specs, {.withSession = false, .scorePercent = scorePercent});
}

}  // namespace

// Qt Test runs the private slots in order and calls a slot ending in _data first, to fill the rows
// of the slot it is named after. The exams are scored by hand, so none has to be taken before its
// result is shown. The first slots check the overview alone, the next ones the dialog around it,
// and the last ones the static colour and greeting functions.
class ResultOverviewTest : public QObject {
  Q_OBJECT
 private slots:
  void overview_data() {
    QTest::addColumn<Subjects>("subjects");
    // A sum over the subjects, not an average: 67.5 for one subject, up to 500 for five. The ring
    // shows it above 100 times the number of subjects, while the badge goes by the average.
    QTest::addColumn<double>("scorePercent");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QStringList>("legend");
    using L = QList<QPair<int, int>>;
    // The fraction is dropped, not rounded: 67.5 shows as 67 in the ring and in the legend.
    QTest::newRow("27 of 40") << L{{27, 40}} << 67.5 << "Good"
                              << "67"
                              << "100" << QStringList{"SUB1  67"};
    // The row that tells sum from average: 110.85 over two subjects is about 55.4, which is Good,
    // while the sum itself would pass the 71 of Excellent. 13 of 30 is 43.3 and shows as 43.
    QTest::newRow("two subjects") << L{{27, 40}, {13, 30}} << 110.85 << "Good"
                                  << "110"
                                  << "200" << QStringList{"SUB1  67", "SUB2  43"};
    // Just under the boundary: rounding would turn 40.95 into 41 and Good, so both the grade and
    // the shown 40 depend on the fraction being kept out.
    QTest::newRow("40.95 is poor") << L{{8, 20}} << 40.95 << "Poor"
                                   << "40"
                                   << "100" << QStringList{"SUB1  40"};
    // The lower bound of Good belongs to Good.
    QTest::newRow("41 is good") << L{{41, 100}} << 41.0 << "Good"
                                << "41"
                                << "100" << QStringList{"SUB1  41"};
    // Likewise 71 itself is already Excellent.
    QTest::newRow("71 is excellent") << L{{71, 100}} << 71.0 << "Excellent"
                                     << "71"
                                     << "100" << QStringList{"SUB1  71"};
    // A subject with no correct answer still counts: it adds 100 to the ring's lower figure and
    // pulls the average down to 400 / 5 = 80, which stays Excellent.
    QTest::newRow("four all correct, one empty fifth")
        << L{{10, 10}, {10, 10}, {10, 10}, {10, 10}, {0, 10}} << 400.0 << "Excellent"
        << "400"
        << "500" << QStringList{"SUB1  100", "SUB2  100", "SUB3  100", "SUB4  100", "SUB5  0"};
  }
  void overview() {
    QFETCH(Subjects, subjects);
    QFETCH(double, scorePercent);
    QFETCH(QString, grade);
    auto exam = scoredExam(subjects, scorePercent);
    ExamResultOverview overview(exam);
    QCOMPARE(overview.badge()->text(), grade);
    // The badge must carry the colour of the same average that chose its text, looked up here by
    // its hex name in the style sheet.
    QVERIFY(overview.badge()->styleSheet().contains(
        ExamProps::performanceColour(ExamResultOverview::averagePercent(*exam)).name()));
    // QTEST compares with the current row's column of that name, so these three need no QFETCH.
    QTEST(overview.chart()->centreTop(), "top");
    QTEST(overview.chart()->centreBottom(), "bottom");
    QTEST(overview.legendTexts(), "legend");
    // A "Details" per subject, even one without a correct answer.
    QCOMPARE(overview.findChildren<QWidget*>(QStringLiteral("Details")).size(), subjects.size());
  }

  void detailsAndPrintUseTheirActions() {
    auto exam = scoredExam({{5, 10}, {6, 10}}, 110);
    ExamCoursePtr opened;
    int printed = 0;
    ExamResultOverview overview(
        exam, {.onDetails = [&](const ExamCoursePtr& c) { opened = c; }, .onPrintSummary = [&] { ++printed; }});
    // The second button has to hand over the exam's second course, which shows that each button
    // keeps its own subject.
    QTest::mouseClick(overview.findChildren<QWidget*>(QStringLiteral("Details")).at(1), Qt::LeftButton);
    QCOMPARE(opened, exam->exam_courses[1]);
    QTest::mouseClick(overview.findChild<QWidget*>(QStringLiteral("PrintSummary")), Qt::LeftButton);
    QCOMPARE(printed, 1);
  }

  // "Details" and "Print Summary" close the dialog before they open what they lead to, so no
  // dialog stays over that page; a click outside the dialog closes it too.
  void resultDialogGetsOutOfTheWay_data() {
    // Holds the object name of the button to click, or "outside" for a click on the barrier.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QSize>("window");
    QTest::newRow("Details, wide") << "Details" << QSize(1280, 720);
    QTest::newRow("Print Summary, wide") << "PrintSummary" << QSize(1280, 720);
    QTest::newRow("Print Summary, narrow") << "PrintSummary" << QSize(400, 800);
    QTest::newRow("outside, narrow") << "outside" << QSize(400, 800);
  }
  void resultDialogGetsOutOfTheWay() {
    QFETCH(QString, clicked);
    QFETCH(QSize, window);
    QWidget host;
    host.resize(window);
    host.show();
    // Starts as true so that the check below cannot pass unless the print action has run and found
    // no visible dialog.
    bool dialogShownAtPrint = true;
    int printed = 0;
    // The look at the top-level widgets has to happen inside the action: once the test has waited
    // for the closing, the dialog is gone whichever came first.
    ExamResultOverview::Actions actions{.onDetails = {}, .onPrintSummary = [&] {
                                          ++printed;
                                          dialogShownAtPrint = false;
                                          for (QWidget* w : QApplication::topLevelWidgets())
                                            if (qobject_cast<ShowResultDialog*>(w) && w->isVisible())
                                              dialogShownAtPrint = true;
                                        }};
    // The dialog is deleted during the test, and a QPointer turns null then, so the waits below
    // can ask about it without touching freed memory.
    QPointer<ShowResultDialog> dialog = ShowResultDialog::show(scoredExam({{5, 10}, {6, 10}}, 110), &host, actions);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), test::kWaitMs);
    // It fits the window it stands over.
    QVERIFY2(dialog->width() <= window.width() - 32, qPrintable(QString::number(dialog->width())));
    // Both sides leave at least 32 pixels of the window free: in the 400 by 800 window the dialog
    // may be at most 368 by 768.
    QVERIFY(dialog->height() <= window.height() - 32);
    QVERIFY(dialog->barrier() && dialog->barrier()->isVisible());
    if (clicked == QLatin1String("outside")) {
      // The point is near the barrier's top left corner, away from the dialog.
      QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, QPoint(4, 4));
    } else {
      // With two subjects there are two "Details" buttons, and the first one found is enough here.
      QTest::mouseClick(dialog->overview()->findChildren<QWidget*>(clicked).at(0), Qt::LeftButton);
    }
    // Hidden or already deleted both count as closed; the null test comes first because the second
    // half dereferences the pointer.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), test::kWaitMs);
    // The "Details" row passes an empty action, so for it the closing is what gets checked.
    if (clicked == QLatin1String("PrintSummary")) {
      QCOMPARE(printed, 1);
      QVERIFY2(!dialogShownAtPrint, "the print preview opened under the result dialog");
    }
    // Closing first hides the dialog; this waits for the deletion itself, which the check for the
    // veil relies on.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, test::kWaitMs);
    QVERIFY(!host.findChild<Veil*>());  // the veil over the window went with the dialog
  }

  // The dialog takes the height of what it shows, inside the window it opens over, and again
  // as that window changes: every subject and "Print Summary" in view without scrolling where
  // the window has the room, no band of blank under them; a window too short for it all keeps
  // the dialog inside it and scrolls.
  void resultDialogTakesItsContentsHeight_data() {
    QTest::addColumn<int>("subjects");
    QTest::addColumn<QList<QSize>>("windows");  // the first opens it, the others follow
    QTest::addColumn<bool>("scrolls");
    using Sizes = QList<QSize>;
    QTest::newRow("four subjects, wide") << 4 << Sizes{{1280, 720}} << false;
    QTest::newRow("two subjects, narrow") << 2 << Sizes{{400, 800}} << false;
    QTest::newRow("four subjects, narrow then wide") << 4 << Sizes{{400, 800}, {1280, 720}} << false;
    // At a height of 360 the dialog may take at most 328, too little for four subjects, so this
    // row expects scrolling.
    QTest::newRow("four subjects, wide then short") << 4 << Sizes{{1280, 720}, {1280, 360}} << true;
    // The reverse of the row above: a dialog that opened too short has to grow again and lose its
    // scroll range.
    QTest::newRow("four subjects, short then tall") << 4 << Sizes{{1280, 360}, {1280, 720}} << false;
  }
  void resultDialogTakesItsContentsHeight() {
    QFETCH(int, subjects);
    QFETCH(QList<QSize>, windows);
    QFETCH(bool, scrolls);
    QWidget host;
    host.resize(windows.first());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The list holds the same pair as many times as there are subjects, each worth 50 percent, so
    // four subjects give a total of 200.
    auto exam = scoredExam(Subjects(subjects, {5, 10}), 50.0 * subjects);
    QPointer<ShowResultDialog> dialog = ShowResultDialog::show(exam, &host, {.onDetails = {}, .onPrintSummary = [] {}});
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), test::kWaitMs);
    // Rows with a single window have nothing after the first, so the loop does not run and the
    // opening size is tested.
    for (const QSize window : windows.mid(1)) host.resize(window);
    // Lets the dialog react to the new window size before its own size is read.
    QCoreApplication::processEvents();
    const QSize window = windows.last();
    QVERIFY(dialog->width() <= window.width() - 32 && dialog->height() <= window.height() - 32);
    QScrollBar* bar = dialog->overview()->verticalScrollBar();
    // A maximum above zero means that part of the contents lies outside the view. It is polled
    // because the range can settle after the resize.
    QTRY_COMPARE_WITH_TIMEOUT(bar->maximum() > 0, scrolls, test::kWaitMs);
    // When the contents scroll, the button may lie below the visible part, so its distance to the
    // dialog's edge says nothing.
    if (scrolls) return;
    // "Print Summary", the last thing it shows, ends within a margin and a line of the bottom.
    auto* print = dialog->overview()->findChild<QWidget*>(QStringLiteral("PrintSummary"));
    // Takes the button's lower edge into the dialog's coordinates: in a dialog 600 high with that
    // edge at 560, 40 pixels remain below.
    const int below = dialog->height() - print->mapTo(dialog, QPoint(0, print->height())).y();
    // With a bottom margin of 16, for example, up to 40 pixels would pass.
    const int allowed = dialog->layout()->contentsMargins().bottom() + 24;
    // A negative distance would mean that the button ends beyond the dialog's lower edge.
    QVERIFY2(below >= 0 && below <= allowed, qPrintable(QString("%1 px under it").arg(below)));
  }

  void unscoredExamIsRefused() {
    auto exam = scoredExam({{1, 2}}, 50);
    // The fixture always scores the exam, so the result is taken away again to get an unscored
    // one.
    exam->examResult.reset();
    try {
      // The constructor itself has to throw; reaching the next line is the failure.
      ShowResultDialog dialog(exam);
      QFAIL("an unscored exam was shown");
    } catch (const std::logic_error& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Results must be calculated before display"));
    }
  }

  void performanceColour_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<QRgb>("colour");
    // The rows stand on both sides of the two boundaries, 41 and 71, and each boundary belongs to
    // the upper band.
    QTest::newRow("40.99") << 40.99 << QRgb(0xFFD32F2F);
    QTest::newRow("41") << 41.0 << QRgb(0xFFFF7043);
    QTest::newRow("70.99") << 70.99 << QRgb(0xFFFF7043);
    QTest::newRow("71") << 71.0 << QRgb(0xFF388E3C);
    // Comparisons with NaN are false, so it falls under neither lower band and gets the colour of
    // the highest.
    QTest::newRow("not a number") << std::nan("") << QRgb(0xFF388E3C);
  }
  void performanceColour() {
    QFETCH(double, percent);
    QFETCH(QRgb, colour);
    // Comparing the rgba value includes the alpha, so the colours must also be opaque.
    QCOMPARE(ExamProps::performanceColour(percent).rgba(), colour);
  }

  void subjectColours() {
    QCOMPARE(ExamProps::subjectColour(0).rgba(), QRgb(0xFF009688));
    QCOMPARE(ExamProps::subjectColour(3).rgba(), QRgb(0xFF673AB7));
    // Index 3 still has a colour of its own, while index 4 gets plain black.
    QCOMPARE(ExamProps::subjectColour(4), QColor(Qt::black));
  }

  void completionGreeting() {
    // The first greeting needs a provider without a user, so this is checked before anything else.
    QVERIFY(!AppGlobalProvider::instance().user());
    // Without a user the name is left empty and the space before it remains.
    QCOMPARE(EventExamCompletedMessage::greeting(), QStringLiteral("Congratulations "));
    AppGlobalProvider::instance().setUser(
        User(QStringLiteral("Ada Obi"), QStringLiteral("080"), QStringLiteral("ada")));
    // The greeting takes the first word of the full name "Ada Obi".
    QCOMPARE(EventExamCompletedMessage::greeting(), QStringLiteral("Congratulations Ada"));
  }
};

// The moc include after this has to stay: a class with Q_OBJECT in a .cpp file needs its generated
// code compiled in the same file.
WF_REGISTER_TEST(ResultOverviewTest)
#include "result_overview_test.moc"
