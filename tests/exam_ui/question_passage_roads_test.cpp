// A comprehension question comes with its passage and instructions on every road that shows
// it again from a stored or received record, as on a fresh exam: resumed, reviewed from a
// saved result, retaken, in a challenge or tutor event whose sessions come from the web service
// without passages, previewed from a bookmark and practised by topic. The stored forms those
// roads read and write stay byte for byte what they were, read back from where they are stored.
// A session the library no longer holds (or never held) costs the passage only: the question
// still shows, nothing fails, and it is logged once.
#include "db_fixture.h"
#include "exam_route_recorder.h"
#include "passage_roads_fixture.h"
#include "root_navigator.h"
#include "test_registry.h"

#include "actions/database/save_question_attempts.h"
#include "components/status_switch.h"
#include "database/bookmarked_question_db.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "fragments/exam/question_display.h"
#include "models/bookmarked_question.h"
#include "pages/bookmarks/preview_bookmarked_question.h"
#include "pages/bookmarks/preview_question_fragment.h"
#include "pages/events/select_event_course_page.h"
#include "pages/practice/prepare_topic_practice_page.h"
#include "pages/retake/prepare_retake_exam_page.h"
#include "util/core/clock.h"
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
         R"("duration":60,"show_result":true,"contentType":)" +
         contentType +
         R"(,"event_courses":[{"id":1,"course_session_id":101,"num_of_questions":0,"course_session":{"id":101,)"
         R"("course_id":)" +
         course + R"(,"session":"2021","questions_count":20,"course":{"id":)" + course +
         R"(,"course_code":"ENGLISH","course_title":"Use of English","topics_count":0,"sessions_count":2}}}]})";
}

