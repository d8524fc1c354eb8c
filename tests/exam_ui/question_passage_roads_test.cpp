// A comprehension question comes with its passage and instructions on every road that shows
// it again from a stored or received record, as on a fresh exam: resumed, reviewed from a
// saved result, retaken, in a challenge or tutor event whose sessions come from the web service
// without passages, previewed from a bookmark and practised by topic. The stored forms those
// roads read and write stay byte for byte what they were.
#include "exam_route_recorder.h"
#include "passage_roads_fixture.h"
#include "root_navigator.h"
#include "test_registry.h"

#include "fragments/exam/question_display.h"
#include "models/bookmarked_question.h"
#include "pages/bookmarks/preview_bookmarked_question.h"
#include "pages/bookmarks/preview_question_fragment.h"
#include "pages/events/select_event_course_page.h"
#include "pages/practice/prepare_topic_practice_page.h"
#include "pages/retake/prepare_retake_exam_page.h"
#include "util/core/log.h"

#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

constexpr int kComprehension = 151;  // English topic over questions 1-5 of sessions 101 and 102

// The plain texts of the HTML views shown under `root`.
QStringList shownTexts(QWidget* root) {
  QStringList out;
  if (!root) return out;
  for (auto* view : root->findChildren<html::HtmlDisplay*>())
    if (view->isVisibleTo(root)) out << view->plainText().simplified();
  return out;
}

// How the question view shows an HTML text, as plain text.
QString asShown(const Question& question, const QString& html) {
  std::unique_ptr<QWidget> view(displayQuestionHtml(question, html));
  auto* display = qobject_cast<html::HtmlDisplay*>(view.get());
  if (!display && view) display = view->findChild<html::HtmlDisplay*>();
  return display ? display->plainText().simplified() : QString();
}

// The session and the question as the library holds them.
struct Library {
  CourseSession session;
  Question question;
  Course course;
};

Library library() {
  Library out;
  ExamCoursePtr subject = sampleSubject(kEnglishId, kEnglishSession);
  out.session = *subject->course_session;
  out.course = subject->course;
  for (const Question& q : *subject->questions)
    if (q.id == kOlderWomen) out.question = q;
  return out;
}

// A challenge or tutor event of English 2021 as the web service sends it: the session and its
// subject, without passages or instructions.
QByteArray eventReply(int courseId, const QByteArray& contentType) {
  const QByteArray course = QByteArray::number(courseId);
  return R"({"created_at":null,"id":41,"code":"C41","title":"English Week","status":"active","num_of_subjects":1,)"
         R"("duration":60,"show_result":true,"contentType":)" + contentType +
         R"(,"event_courses":[{"id":1,"course_session_id":101,"num_of_questions":0,"course_session":{"id":101,)"
         R"("course_id":)" + course + R"(,"session":"2021","questions_count":20,"course":{"id":)" + course +
         R"(,"course_code":"ENGLISH","course_title":"Use of English","topics_count":0,"sessions_count":2}}}]})";
}

// What one road showed of the question, and the stored forms around it.
struct Outcome {
  QStringList shown;
  QString storedBefore;  // the stored or received record the road starts from
  QString storedAfter;   // the same record once the question was shown
  QString written;       // the saved-exam form the exam page writes; "" where none is written
  QString failure;       // why the road did not get as far as the question
};

// The root navigator with the exam page recorded instead of opened.
struct ExamRoute {
  ExamRouteRecorder routes;
  RootNavigator root;
  bool awaitExam() {
    return waitUntil([this] { return routes.exam != nullptr; });
  }
  std::shared_ptr<Exam> exam() const { return routes.exam; }
};

// The exam page of the exam, on the question; the saved form it writes.
void showOnExamPage(const std::shared_ptr<Exam>& exam, Outcome& out, const Json& reference) {
  PageSitting sitting(exam, QSize(1280, 720), 0);
  if (!showQuestion(sitting.page, 0, kOlderWomen)) {
    out.failure = QStringLiteral("the question is not in the exam");
    return;
  }
  out.shown = shownTexts(sitting.subjectPage());
  out.written = savedForm(*exam, reference);
}

std::shared_ptr<Exam> startEvent(EventCourseStartPage* page, ExamRoute& route) {
  route.root.nav->push(page);
  QCoreApplication::processEvents();
  page->selections().toggle(page->event().event_courses.front());
  page->startExam();
  return route.awaitExam() ? route.exam() : nullptr;
}

