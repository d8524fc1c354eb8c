// The subject preview of a saved result: every question in the order of the stored answers,
// in review form; a subject that cannot be read says so and reads again on "Try again". The
// routes of these screens.
#include "content_fixture.h"
#include "exam_ui_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "components/status_switch.h"
#include "fragments/exam/event_exam_completed_message.h"
#include "fragments/exam/question_display.h"
#include "pages/exam/exam_course_preview_page.h"
#include "pages/exam/exam_page.h"
#include "pages/exam/exam_ui_routes.h"
#include "support/route/route_generator.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace wf;
using namespace wf::test;

class ExamCoursePreviewTest : public QObject {
  Q_OBJECT
 private slots:
  void showsEveryQuestionInReview() {
    auto exam = sampleExam();
    ExamCourse& maths = *exam->exam_courses[1];
    const Question& q0 = (*maths.questions)[0];
    maths.questionAttemptHandler.setAttempt(q0, q0.answer);
    exam->calculate();
    auto result = std::make_shared<ExamResult>(*exam->examResult);
    auto subject = std::make_shared<ExamCourseResult>(result->examCourseResults[1]);

    Host host({800, 900});
    ExamCoursePreviewPage page(result, subject, host.window.get());
    if (!page.fragment()) QCOMPARE(page.message(), QStringLiteral("Loading..."));
    QTRY_VERIFY_WITH_TIMEOUT(page.fragment(), kWaitMs);
    QCOMPARE(page.message(), QString());
    QCOMPARE(page.fragment()->cardCount(), 5);
    QCOMPARE(page.fragment()->findChild<QLabel*>(QStringLiteral("PreviewHeading"))->text(),
             QStringLiteral("MATHEMATICS 2021"));
    const auto numbers = page.fragment()->findChildren<QLabel*>(QStringLiteral("CardNumber"));
    QCOMPARE(numbers.first()->text(), QStringLiteral("Question 1 of 5"));
    QCOMPARE(page.fragment()->findChildren<QWidget*>(QStringLiteral("CorrectMark")).size(), 1);
    QCOMPARE(page.fragment()->findChildren<QWidget*>(QStringLiteral("WrongMark")).size(), 4);
    for (DisplayOption* option : page.fragment()->findChildren<DisplayOption*>()) {
      QVERIFY(!option->isTappable());
      QVERIFY(!option->hasRadio());
    }
  }

  // The rule under each question's options is a thin light line, measured from pixels: a frame
  // line under the card's style sheet drew a heavy black one across the page.
  void ruleUnderTheOptionsIsLight() {
    auto exam = sampleExam();
    exam->calculate();
    auto result = std::make_shared<ExamResult>(*exam->examResult);
    auto subject = std::make_shared<ExamCourseResult>(result->examCourseResults[1]);
    Host host({700, 800});
    ExamCoursePreviewPage page(result, subject, host.window.get());
    page.setGeometry(0, 0, 700, 800);
    page.QWidget::show();
    QTRY_VERIFY_WITH_TIMEOUT(page.fragment(), kWaitMs);
    QCoreApplication::processEvents();
    const auto rules = page.fragment()->findChildren<QWidget*>(QStringLiteral("CardRule"));
    QCOMPARE(rules.size(), 5);
    for (QFrame* frame : page.fragment()->findChildren<QFrame*>()) QVERIFY(frame->frameShape() != QFrame::HLine);
    QWidget* rule = rules.first();
    QCOMPARE(rule->height(), 1);
    const QImage shot = rule->grab().toImage();
    const QColor ink = shot.pixelColor(shot.width() / 2, 0);
    QVERIFY2(qGray(ink.rgb()) > 200, qPrintable(ink.name()));
  }

  // A subject that cannot be read shows why and "Try again", never a lasting "Loading..." or an
  // empty page; once the cause is gone, "Try again" shows the questions.
  void unreadableSubjectSaysSoAndReadsAgain_data() {
    QTest::addColumn<bool>("damagedFile");
    QTest::newRow("subject not in the library") << false;
    QTest::newRow("subjects file damaged") << true;
  }
  void unreadableSubjectSaysSoAndReadsAgain() {
    QFETCH(bool, damagedFile);
    auto exam = sampleExam();
    exam->calculate();
    auto result = std::make_shared<ExamResult>(*exam->examResult);
    auto subject = std::make_shared<ExamCourseResult>(result->examCourseResults[0]);
    std::optional<ContentFixture> library;
    if (damagedFile) {
      library.emplace();
      library->writePacked(QStringLiteral("main/questions/courses.json"), QByteArray("not a subjects file"));
      library->pack();
    } else {
      subject->course_id = 999;  // not in the bank
    }
    Host host({800, 900});
    ExamCoursePreviewPage page(result, subject, host.window.get());
    QTRY_VERIFY_WITH_TIMEOUT(page.status()->shown() == StatusSwitch::Shown::Failed, kWaitMs);
    QVERIFY(!page.fragment());
    QVERIFY2(page.message().startsWith(QStringLiteral("The questions of this subject could not be loaded.\nDetails: ")),
             qPrintable(page.message()));
    QVERIFY(page.message().contains(damagedFile ? QStringLiteral("courses.json") : QStringLiteral("No subject 999")));
    QAbstractButton* tryAgain = page.status()->tryAgainButton();
    QVERIFY(tryAgain);

    if (damagedFile) library.reset();  // the staged bank again
    else subject->course_id = 1;       // the page reads the subject result it was given
    tryAgain->click();
    QCOMPARE(page.message(), QStringLiteral("Loading..."));
    QTRY_VERIFY_WITH_TIMEOUT(page.fragment(), kWaitMs);
    QCOMPARE(page.status()->shown(), StatusSwitch::Shown::Content);
    QCOMPARE(page.fragment()->cardCount(), 5);
  }

  void routes() {
    registerExamUiRoutes();
    openPrefs();
    Host host({1280, 720});
    std::unique_ptr<QWidget> page(
        RouteGenerator::generateRoute({QStringLiteral("/exam-page"), std::any(sampleExam())}));
    QVERIFY(qobject_cast<ExamPage*>(page.get()));
    page.reset(RouteGenerator::generateRoute({QStringLiteral("/event-exam-completed-message-page"), {}}));
    QVERIFY(qobject_cast<EventExamCompletedMessage*>(page.get()));
    page.reset(RouteGenerator::generateRoute({QStringLiteral("/exam-page"), std::any(QStringLiteral("x"))}));
    QVERIFY(!qobject_cast<ExamPage*>(page.get()));
  }
};

WF_REGISTER_TEST(ExamCoursePreviewTest)
#include "exam_course_preview_test.moc"