// What one road showed of the question, and the stored records around it.
struct Outcome {
  QStringList shown;
  QString storedBefore;  // what the road starts from, as stored (database rows, the stored exam) or received
  QString storedAfter;   // the same read back once the question was shown and its page closed
  QString written;       // the unfinished exam as stored once the exam page closed; "" for none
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

// What is stored: every database row and the stored unfinished exam.
QString storedNow() { return storedRows() + QStringLiteral("\nexam: ") + storedExamForm(); }

// Sits the exam on its page to the question and closes the page, which stores the unfinished
// exam as it does when the candidate leaves; what the page showed of the question.
void sitToQuestionAndClose(const std::shared_ptr<Exam>& exam, Outcome& out) {
  PageSitting sitting(exam, QSize(1280, 720), 0);
  if (!showQuestion(sitting.page, 0, kOlderWomen)) {
    out.failure = QStringLiteral("the question is not in the exam");
    return;
  }
  out.shown = shownTexts(sitting.subjectPage());
}

std::shared_ptr<Exam> startEvent(EventCourseStartPage* page, ExamRoute& route) {
  route.root.nav->push(page);
  QCoreApplication::processEvents();
  page->selections().toggle(page->challengeEvent().event_courses.front());
  page->startExam();
  return route.awaitExam() ? route.exam() : nullptr;
}

Topic comprehensionTopic() {
  QFuture<std::vector<Topic>> topics = FileReaderJson(QStringLiteral("main")).getTopics(kEnglishId);
  WF_FINISH(topics);
  for (const Topic& topic : topics.result())
    if (topic.id == kComprehension) return topic;
  return {};
}

// The practice of the comprehension topic, started on its page.
std::shared_ptr<Exam> topicPracticeExam(const Library& lib) {
  ExamRoute route;
  auto arg = std::make_shared<SelectPracticeTopicArg>();
  arg->contentType = QStringLiteral("main");
  arg->course = lib.course;
  arg->addTopic(comprehensionTopic());
  auto* page = new PrepareTopicPracticePage(arg);
  route.root.nav->push(page);
  if (!waitUntil([page] { return !page->isLoading(); }) || page->selectors().isEmpty() || page->hasFailed())
    return nullptr;
  SelectorTile* all = page->selectors().front()->allTile();
  QTest::mouseClick(all, Qt::LeftButton, {}, all->rect().center());
  page->startExam();
  return route.awaitExam() ? route.exam() : nullptr;
}

// The exam with the question answered wrongly, as the candidate left it.
void answerWrongly(Exam& exam) {
  ExamCourse& english = *exam.exam_courses[0];
  const Question& shown = (*english.questions)[size_t(indexOfQuestion(english, kOlderWomen))];
  english.questionAttemptHandler.setVisited(shown);  // topic practice gives a question its activity when shown
  english.questionAttemptHandler.setAttempt(
      shown, shown.answer == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A"));
}

// Stores the scored exam as a submission does: its result rows and its answers.
QString storeResult(const std::shared_ptr<Exam>& exam) {
  exam->calculate();
  const QString result = failureOf(ExamResultDb().createExamResultAndChildren(*exam->examResult));
  return result.isEmpty() ? failureOf(SaveQuestionAttempts(exam).run()) : result;
}

// The road's change of the library, made after what it reads was stored.
void changeLibrary(const QString& road, std::optional<EnglishSessionsChanged>& library) {
  if (road.contains(QLatin1String("session removed"))) library.emplace(englishSessionsWithout(kEnglishSession));
  if (road.contains(QLatin1String("sessions file removed"))) library.emplace(std::nullopt);
}

// The saved result of the exam, read back as the saved-results list and the review read it.
Outcome review(const std::shared_ptr<Exam>& exam, const QString& road) {
  Outcome out;
  answerWrongly(*exam);
  if (QString why = storeResult(exam); !why.isEmpty()) {
    out.failure = QStringLiteral("the result was not stored: ") + why;
    return out;
  }
  std::optional<EnglishSessionsChanged> library;
  changeLibrary(road, library);
  out.storedBefore = storedNow();
  auto results = settled(ExamResultDb().fetchAll());
  if (!results.value || results.value->size() != 1) {
    out.failure = QStringLiteral("the stored result did not read back: ") + results.error;
    return out;
  }
  auto result = std::make_shared<ExamResult>(results.value->front());
  auto subjects = settled(ExamCourseResultDb().fetchByExamReference(result->reference));
  if (!subjects.value || subjects.value->size() != 1) {
    out.failure = QStringLiteral("the stored subject result did not read back: ") + subjects.error;
    return out;
  }
  result->examCourseResults = *subjects.value;
  auto subject = std::make_shared<ExamCourseResult>(subjects.value->front());
  {
    Host host({1280, 720});
    ExamCoursePreviewPage page(result, subject, host.window.get());
    page.resize(1280, 720);
    page.QWidget::show();
    if (!waitUntil([&] { return !page.status()->isLoading(); }) || !page.fragment()) {
      out.failure = QStringLiteral("the subject preview did not show: ") + page.message();
      return out;
    }
    out.shown = shownTexts(previewCard(page, *subject, kOlderWomen));
  }
  out.storedAfter = storedNow();
  out.written = storedExamForm();
  return out;
}

// The bookmark of the question, stored as the exam's question menu stores it, and previewed
// from its stored row.
Outcome bookmarkPreview(const Library& lib, const QString& road) {
  Outcome out;
  auto fresh = freshEnglishExam();
  auto created = settled(BookmarkedQuestionDb().create(
      BookmarkedQuestion::fromExamCourse(fresh->contentType, *fresh->exam_courses[0], lib.question)));
  auto rows = settled(BookmarkedQuestionDb().fetchAll());
  if (!created.value || !rows.value || rows.value->size() != 1) {
    out.failure = QStringLiteral("the bookmark was not stored: ") + created.error + rows.error;
    return out;
  }
  std::optional<EnglishSessionsChanged> library;
  changeLibrary(road, library);
  out.storedBefore = storedNow();
  {
    Host host({1280, 720});
    PreviewBookmarkedQuestion page(std::make_shared<BookmarkedQuestion>(rows.value->front()), host.window.get());
    page.resize(1280, 720);
    page.show();
    if (!waitUntil([&] { return page.loadEnded(); }) || !qobject_cast<PreviewQuestionFragment*>(page.bodyContent())) {
      out.failure = QStringLiteral("the bookmark preview did not show the question: ") + page.status()->failureText();
      return out;
    }
    out.shown = shownTexts(page.bodyContent());
  }
  out.storedAfter = storedNow();
  out.written = storedExamForm();
  return out;
}

// A challenge or tutor event's exam, started on its page from the service's reply.
std::shared_ptr<Exam> eventExam(const std::shared_ptr<Event>& event, bool challenge) {
  ExamRoute route;
  EventCourseStartPage* page = challenge ? static_cast<EventCourseStartPage*>(new SelectChallengeCoursesPage(event))
                                         : new SelectEventCoursePage(event);
  return startEvent(page, route);
}

// The exam sat to the question and left, then resumed as "Yes, Start Now" does and sat to the
// question again; `logged` then holds only what the resumed sitting logged.
Outcome resumed(const std::shared_ptr<Exam>& first, const QString& road, LogCapture& logged) {
  Outcome out;
  Outcome sitting;
  sitToQuestionAndClose(first, sitting);
  if (!sitting.failure.isEmpty() || storedExamForm().isEmpty()) {
    out.failure = QStringLiteral("the first sitting stored no exam ") + sitting.failure;
    return out;
  }
  std::optional<EnglishSessionsChanged> library;
  changeLibrary(road, library);
  logged.clear();
  out.storedBefore = storedNow();
  ExamPtr exam = resumeStored();
  if (!exam) {
    out.failure = QStringLiteral("the reload did not end");
    return out;
  }
  sitToQuestionAndClose(exam, out);
  out.storedAfter = storedNow();
  out.written = storedExamForm();
  return out;
}

Outcome run(const QString& road, const Library& lib, LogCapture& logged) {
  const bool challenge = road.contains(QLatin1String("challenge"));
  const int eventCourse = road.contains(QLatin1String("not in the bank")) ? 99 : kEnglishId;
  auto event =
      std::make_shared<Event>(Event::fromJson(parseJson(eventReply(eventCourse, challenge ? "null" : "\"main\""))));
  if (road.startsWith(QLatin1String("resumed"))) {
    auto first = challenge ? eventExam(event, true) : freshEnglishExam();
    if (!first) return {.failure = QStringLiteral("the challenge exam did not start")};
    return resumed(first, road, logged);
  }
  if (road.startsWith(QLatin1String("review"))) {
    auto exam = road.contains(QLatin1String("topic")) ? topicPracticeExam(lib) : freshEnglishExam();
    if (!exam) return {.failure = QStringLiteral("no exam to review")};
    return review(exam, road);
  }
  if (road.startsWith(QLatin1String("bookmark"))) return bookmarkPreview(lib, road);

  // The event as received, and as the exam page stores it with the unfinished exam.
  auto rowsAndEvent = [](const std::optional<Event>& received) {
    const std::optional<Json> stored = PrefsHandler::getExamJson();
    return storedRows() + QStringLiteral("\nevent: ") +
           (received ? dumpJson(received->toJson())
            : stored ? dumpJson((*stored)["event"])
                     : QString());
  };
  Outcome out;
  std::shared_ptr<Exam> exam;
  std::function<QString()> storedAfter = storedNow;
  if (road == QLatin1String("fresh exam")) {
    out.storedBefore = storedRows();
    storedAfter = storedRows;
    exam = freshEnglishExam();
  } else if (road == QLatin1String("retake")) {
    // The wrong answer stored as a submission stores it, read back as the topic's analysis
    // reads the failed questions for a retake.
    auto answered = freshEnglishExam();
    answerWrongly(*answered);
    if (QString why = storeResult(answered); !why.isEmpty())
      return {.failure = QStringLiteral("no answers stored: ") + why};
    const Topic topic = comprehensionTopic();
    auto failed = settled(QuestionAttemptDb().fetchFailAttemptsByCourseTopic(kEnglishId, topic.id));
    if (!failed.value || failed.value->empty())
      return {.failure = QStringLiteral("no failed answers read: ") + failed.error};
    out.storedBefore = storedNow();
    ExamRoute route;
    auto* page = new PrepareRetakeExamPage(RetakeExamDto::make(lib.course, *failed.value, topic));
    route.root.nav->push(page);
    page->startExam();
    if (route.awaitExam()) exam = route.exam();
  } else if (road.contains(QLatin1String("exam"))) {  // the challenge and tutor events
    out.storedBefore = rowsAndEvent(*event);
    storedAfter = [rowsAndEvent] { return rowsAndEvent(std::nullopt); };
    exam = eventExam(event, challenge);
    if (exam && !exam->event) exam.reset();
  } else if (road == QLatin1String("topic practice")) {
    out.storedBefore = storedNow();
    exam = topicPracticeExam(lib);
  } else {
    return {.failure = QStringLiteral("no such road")};
  }
  if (!exam) return {.failure = QStringLiteral("the exam did not start")};
  sitToQuestionAndClose(exam, out);
  out.storedAfter = storedAfter();
  out.written = storedExamForm();
  return out;
}

}  // namespace

class QuestionPassageRoadsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    startClean();
    clearStoredRows();
    // A fixed time: the time spent on a question is not a change the roads make.
    Clock::setFixedForTests(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
  }
  void cleanup() {
    Clock::setNowForTests({});
    PrefsHandler::removeExam();
    clearStoredRows();
  }