// The practice of the comprehension topic, started on its page; `topicJson` gets the topic
// record as the page had it before and after.
std::shared_ptr<Exam> topicPracticeExam(const Library& lib, QStringList* topicJson = nullptr) {
  ExamRoute route;
  auto arg = std::make_shared<SelectPracticeTopicArg>();
  arg->contentType = QStringLiteral("main");
  arg->course = lib.course;
  for (const Topic& topic : FileReaderJson(QStringLiteral("main")).getTopics(kEnglishId).result())
    if (topic.id == kComprehension) arg->addTopic(topic);
  if (topicJson && arg->topics.contains(kComprehension)) *topicJson << dumpJson(arg->topics.find(kComprehension)->toJson());
  auto* page = new PrepareTopicPracticePage(arg);
  route.root.nav->push(page);
  if (!waitUntil([page] { return !page->isLoading(); }) || page->selectors().isEmpty() || page->hasFailed())
    return nullptr;
  SelectorTile* all = page->selectors().front()->allTile();
  QTest::mouseClick(all, Qt::LeftButton, {}, all->rect().center());
  page->startExam();
  if (!route.awaitExam()) return nullptr;
  if (topicJson && arg->topics.contains(kComprehension)) *topicJson << dumpJson(arg->topics.find(kComprehension)->toJson());
  return route.exam();
}

Outcome run(const QString& road, const Library& lib) {
  Outcome out;
  const Json reference = QStringLiteral("exam-fixed").toStdString();
  if (road == QLatin1String("fresh exam")) {
    auto exam = freshEnglishExam();
    out.storedBefore = savedForm(*exam, reference);
    showOnExamPage(exam, out, reference);
    out.storedAfter = savedForm(*exam, reference);
  } else if (road == QLatin1String("resumed exam")) {
    auto fresh = freshEnglishExam();
    PrefsHandler::saveExamJson(fresh->cloneForSave().toJson());
    const Json stored = *PrefsHandler::getExamJson();
    out.storedBefore = dumpJson(stored);
    ExamPtr exam = resumeStored();
    if (!exam) {
      out.failure = QStringLiteral("the reload did not end");
      return out;
    }
    // What the exam page writes back after the next answer is what was stored.
    out.storedAfter = savedForm(*exam, stored["reference"]);
    showOnExamPage(exam, out, reference);
  } else if (road == QLatin1String("review of a saved result") ||
             road == QLatin1String("review of a saved topic practice result")) {
    auto exam = road.contains(QLatin1String("topic")) ? topicPracticeExam(lib) : freshEnglishExam();
    if (!exam) {
      out.failure = QStringLiteral("no exam to review");
      return out;
    }
    ExamCourse& english = *exam->exam_courses[0];
    const Question& shown = (*english.questions)[size_t(indexOfQuestion(english, kOlderWomen))];
    english.questionAttemptHandler.setVisited(shown);  // topic practice gives a question its activity when shown
    english.questionAttemptHandler.setAttempt(shown, QStringLiteral("A"));
    exam->calculate();
    auto result = std::make_shared<ExamResult>(*exam->examResult);
    auto subject = std::make_shared<ExamCourseResult>(result->examCourseResults[0]);
    out.storedBefore = dumpJson(result->toJson()) + dumpJson(subject->toJson());
    Host host({1280, 720});
    ExamCoursePreviewPage page(result, subject, host.window.get());
    page.resize(1280, 720);
    page.QWidget::show();
    if (!waitUntil([&] { return page.fragment() != nullptr; })) {
      out.failure = QStringLiteral("the subject preview did not load");
      return out;
    }
    out.shown = shownTexts(previewCard(page, *subject, kOlderWomen));
    out.storedAfter = dumpJson(result->toJson()) + dumpJson(subject->toJson());
  } else if (road == QLatin1String("retake")) {
    QuestionAttempt failed;
    failed.course_id = kEnglishId;
    failed.course_session_id = kEnglishSession;
    failed.question_id = kOlderWomen;
    failed.attempt = QStringLiteral("A");
    out.storedBefore = dumpJson(failed.toJson());
    auto dto = RetakeExamDto::make(lib.course, {failed}, Topic());
    std::shared_ptr<Exam> exam;
    {
      ExamRoute route;
      auto* page = new PrepareRetakeExamPage(dto);
      route.root.nav->push(page);
      page->startExam();
      if (route.awaitExam()) exam = route.exam();
    }
    if (!exam) {
      out.failure = QStringLiteral("the retake did not start");
      return out;
    }
    out.storedAfter = dumpJson(dto->questionAttempts.front().toJson());
    showOnExamPage(exam, out, reference);
  } else if (road.startsWith(QLatin1String("challenge exam")) || road == QLatin1String("event exam")) {
    const bool challenge = road.startsWith(QLatin1String("challenge"));
    const int courseId = road.contains(QLatin1String("library lacks")) ? 99 : kEnglishId;
    auto event = std::make_shared<Event>(Event::fromJson(parseJson(eventReply(courseId, challenge ? "null" : "\"main\""))));
    out.storedBefore = dumpJson(event->toJson());
    std::shared_ptr<Exam> exam;
    {
      ExamRoute route;
      EventCourseStartPage* page = challenge ? static_cast<EventCourseStartPage*>(new SelectChallengeCoursesPage(event))
                                             : new SelectEventCoursePage(event);
      exam = startEvent(page, route);
    }
    if (!exam || !exam->event) {
      out.failure = QStringLiteral("the event exam did not start");
      return out;
    }
    // The exam carries the event as it came, and so writes it into the saved exam.
    out.storedAfter = dumpJson(exam->event->toJson());
    showOnExamPage(exam, out, reference);
  } else if (road == QLatin1String("bookmark preview")) {
    auto fresh = freshEnglishExam();
    auto bookmark = std::make_shared<BookmarkedQuestion>(
        BookmarkedQuestion::fromExamCourse(fresh->contentType, *fresh->exam_courses[0], lib.question));
    out.storedBefore = dumpJson(bookmark->toJson());
    Host host({1280, 720});
    PreviewBookmarkedQuestion page(bookmark, host.window.get());
    page.resize(1280, 720);
    page.show();
    if (!waitUntil([&] { return page.findChild<PreviewQuestionFragment*>() != nullptr; })) {
      out.failure = QStringLiteral("the bookmark preview did not load");
      return out;
    }
    out.shown = shownTexts(page.findChild<PreviewQuestionFragment*>());
    out.storedAfter = dumpJson(bookmark->toJson());
  } else if (road == QLatin1String("topic practice")) {
    QStringList topic;
    auto exam = topicPracticeExam(lib, &topic);
    if (!exam || topic.size() != 2) {
      out.failure = QStringLiteral("the topic practice did not start");
      return out;
    }
    out.storedBefore = topic[0];
    out.storedAfter = topic[1];
    showOnExamPage(exam, out, reference);
  } else {
    out.failure = QStringLiteral("no such road");
  }
  return out;
}

}  // namespace

class QuestionPassageRoadsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { startClean(); }
  void cleanup() { PrefsHandler::removeExam(); }

  void questionShowsItsPassageAndInstructions_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("inLibrary");
    for (const char* road : {"fresh exam", "resumed exam", "review of a saved result",
                             "review of a saved topic practice result", "retake", "challenge exam", "event exam",
                             "bookmark preview", "topic practice"})
      QTest::newRow(road) << QString::fromLatin1(road) << true;
    // The service names a subject whose sessions the bank does not hold: no passage, no failure.
    QTest::newRow("challenge exam, subject the library lacks") << QStringLiteral("challenge exam, library lacks") << false;
  }
  void questionShowsItsPassageAndInstructions() {
    QFETCH(QString, road);
    QFETCH(bool, inLibrary);
    const Library lib = library();
    QCOMPARE(lib.question.id, kOlderWomen);
    const QString instruction = asShown(lib.question, lib.question.getInstruction(&lib.session));
    const QString passage = asShown(lib.question, lib.question.getPassage(&lib.session));
    const QString text = asShown(lib.question, lib.question.question);
    QVERIFY(instruction.contains(QStringLiteral("Read the passage below carefully")));
    QVERIFY(passage.contains(QStringLiteral("silk-cotton tree")));

    LogCapture logged;
    const Outcome out = run(road, lib);
    QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
    QVERIFY2(out.shown.contains(text), qPrintable(out.shown.join(" | ")));
    QCOMPARE(out.shown.contains(instruction), inLibrary);
    QCOMPARE(out.shown.contains(passage), inLibrary);
    if (!inLibrary) {
      int lines = 0;
      for (const QString& line : logged.lines())
        if (line.contains(QStringLiteral("Session 101 of subject 99 is not in the content library"))) ++lines;
      QCOMPARE(lines, 1);
    }

    QVERIFY(!out.storedBefore.isEmpty());
    QCOMPARE(out.storedAfter, out.storedBefore);
    QVERIFY(!out.storedBefore.contains(QStringLiteral("silk-cotton")));
    QVERIFY(!out.written.contains(QStringLiteral("silk-cotton")));
    QVERIFY(!out.written.contains(QStringLiteral("Read the passage below")));
  }
};

WF_REGISTER_TEST(QuestionPassageRoadsTest)
#include "question_passage_roads_test.moc"
