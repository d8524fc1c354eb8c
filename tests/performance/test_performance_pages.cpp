// The performance and retake pages driven offscreen inside a navigator, at a narrow and a wide
// window. Set WF_SCREENSHOT_DIR to a folder to keep a picture of each page.
#include "components/outlined_dropdown_button.h"
#include "database/question_attempt_db.h"
#include "dialogs/message_dialog.h"
#include "pages/performance/performance_gauges.h"
#include "pages/performance/performance_pages.h"
#include "pages/performance/performance_routes.h"
#include "pages/retake/prepare_retake_exam_page.h"
#include "screenshots.h"
#include "settle.h"
#include "support/file_reader/content_files.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "components/readable_colour.h"
#include "components/brand_buttons.h"
#include "components/status_blocks.h"
#include "components/status_switch.h"
#include "components/text_pairs.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"
#include "answer_rows.h"
#include "broken_database.h"
#include "focus_ring_check.h"
#include "test_registry.h"

#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace wf;

namespace {

// The window one test runs in: the navigator is the metrics root, so pages pushed into it lay
// themselves out for the size given, and every message sent through Helpers lands in `messages`
// instead of on screen. Tests compare that list whole, which also proves that no other message was
// sent.
struct Screen {
  Navigator nav;
  QStringList messages;
  explicit Screen(QSize size) {
    WindowMetrics::setRoot(&nav);
    nav.resize(size);
    nav.show();
    Helpers::setMessageSink([this](QObject*, const QString& text, Helpers::MessageStyle) { messages << text; });
  }
  // The sink set in the constructor holds `this`; replacing it with an empty one keeps a later
  // message from reaching a Screen that is gone.
  ~Screen() { Helpers::setMessageSink({}); }
  // Does nothing unless a picture folder is set, so an ordinary run pays nothing for it. Pending
  // layout and paint events are run first, or the picture could show a half-built page. The width
  // ends the name, as in "retake_400" and "retake_1280", so that one test's narrow picture does
  // not overwrite the wide one of another.
  void shot(const QString& name) {
    if (test::screenshotFolder().isEmpty()) return;
    QApplication::processEvents();
    test::keepShot(&nav, name + "_" + QString::number(nav.width()));
  }
};

// A page may hold several labels of the same name, for instance one per layout, so the first one
// that is not hidden within the page is taken. Visibility is judged relative to the page, whatever
// the state of the window around it. Returns null when there is none, which lets callers use it as
// the condition of a wait.
QLabel* labelNamed(QWidget* page, const QString& name) {
  for (QLabel* l : page->findChildren<QLabel*>(name))
    if (l->isVisibleTo(page)) return l;
  return nullptr;
}

// Looks through the top-level windows first, then through every widget, so a dialog is found
// whether it is a window of its own or sits inside another widget. Null means that no dialog is
// showing; callers wait on that too, to know that one has closed.
ConfirmDialog* openDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible()) return d;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Builds the argument that the detail route is pushed with. The course and topic ids matter only
// to the retake tests, where they must equal the ids the answers were stored under; the figures in
// `p` are handed over as they are and need not agree with the database.
std::shared_ptr<CourseTopicPerformance> topicArg(int course, int topic, UserPerformance p) {
  Course c;
  c.id = course;
  c.course_code = "Physics";
  Topic t;
  t.id = topic;
  t.title = "Motion";
  return std::make_shared<CourseTopicPerformance>(CourseTopicPerformance{c, t, p});
}

}  // namespace

class PerformancePagesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the first test. The pushNamed calls below depend on it, since
  // they find their pages by route name.
  void initTestCase() { registerPerformanceRoutes(); }

  // The expected figures are cut, not rounded: 2 right of 30 questions is 6.67 and reads 6%, and 1
  // wrong of 3 attempts reads 33%. With 8 attempts on 5 questions, 6 right reads 75%, which is 6
  // of the 8 attempts, as 6 of 5 would pass 100%; the questions not attempted read 0 rather than 5
  // - 8 = -3.
  void detailShowsTruncatedFiguresAndNoNegativeCount_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("notAttempted");
    QTest::newRow("narrow, quarter passed") << QSize(400, 800) << 5 << 5 << 20 << "25% \nPassed"
                                            << "0% \nFailed"
                                            << "15";
    QTest::newRow("wide, quarter passed") << QSize(1280, 720) << 5 << 5 << 20 << "25% \nPassed"
                                          << "0% \nFailed"
                                          << "15";
    QTest::newRow("narrow, more answers than questions") << QSize(400, 800) << 8 << 6 << 5 << "75% \nPassed"
                                                         << "25% \nFailed"
                                                         << "0";
    QTest::newRow("wide, a third failed") << QSize(1280, 720) << 3 << 2 << 30 << "6% \nPassed"
                                          << "33% \nFailed"
                                          << "27";
  }
  void detailShowsTruncatedFiguresAndNoNegativeCount() {
    QFETCH(QSize, size);
    QFETCH(int, attempts);
    QFETCH(int, correct);
    QFETCH(int, questions);
    Screen screen(size);
    screen.nav.pushNamed("topic-performance-detail-page",
                         topicArg(1, 1, UserPerformance(attempts, correct, questions)));
    QWidget* page = screen.nav.currentPage();
    QCOMPARE(page->objectName(), QString("TopicPerformanceDetailPage"));
    // The label is looked up afresh on each try, because it need not be there yet when the push
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(labelNamed(page, "PassedText"), test::kWaitMs);
    QTEST(labelNamed(page, "PassedText")->text(), "passed");
    QTEST(labelNamed(page, "Overview Questions Not Attempted")->text(), "notAttempted");
    // Two kinds of gauge go by the name "FailedText", and which one shows depends on the layout.
    // The ring carries its figure as text, compared with the row's column; for the other kind the
    // filled part is compared instead.
    if (auto* ring = page->findChild<RingGauge*>("FailedText"); ring && ring->isVisibleTo(page)) {
      QTEST(ring->text(), "failed");
    } else {
      auto* gauge = page->findChild<FailedCircleGauge*>("FailedText");
      QVERIFY(gauge);
      // The percentage is cut to a whole number before it is divided, so 1 wrong of 3 attempts
      // must fill 0.33 and not 0.3333.
      QCOMPARE(gauge->filledFraction(),
               int(UserPerformance(attempts, correct, questions).failedAttemptPercent()) / 100.0);
    }
    screen.shot(QString("detail_%1_%2_%3").arg(attempts).arg(correct).arg(questions));
  }

  void backToStudyClosesTheDetailAtBothWidths_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void backToStudyClosesTheDetailAtBothWidths() {
    QFETCH(QSize, size);
    Screen screen(size);
    // A blank page goes underneath, so that closing the detail page has something to return to:
    // the depth goes from 2 to 1.
    screen.nav.push(new QWidget);
    screen.nav.pushNamed("topic-performance-detail-page", topicArg(1, 1, UserPerformance(1, 1, 4)));
    QCOMPARE(screen.nav.depth(), 2);
    QWidget* page = screen.nav.currentPage();
    BrandOutlinedButton* back = nullptr;
    // Searches again on each try and keeps the find in `back`. Buttons of this name that are
    // hidden in the page are passed over, since the click should go to the one a user can see at
    // this width.
    QTRY_VERIFY_WITH_TIMEOUT((back = [&]() -> BrandOutlinedButton* {
                               for (auto* b : page->findChildren<BrandOutlinedButton*>("BackToStudy"))
                                 if (b->isVisibleTo(page)) return b;
                               return nullptr;
                             }()),
                             test::kWaitMs);
    back->click();
    // Checked straight after the click with no wait, so the page has to leave the navigator within
    // the click itself.
    QCOMPARE(screen.nav.depth(), 1);
  }

  void retakeWithoutFailuresSaysSoAndStays() {
    Screen screen(QSize(400, 800));
    // Stored before the page is asked for a retake, under the same course 9101 and topic 3 that
    // the page is given. With no wrong answer among them the retake has nothing to offer.
    WF_FINISH(QuestionAttemptDb().create(test::answerRow(9101, 3, 1, true)));  // right answers only
    screen.nav.push(new QWidget);
    screen.nav.pushNamed("topic-performance-detail-page", topicArg(9101, 3, UserPerformance(1, 1, 4)));
    auto* page = qobject_cast<TopicPerformanceDetailPage*>(screen.nav.currentPage());
    QVERIFY(page && page->retakeButton());
    page->retakeButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(screen.messages, QStringList{"There are no failed questions to retake"}, test::kWaitMs);
    // The message alone is not enough: the detail page must still be on top and its button out of
    // the loading state, so that it can be pressed again.
    QCOMPARE(screen.nav.currentPage(), page);
    QVERIFY(!page->retakeButton()->isLoading());
  }

  void retakeOpensTheRetakePageWithTheFailures() {
    Screen screen(QSize(1280, 720));
    // Each wrong answer is to a question of its own, 5000 to 5022, so the total is 23 whether
    // answers or questions are counted. The right answer stored next must stay out of it, or the
    // last choice offered would be 24.
    for (int q = 0; q < 23; ++q) WF_FINISH(QuestionAttemptDb().create(test::answerRow(9102, 5, 5000 + q, false)));
    WF_FINISH(QuestionAttemptDb().create(test::answerRow(9102, 5, 6000, true)));
    screen.nav.pushNamed("topic-performance-detail-page", topicArg(9102, 5, UserPerformance(24, 1, 30)));
    qobject_cast<TopicPerformanceDetailPage*>(screen.nav.currentPage())->retakeButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(screen.nav.currentPage()->objectName(), QString("PrepareRetakeExamPage"), test::kWaitMs);
    auto* retake = qobject_cast<PrepareRetakeExamPage*>(screen.nav.currentPage());
    QComboBox* combo = retake->questionsChoice()->comboBox();
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    // The choices go up in tens and end with the full number of failures, 23, which is also the
    // one selected at the start.
    QCOMPARE(offered, (QStringList{"10", "20", "23"}));
    QCOMPARE(combo->currentText(), QString("23"));
    QCOMPARE(retake->selectedNumOfQuestions(), 23);
    // Setting the index from code changes the combo box but does not send `activated`, which Qt
    // keeps for a user's choice. The signal is therefore sent by hand, after the index, so that
    // the page reads the new entry.
    combo->setCurrentIndex(0);
    emit combo->activated(0);  // what a pick from the list sends
    QCOMPARE(retake->selectedNumOfQuestions(), 10);
    screen.shot("retake");
  }

  void retakeOfVanishedQuestionsStartsNoExam() {
    Screen screen(QSize(400, 800));
    const Course course = ContentFiles("main").listCourses().front();
    // An answer that points to a question id the bank is expected not to hold, as happens when
    // content changes after an exam was taken.
    std::vector<QuestionAttempt> failed{test::answerRow(course.id, 1, 987654321, false)};
    auto* page = new PrepareRetakeExamPage(RetakeExamDto::make(course, failed, Topic()));
    screen.nav.push(page);
    screen.shot("retake");
    // The spy has to be in place before the click, or a failure reported early would go uncounted.
    QSignalSpy failedSpy(page, &PrepareRetakeExamPage::startFailed);
    page->startButton()->click();
    // Finding the questions may take a few turns of the event loop, hence the wait. Afterwards
    // there must be exactly one message, the same page on top and a button that can be pressed
    // again.
    QTRY_COMPARE_WITH_TIMEOUT(failedSpy.count(), 1, test::kWaitMs);
    QCOMPARE(screen.messages.size(), 1);
    QVERIFY(screen.messages.front().contains("question bank"));
    QCOMPARE(screen.nav.currentPage(), page);
    QVERIFY(!page->startButton()->isLoading());
  }

  void retakeWithAZeroClockStartsNoExam() {
    Screen screen(QSize(400, 800));
    const Course course = ContentFiles("main").listCourses().front();
    auto dto = RetakeExamDto::make(course, {test::answerRow(course.id, 1, 1, false)}, Topic());
    // Set before the page is built, so the page starts out with a clock of zero.
    dto->controller->duration = 0;
    auto* page = new PrepareRetakeExamPage(dto);
    screen.nav.push(page);
    page->startButton()->click();
    // No wait here, unlike the test of vanished questions: a zero duration has to be refused
    // within the click, before any reading of questions is left running.
    QCOMPARE(screen.messages.size(), 1);
    QVERIFY(!page->startButton()->isLoading());
    QCOMPARE(screen.nav.currentPage(), page);
  }

  void retakeStartsAnExamOfTheFoundQuestions() {
    std::shared_ptr<Exam> started;
    RouteGenerator::setPage<std::shared_ptr<Exam>>("/exam-page", [&started](const std::shared_ptr<Exam>& exam) {
      started = exam;
      return new QWidget;
    });
    Screen screen(QSize(1280, 720));
    ContentFiles files("main");
    const Course course = files.listCourses().front();
    const auto questions = files.listQuestions(files.listCourseSessions(course.id).front().id);
    // The indexes 2, 0 and 1 used below need at least three questions in the first session.
    QVERIFY(questions.size() >= 3);
    std::vector<QuestionAttempt> failed;
    // The failures are given in another order than the bank lists them, so finding the questions
    // cannot lean on the two orders agreeing.
    for (int i : {2, 0, 1}) failed.push_back(test::answerRow(course.id, 1, questions[i].id, false));
    auto dto = RetakeExamDto::make(course, failed, Topic());
    dto->controller->mode = "study";
    auto* page = new PrepareRetakeExamPage(dto);
    screen.nav.push(page);
    page->startButton()->click();
    // The questions are read for the number chosen at "Start": no other meanwhile.
    QVERIFY(!page->questionsChoice()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(started != nullptr, test::kWaitMs);
    QVERIFY(page->questionsChoice()->isEnabled());
    QCOMPARE(started->mode, QString("study"));
    QCOMPARE(started->exam_courses.size(), std::size_t(1));
    // Nothing was picked from the list, so all three failures go into the exam. It carries one
    // course and no session, since the questions come from past answers and not from a sitting of
    // the paper.
    QCOMPARE(started->exam_courses.front()->num_of_questions, 3);
    QVERIFY(!started->exam_courses.front()->course_session.has_value());
    // The retake page stays below, ready for another start.
    QCOMPARE(screen.nav.depth(), 2);
    QVERIFY(!page->startButton()->isLoading());
  }

  void subjectAndTopicPagesLoad_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("middle") << QSize(700, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void subjectAndTopicPagesLoad() {
    QFETCH(QSize, size);
    Screen screen(size);
    screen.nav.pushNamed("course-performance-page");
    auto* subjects = qobject_cast<CoursePerformancePage*>(screen.nav.currentPage());
    QVERIFY(subjects);
    QTRY_VERIFY_WITH_TIMEOUT(subjects->isLoaded(), test::kWaitMs);
    QCOMPARE(subjects->items().front().title, std::optional<QString>("My Subjects"));
    // The list holds two items besides the subjects, one of them the "My Subjects" title at its
    // front. With 10 subjects it would have 12 items.
    QCOMPARE(subjects->items().size(), ContentFiles("main").listCourses().size() + 2);
    screen.shot("subjects");

    // The topics page is pushed on top of the subjects page in the same navigator, with the course
    // as its argument.
    auto course = std::make_shared<Course>(ContentFiles("main").listCourses().front());
    screen.nav.pushNamed("topic-performance-page", course);
    auto* topics = qobject_cast<TopicPerformancePage*>(screen.nav.currentPage());
    QVERIFY(topics);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), test::kWaitMs);
    QCOMPARE(topics->data().topics.size(), ContentFiles("main").getTopics(course->id).size());
    screen.shot("topics");
  }

  // The score ring draws an arc for every score above 0, however small, from the top clockwise,
  // and none at 0.
  void scoreRingDrawsItsArc_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stroke");
    QTest::newRow("0 %") << 0.0 << 45 << 5;
    QTest::newRow("1 %") << 0.01 << 45 << 5;
    QTest::newRow("5 %") << 0.05 << 45 << 5;
    QTest::newRow("50 %") << 0.5 << 45 << 5;
    QTest::newRow("100 %") << 1.0 << 45 << 5;
    QTest::newRow("5 %, large") << 0.05 << 120 << 20;
  }
  // Renders the ring straight into an image, without showing it in a window, and counts the pixels
  // of the arc: all of them for its length, and those near the top on each side for its direction.
  void scoreRingDrawsItsArc() {
    QFETCH(double, fraction);
    QFETCH(int, size);
    QFETCH(int, stroke);
    // Pure red against light grey and white, so that the arc's pixels can be told from everything
    // else by their green and blue alone.
    const QColor progress(0xFF, 0x00, 0x00), track(0xE0, 0xE0, 0xE0);
    RingGauge ring(fraction, size, stroke, progress, track, QString(), 11);
    QImage image(ring.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    ring.render(&image);
    int arc = 0, rightOfTop = 0, leftOfTop = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Keeps only pixels that are mostly arc. The grey track fails on green (224 is above 90),
        // and so does an edge pixel that is half arc and half track, with green near 112.
        if (c.red() < 200 || c.green() > 90 || c.blue() > 90) continue;
        ++arc;
        // Left of the top, beyond the round end of the arc's start.
        if (y < image.height() / 4 && x >= image.width() / 2) ++rightOfTop;
        // The round end reaches a little back past the top, so a strip one stroke wide is left
        // out: at size 45 and stroke 5, only columns below 22 - 5 = 17 count as left.
        if (y < image.height() / 4 && x < image.width() / 2 - stroke) ++leftOfTop;
      }
    // Zero ends here: the direction check further down asks for more pixels on the right than on
    // the left and would fail on an empty ring.
    if (fraction == 0) {
      QCOMPARE(arc, 0);
      return;
    }
    // At least the length of the arc times its stroke, less the edges' blending.
    const double length = fraction * 3.14159 * (size - stroke);
    // Half of the plain area is asked for, since blended edges are not counted. For 5 % at size 45
    // and stroke 5 the arc is 0.05 x 3.14159 x 40 = 6.28 long, its area 31.4, and at least 15
    // pixels must show.
    QVERIFY2(arc >= int(0.5 * length * stroke), qPrintable(QString("%1 arc pixels").arg(arc)));
    // Below a quarter the arc lies wholly to the right of the top, so a ring drawn the other way
    // round fails. Larger arcs leave the top right quarter, and at 100 % both sides are filled.
    if (fraction < 0.25) QVERIFY2(rightOfTop > 2 * leftOfTop, "clockwise from the top");
  }

  // A subject's score ring at 5 %: its arc stands out from its track (3:1) and shows as an
  // arc, not a speck.
  void scoreRingAtFivePercentReads() {
    const auto courses = ContentFiles("main").listCourses();
    // Answers left for this subject would change its score, so they go first. The two right ones
    // stored next must come out at exactly 5 % of what the bank holds for the subject; if that
    // content changes, their number has to follow.
    WF_FINISH(QuestionAttemptDb().deleteByCourse(courses[0].id));
    for (int q = 0; q < 2; ++q)
      WF_FINISH(QuestionAttemptDb().create(test::answerRow(courses[0].id, 1, 9000 + q, true)));
    Screen screen(QSize(400, 800));
    screen.nav.pushNamed("course-performance-page");
    auto* subjects = qobject_cast<CoursePerformancePage*>(screen.nav.currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(subjects->isLoaded(), test::kWaitMs);
    // The list builds its rows over a few turns.
    RingGauge* ring = nullptr;
    // Called on each try of the wait, because rows and their rings appear bit by bit. The text
    // tells this subject's ring from those of the others.
    const auto ringAt5 = [&] {
      for (auto* r : subjects->findChildren<RingGauge*>("ScoreRing"))
        if (r->text() == "5%") ring = r;
      return ring != nullptr;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(ringAt5(), "no ring at 5 %", test::kWaitMs);
    screen.shot("subjects_at_5");
    const double contrast = ReadableColour::contrast(ring->progressColour(), ring->trackColour());
    QVERIFY2(contrast >= 3.0, qPrintable(QString("arc on track %1:1").arg(contrast, 0, 'f', 2)));
    QImage image(ring->size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from the track's colour means that no white shows through, so the only pixels near
    // the arc's colour are those of the arc.
    image.fill(ring->trackColour());
    ring->render(&image);
    const QColor arc = ring->progressColour();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Adds up the differences in red, green and blue. Under 40 leaves room for slight blending
        // but not for pixels that are largely track.
        if (qAbs(c.red() - arc.red()) + qAbs(c.green() - arc.green()) + qAbs(c.blue() - arc.blue()) < 40) ++inked;
      }
    QVERIFY2(inked >= 30, qPrintable(QString("%1 pixels of the arc").arg(inked)));  // 18 degrees, 5 thick
    WF_FINISH(QuestionAttemptDb().deleteByCourse(courses[0].id));
  }

  // Every edition's accents hold a shade that stands out from the ring's accent 50 track.
  void everyEditionHasAScoreRingShade_data() {
    QTest::addColumn<QString>("edition");
    // One row per edition id; a new edition is covered only once its id is added here.
    for (const char* edition : {"wrenfield", "brindlemoor", "tamsford", "dunmeer", "orrinvale"})
      QTest::newRow(edition) << QString::fromLatin1(edition);
  }
  void everyEditionHasAScoreRingShade() {
    QFETCH(QString, edition);
    const auto e = PartnerParams::create(edition);
    // Picks the arc's shade from the edition's accents against its accent 50. The contrast is then
    // measured on the result, so an edition with no shade that reaches 3:1 fails here even though
    // a colour was returned.
    const QColor arc = ReadableColour::onBackground(e->accent300(), e->accent50(), ReadableColour::accentShades(*e),
                                                    ReadableColour::kLargeText);
    QVERIFY(ReadableColour::contrast(arc, e->accent50()) >= 3.0);
  }

  // The topic page's "Clear History" on the app bar shows the ring when Tab reaches it, in a
  // shade that stands out from the bar it is on at each width.
  void clearHistoryShowsTheKeyboardFocus_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void clearHistoryShowsTheKeyboardFocus() {
    QFETCH(QSize, size);
    const Course course = ContentFiles("main").listCourses().back();
    Screen screen(size);
    screen.nav.push(new QWidget);
    screen.nav.pushNamed("topic-performance-page", std::make_shared<Course>(course));
    auto* page = qobject_cast<TopicPerformancePage*>(screen.nav.currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), test::kWaitMs);
    // Every row built now: rows built while Tab goes round would change its stops.
    for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
    // Qt gives keyboard focus only within the active window, so the Tab presses would lead nowhere
    // before this wait is over.
    screen.nav.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.nav));
    QWidget* clear = page->findChild<QToolButton*>("ClearSubjectHistory");
    QVERIFY(clear);
    // The helper answers with a description of what is wrong, and an empty string means that the
    // ring showed as it should. The text becomes the failure message.
    const QString fault = test::focusRingFault(clear);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The ring's shade is chosen for the colour it is told lies under it, so that must be the
    // bar's fill at this width: the narrow bar at 400, the wide one at 1280, with the change at
    // 600.
    QCOMPARE(FocusRing::of(clear)->style().under,
             size.width() < 600 ? pairs::kNarrowBar.fillColour() : pairs::kWideBar.fillColour());
  }

  // Goes through the question twice, first refusing and then agreeing. The count of stored answers
  // is read after each, since the dialog closing says nothing about what became of the data.
  void clearingASubjectAsksFirst() {
    const Course course = ContentFiles("main").listCourses().back();
    for (int q = 0; q < 3; ++q) WF_FINISH(QuestionAttemptDb().create(test::answerRow(course.id, 1, 7000 + q, false)));
    Screen screen(QSize(1280, 720));
    screen.nav.push(new QWidget);
    screen.nav.pushNamed("topic-performance-page", std::make_shared<Course>(course));
    auto* page = qobject_cast<TopicPerformancePage*>(screen.nav.currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), test::kWaitMs);

    page->deleteCoursePerformances();
    ConfirmDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog()), test::kWaitMs);
    QVERIFY(dialog->messageLabel()->text().endsWith(course.course_code));
    dialog->cancelButton()->click();
    // The first dialog has to be gone before the second is asked for, or openDialog would find the
    // old one again.
    QTRY_VERIFY_WITH_TIMEOUT(!openDialog(), test::kWaitMs);
    // Exactly 3, so this subject must have no answers from elsewhere when the test starts.
    QCOMPARE(QuestionAttemptDb().getAttemptsByCourse(course.id).result(), 3);

    page->findChild<QToolButton*>("ClearSubjectHistory")->click();
    QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog()), test::kWaitMs);
    dialog->okButton()->click();
    // The whole list is compared, so this also shows that cancelling sent no message. Once the
    // history is cleared the page closes, back to the blank one at depth 1.
    QTRY_COMPARE_WITH_TIMEOUT(screen.messages, QStringList{course.course_code + " performance history cleared"},
                              test::kWaitMs);
    QCOMPARE(QuestionAttemptDb().getAttemptsByCourse(course.id).result(), 0);
    QCOMPARE(screen.nav.depth(), 1);
  }

  // A database that cannot be opened: each page says why in place of its wait, and "Try again"
  // reads again once the database opens.
  void pagesSayWhyTheirReadFailed_data() {
    QTest::addColumn<bool>("topics");
    QTest::addColumn<QString>("what");
    QTest::newRow("every subject") << false << "Your subject performances could not be read: ";
    QTest::newRow("one subject's topics") << true << "Your topic performances could not be read: ";
  }
  void pagesSayWhyTheirReadFailed() {
    QFETCH(bool, topics);
    QFETCH(QString, what);
    // Held by pointer so that the fault can be ended midway through the test. It must exist before
    // the page is pushed, or the first read would succeed. The flag gives each row its own name,
    // ending in 0 or 1.
    auto broken = std::make_unique<test::BrokenRunDatabase>(QString("performance_unreadable_%1").arg(topics));
    Screen screen(QSize(400, 800));
    if (topics) {
      screen.nav.pushNamed("topic-performance-page",
                           std::make_shared<Course>(ContentFiles("main").listCourses().front()));
    } else {
      screen.nav.pushNamed("course-performance-page");
    }
    QWidget* page = screen.nav.currentPage();
    auto* status = page->findChild<StatusSwitch*>();
    QVERIFY(status);
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Failed, test::kWaitMs);
    QVERIFY(status->isVisible());
    QVERIFY2(status->failureText().startsWith(what), qPrintable(status->failureText()));
    // SQLite's own wording, which has to reach the user after the page's opening words, so that
    // the cause is shown and not just the failure.
    QVERIFY2(status->failureText().contains("unable to open database file"), qPrintable(status->failureText()));
    QVERIFY(status->tryAgainButton());
    QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<Loading*>(), test::kWaitMs);
    QVERIFY(screen.messages.isEmpty());  // said on the page, not again in a bar
    if (!test::screenshotFolder().isEmpty()) {
      // One failed page is resized through the three widths, with events run after each change so
      // that the new layout is in place for the picture.
      for (QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
        screen.nav.resize(size);
        QApplication::processEvents();
        test::keepShot(&screen.nav,
                       QString("performance_%1_unreadable_").arg(topics ? "topics" : "subjects") + test::sizeTag(size));
      }
    }
    // The database can be opened again from here on, and only then is the button pressed. The same
    // page and the same status widget must recover, with no new push.
    broken.reset();
    status->tryAgainButton()->click();
    // The page is one of two classes that each have their own isLoaded, so the cast that succeeds
    // decides which one is asked.
    auto loaded = [page] {
      if (auto* subjects = qobject_cast<CoursePerformancePage*>(page)) return subjects->isLoaded();
      return qobject_cast<TopicPerformancePage*>(page)->isLoaded();
    };
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), test::kWaitMs);
    QCOMPARE(status->shown(), StatusSwitch::Shown::Content);
    QVERIFY(status->failureText().isEmpty());
    QVERIFY(screen.messages.isEmpty());
  }
};

WF_REGISTER_TEST(PerformancePagesTest)
#include "test_performance_pages.moc"