  void questionShowsItsPassageAndInstructions_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("missing");  // the session logged once as not in the library; "" for none
    QTest::addColumn<bool>("writes");      // its exam page stores the unfinished exam
    const QString english = QStringLiteral("Session 101 of subject 1 is not in the content library");
    const QString service = QStringLiteral("Session 101 of subject 99 is not in the content library");
    auto row = [](const char* road, const QString& missing, bool writes) {
      QTest::newRow(road) << QString::fromLatin1(road) << missing << writes;
    };
    row("fresh exam", {}, true);
    row("resumed exam", {}, true);
    row("review of a saved result", {}, false);
    row("review of a saved topic practice result", {}, false);
    row("retake", {}, false);
    row("challenge exam", {}, true);
    row("event exam", {}, true);
    row("bookmark preview", {}, false);
    row("topic practice", {}, false);
    // The library without the session: the question shows without a passage, nothing fails.
    row("review, session removed from the library", english, false);
    row("review, the subject's sessions file removed", english, false);
    row("bookmark preview, session removed from the library", english, false);
    row("resumed exam, the subject's sessions file removed", english, true);
    // The service names a subject whose sessions the bank does not hold.
    row("challenge exam, session not in the bank", service, true);
    row("resumed challenge exam, session not in the bank", service, true);
  }
  void questionShowsItsPassageAndInstructions() {
    QFETCH(QString, road);
    QFETCH(QString, missing);
    QFETCH(bool, writes);
    const Library lib = library();
    QCOMPARE(lib.question.id, kOlderWomen);
    const QString instruction = asShown(lib.question, lib.question.getInstruction(&lib.session));
    const QString passage = asShown(lib.question, lib.question.getPassage(&lib.session));
    const QString text = asShown(lib.question, lib.question.question);
    QVERIFY(instruction.contains(QStringLiteral("Read the passage below carefully")));
    QVERIFY(passage.contains(QStringLiteral("silk-cotton tree")));

    LogCapture logged;
    const Outcome out = run(road, lib, logged);
    QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
    QVERIFY2(out.shown.contains(text), qPrintable(out.shown.join(" | ")));
    QCOMPARE(out.shown.contains(instruction), missing.isEmpty());
    QCOMPARE(out.shown.contains(passage), missing.isEmpty());
    QStringList lacking;
    for (const QString& line : logged.lines())
      if (line.contains(QStringLiteral("is not in the content library"))) lacking << line;
    QCOMPARE(lacking.size(), missing.isEmpty() ? 0 : 1);
    if (!missing.isEmpty()) QVERIFY2(lacking.front().contains(missing), qPrintable(lacking.front()));

    // What the road read is stored (or was received) as before, byte for byte.
    QVERIFY(!out.storedBefore.isEmpty());
    QCOMPARE(out.storedAfter, out.storedBefore);
    QVERIFY(!out.storedBefore.contains(QStringLiteral("silk-cotton")));
    // The unfinished exam its page stores keeps its sessions without passages and instructions.
    QCOMPARE(!out.written.isEmpty(), writes);
    QVERIFY(!out.written.contains(QStringLiteral("silk-cotton")));
    QVERIFY(!out.written.contains(QStringLiteral("Read the passage below")));
  }
};

WF_REGISTER_TEST(QuestionPassageRoadsTest)
#include "question_passage_roads_test.moc"
