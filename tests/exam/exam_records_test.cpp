// The exam records' behaviour: defaults, modes, the builders from a preparation, an event and
// a saved result, preparing, answering, and the saved copy read back.
#include "dto/exam/exam_prepare_dto.h"
#include "exam_fixtures.h"
#include "models/exam/exam.h"
#include "models/user.h"
#include "support/exam/answer_question.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <set>

using namespace wf;
using namespace wf::test;

namespace {
// Follows an exam from its builders through preparing and answering to the saved copy and back.
// Subjects are held by pointer, so an exam, its copies and the test work on the same subject
// objects. After prepareForStart() a subject and its attempt handler share one activity map, and
// answers given through the handler appear in the subject. The saved form keeps the subject's map
// but empties the handler and drops the questions, so a resumed exam needs its questions reloaded
// and must then be prepared again.
Event event17() {
  Event e;
  e.id = 17;
  e.code = "T17";
  e.title = "Mock";
  e.status = "active";
  e.num_of_subjects = 1;
  e.duration = 30;
  e.contentType = "literature";
  return e;
}
}  // namespace

class ExamRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void defaults() {
    Exam exam(120, {subject(1, "MTH", 3)}, "User");
    QCOMPARE(exam.mode, QString("exam"));
    QCOMPARE(exam.examType, QString("normal"));
    QCOMPARE(exam.contentType, QString("main"));
    QCOMPARE(exam.shuffle, false);
    // Duration is in minutes and the time left in seconds: 120 * 60 = 7200.
    QCOMPARE(exam.timeRemaining, 7200);
    QVERIFY(exam.reference.startsWith("exam-"));
    // The order of the flags is showAnswer, showExplanation, useTimer, highlight. The outer
    // parentheses are needed because QCOMPARE is a macro and would split its arguments at the
    // commas inside the braces.
    QCOMPARE(exam.examProperty, (ExamProperty{false, false, true, false}));
    // A result exists only once the exam has been calculated or built from a saved one.
    QVERIFY(!exam.examResult);
  }

  void referencesAreUnique() {
    // insert().second is false for a value already in the set. Many of these calls fall within the
    // same millisecond, so a reference made from a millisecond clock alone would repeat here.
    std::set<QString> seen;
    for (int i = 0; i < 2000; ++i) QVERIFY(seen.insert(Exam::newReference()).second);
  }

  void modeTable_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("showAnswer");
    QTest::addColumn<bool>("showExplanation");
    QTest::addColumn<bool>("useTimer");
    QTest::addColumn<bool>("highlight");
    QTest::newRow("exam") << "exam" << false << false << true << false;
    QTest::newRow("study") << "study" << true << true << false << false;
    QTest::newRow("review") << "review" << true << true << false << true;
    QTest::newRow("practice") << "practice" << true << true << false << false;
    // The match is case-sensitive: "Exam" is not "exam" and gets the same flags as practice, with
    // answers shown and no timer.
    QTest::newRow("other") << "Exam" << true << true << false << false;
  }
  // Three ways must lead to the same flags: asking for them directly, building the exam in the
  // mode, and switching to the mode later.
  void modeTable() {
    QFETCH(QString, mode);
    QFETCH(bool, showAnswer);
    QFETCH(bool, showExplanation);
    QFETCH(bool, useTimer);
    QFETCH(bool, highlight);
    const ExamProperty expected{showAnswer, showExplanation, useTimer, highlight};
    QCOMPARE(ExamProperty::fromExamMode(mode), expected);
    Exam built(60, {}, "User", {.mode = mode});
    QCOMPARE(built.examProperty, expected);
    // Starts from a mode with other flags, "review" when the target is "exam" and "exam"
    // otherwise, so a setMode() that changed the name but not the flags would be caught.
    Exam switched(60, {}, "User", {.mode = mode == "exam" ? "review" : "exam"});
    switched.setMode(mode);
    QCOMPARE(switched.mode, mode);
    QCOMPARE(switched.examProperty, expected);
    QCOMPARE(switched.isReview(), mode == "review");
    QCOMPARE(switched.isStudy(), mode == "study");
  }

  void fromEvent_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reference");
    // The empty type stands for leaving the argument out, so the default "event-mock" applies. The
    // reference is "event-", the type, "-" and the event id, which here gives
    // "event-event-mock-17".
    QTest::newRow("default type") << ""
                                  << "event-event-mock-17";
    QTest::newRow("challenge") << "challenge"
                               << "event-challenge-17";
  }
  void fromEvent() {
    QFETCH(QString, type);
    QFETCH(QString, reference);
    const User user("Ada Obi", "0800", "ada");
    const Exam exam = type.isEmpty() ? Exam::fromEvent(event17(), {subject(1, "ENG", 2)}, user)
                                     : Exam::fromEvent(event17(), {subject(1, "ENG", 2)}, user, type);
    QCOMPARE(exam.reference, reference);
    QCOMPARE(exam.examType, type.isEmpty() ? QString("event-mock") : type);
    QCOMPARE(exam.event_id, std::optional<int>(17));
    // The exam keeps the event itself as well as its id, so both have to be set.
    QVERIFY(exam.event && exam.event->id == 17);
    // The event says nothing about shuffling; the builder turns it on.
    QCOMPARE(exam.shuffle, true);
    QCOMPARE(exam.username, QString("Ada Obi"));
    QCOMPARE(exam.contentType, QString("literature"));
    QCOMPARE(exam.duration, 30);
    // Taken from the event's 30 minutes: 30 * 60 = 1800 seconds.
    QCOMPARE(exam.timeRemaining, 1800);
    QCOMPARE(exam.mode, QString("exam"));
  }

  // No name and an empty name are different: without a value the name falls back to "User", while
  // a cleared field stays empty.
  void fromPreparation_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("username");
    QTest::newRow("no name") << std::optional<QString>() << "User";
    QTest::newRow("cleared name") << std::optional<QString>("") << "";
    QTest::newRow("typed name") << std::optional<QString>("Ada") << "Ada";
  }
  void fromPreparation() {
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, username);
    ExamPrepareDto dto;
    dto.examCourses = {subject(1, "MTH", 4)};
    // A decoy. The name must come from the controller, and when that has none the result is
    // "User", not this value.
    dto.username = "Someone";
    dto.contentType = "literature";
    *dto.controller = PrepareExamController{.duration = 90, .mode = "study", .shuffle = true, .username = name};
    const Exam exam = Exam::fromExamPrepareDto(dto);
    QCOMPARE(exam.username, username);
    QCOMPARE(exam.duration, 90);
    QCOMPARE(exam.timeRemaining, 5400);
    QCOMPARE(exam.mode, QString("study"));
    QCOMPARE(exam.examProperty, ExamProperty::fromExamMode("study"));
    QCOMPARE(exam.shuffle, true);
    QCOMPARE(exam.contentType, QString("literature"));
    // Compares addresses: the exam takes over the same subject object, so later changes to it are
    // visible from the preparation as well.
    QCOMPARE(exam.exam_courses.front().get(), dto.examCourses.front().get());
  }

  void fromSavedResult() {
    ExamResult r;
    r.duration = 45;
    r.username = "Ada";
    r.event_id = 3;
    r.exam_no = "X1";
    r.reference = "exam-99";
    r.content_type = "literature";
    r.exam_type = "challenge";
    // Set to "exam" to show that the builder ignores the stored mode; a saved result opens in
    // "review".
    r.mode = "exam";
    r.score = 5;
    const Exam exam = Exam::fromExamResult(r, {subject(1, "ENG", 2)});
    QCOMPARE(exam.mode, QString("review"));
    QCOMPARE(exam.examProperty, ExamProperty::fromExamMode("review"));
    QCOMPARE(exam.reference, QString("exam-99"));
    QCOMPARE(exam.event_id, std::optional<int>(3));
    QCOMPARE(exam.exam_no, std::optional<QString>("X1"));
    QCOMPARE(exam.contentType, QString("literature"));
    QCOMPARE(exam.examType, QString("challenge"));
    // The result holds no time left, so the full duration is used: 45 * 60 = 2700.
    QCOMPARE(exam.timeRemaining, 45 * 60);
    // The given result is attached to the exam, so its score is there without a calculate() call.
    QVERIFY(exam.examResult && exam.examResult->score == 5);
  }

  void prepareKeepsOrderWithoutShuffle() {
    auto s = ExamCourse::required(5, course(1, "MTH"), session(10, 1, "2019"));
    // The questions arrive after the subject was made, so no activities exist for them yet and
    // prepareForStart() has to create them.
    s->questions = subject(1, "MTH", 5)->questions;
    const QList<int> before = ids(*s->questions);
    QCOMPARE(s->questionActivities->size(), std::size_t(0));
    Exam exam(60, {s}, "User");
    exam.prepareForStart();
    QCOMPARE(ids(*s->questions), before);
    for (const Question& q : *s->questions) {
      const QuestionActivity* a = s->questionAttemptHandler.getActivity(q);
      QVERIFY(a);
      // A fresh activity carries the id of the subject's session, 10.
      QCOMPARE(*a, QuestionActivity::fresh(10));
    }
    // Same object, not just equal contents. With two maps, answers given through the handler would
    // be missing from the subject's map, the one that is saved.
    QCOMPARE(s->questionAttemptHandler.questionActivities().get(), s->questionActivities.get());
  }

  void prepareShufflesEachSubjectAndKeepsAnswers() {
    auto a = subject(1, "MTH", 30);
    auto b = subject(2, "ENG", 30);
    // One right and one wrong answer, which is why the count at the end is 2.
    answer(*a, 1, 1);
    const QList<int> beforeA = ids(*a->questions), beforeB = ids(*b->questions);
    // A copy by value, because preparing works on the live map and comparing that with itself
    // would prove nothing.
    const QuestionActivityMap activitiesA = *a->questionActivities;
    Exam exam(60, {a, b}, "User", {.shuffle = true});
    exam.prepareForStart();
    const QList<int> afterA = ids(*a->questions), afterB = ids(*b->questions);
    QVERIFY(afterA != beforeA);  // 30! orders: the same one again is all but impossible
    QVERIFY(afterB != beforeB);
    // Compared as sets: shuffling may reorder the questions but must not lose or add an id.
    QCOMPARE(QSet<int>(afterA.begin(), afterA.end()), QSet<int>(beforeA.begin(), beforeA.end()));
    QCOMPARE(QSet<int>(afterB.begin(), afterB.end()), QSet<int>(beforeB.begin(), beforeB.end()));
    // Activities are keyed by question id, so a new order leaves the answers with their questions.
    QCOMPARE(*a->questionActivities, activitiesA);
    QCOMPARE(a->questionAttemptHandler.attemptCount(), 2);
  }

  void handlerVisitedAndAttempts() {
    auto s = subject(1, "MTH", 2);
    auto& h = s->questionAttemptHandler;
    const Question& first = s->questions->at(0);
    h.setVisited(first);
    QCOMPARE(h.getActivity(first)->visited, false);  // an existing activity is left alone
    // Question 77 is not in the subject and has no activity. getActivity() then returns null,
    // isCorrect() is false and neither throws, while setVisited() creates an activity already
    // marked visited.
    const Question extra = question(77, 10);
    QVERIFY(!h.getActivity(extra));
    QVERIFY(!h.isCorrect(extra));
    h.setVisited(extra);
    QCOMPARE(*h.getActivity(extra), QuestionActivity::fresh(10, true));
    QCOMPARE(s->questionActivities->find(77)->visited, true);  // the subject sees the same map

    h.setAttempt(first, "B");
    // A second choice replaces the first and is not counted again, so the count stays at 1.
    h.setAttempt(first, "A");
    QCOMPARE(h.getActivity(first)->attempt, std::optional<QString>("A"));
    QCOMPARE(h.attemptCount(), 1);
    QVERIFY(h.isCorrect(first));
    // An empty choice still counts as answered, but it is wrong.
    h.setAttempt(s->questions->at(1), "");
    QVERIFY(h.isAttempted(s->questions->at(1)));
    QVERIFY(!h.isCorrect(s->questions->at(1)));
    QCOMPARE(h.attemptCount(), 2);
    h.updateTimeSpent(first, 7);
    // Time is added up and not overwritten: 7 + 5 = 12.
    h.updateTimeSpent(first, 5);
    QCOMPARE(h.getActivity(first)->time_spent, 12);
  }

  // Unlike setVisited(), these two calls do not create an activity; without one they throw, and
  // the map stays empty.
  void handlerNeedsAnActivity() {
    QuestionAttemptHandler h;
    const Question q = question(5, 1);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, h.setAttempt(q, "A"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, h.updateTimeSpent(q, 3));
    QCOMPARE(h.questionActivities()->size(), std::size_t(0));
  }

  void storedCountKeptUntilRecount() {
    Json j = QuestionAttemptHandler().toJson();
    j["questionActivities"]["1"] = QuestionActivity{1, 0, "A", false, false}.toJson();
    j["questionActivities"]["2"] = QuestionActivity{1, 0, "B", false, false}.toJson();
    j["questionActivities"]["3"] = QuestionActivity{1, 0, std::nullopt, false, false}.toJson();
    // Only two of the three activities have an attempt, so a stored 3 tells a kept count from one
    // recounted on reading.
    j["attemptCount"] = 3;
    QuestionAttemptHandler h = QuestionAttemptHandler::fromJson(j);
    QCOMPARE(h.attemptCount(), 3);
    // The first answer to question 3 makes three attempts. The result is 3 because they are
    // counted afresh from the map; adding one to the stored 3 would give 4.
    h.setAttempt(question(3, 1), "C");
    QCOMPARE(h.attemptCount(), 3);
    // Replacing answers that already exist leaves the count alone.
    h.setAttempt(question(3, 1), "D");
    h.setAttempt(question(1, 1), "C");
    QCOMPARE(h.attemptCount(), 3);
  }

  void savedCopyReadsBackAsTheStoredExam() {
    auto s = subject(1, "MTH", 3);
    // From here on the subject is loaded with things the saved form must reset or drop (random
    // flag, session list, the session's questions) and things it must keep (topics, answers).
    s->isRandom = true;
    s->topics = std::vector<int>{4, 5};
    s->course.course_sessions = std::vector<CourseSession>{session(10, 1, "2019")};
    s->course_session->questions = s->questions;
    answer(*s, 1, 1);
    Exam exam(60, {s}, "Ada",
              {.event_id = 17, .event = event17(), .examType = "event-mock", .mode = "study", .shuffle = true});
    // Not the full time, which would be 60 * 60 = 3600, so a reader that recomputed it would show.
    exam.timeRemaining = 4000;

    const Exam copy = exam.cloneForSave();
    const ExamCoursePtr& c = copy.exam_courses.at(0);
    // The copy is therefore no snapshot: answers given later also appear in it until it has been
    // turned into text.
    QCOMPARE(c->questionActivities.get(), s->questionActivities.get());  // the same map object
    QCOMPARE(copy.reference, exam.reference);                            // the result is stored under it

    const Exam read = Exam::fromJson(parseJson(dumpJson(copy.toJson()).toStdString()));
    QCOMPARE(read.mode, QString("exam"));
    // Saved as false, so preparing the resumed exam does not shuffle the questions.
    QCOMPARE(read.shuffle, false);
    QCOMPARE(read.examProperty, ExamProperty::fromExamMode("exam"));
    QCOMPARE(read.timeRemaining, 4000);
    QCOMPARE(read.duration, 60);
    QCOMPARE(read.username, QString("Ada"));
    QCOMPARE(read.examType, QString("event-mock"));
    QCOMPARE(read.event_id, std::optional<int>(17));
    QVERIFY(read.event && read.event->id == 17);
    QVERIFY(!read.exam_no);
    QVERIFY(!read.examResult);
    const ExamCoursePtr& r = read.exam_courses.at(0);
    QVERIFY(!r->questions);
    QCOMPARE(r->isRandom, false);
    QCOMPARE(r->topics, (std::optional<std::vector<int>>{{4, 5}}));
    // Compared by value, since reading has built a new map with the same answers.
    QCOMPARE(*r->questionActivities, *s->questionActivities);
    // The handler is saved empty although the subject has two answers; its count means nothing
    // until the exam is prepared.
    QCOMPARE(r->questionAttemptHandler.attemptCount(), 0);
    QCOMPARE(r->questionAttemptHandler.questionActivities()->size(), std::size_t(0));
    QVERIFY(!r->course.course_sessions && !r->course.syllabus);
    QCOMPARE(r->course.course_code, QString("MTH"));
    QVERIFY(r->course_session && !r->course_session->questions);
    QCOMPARE(r->course_session->questions_count, 0);

    // Resuming: questions reloaded, then prepared; the handler works on the stored answers.
    Exam resumed = read;
    // Copying an Exam copies the pointers to its subjects, so this also fills the subject that r
    // refers to, and the checks below can go through r.
    resumed.exam_courses.at(0)->questions = subject(1, "MTH", 3)->questions;
    resumed.prepareForStart();
    // Recounted from the stored map: one right and one wrong answer.
    QCOMPARE(r->questionAttemptHandler.attemptCount(), 2);
    QCOMPARE(r->questionAttemptHandler.questionActivities().get(), r->questionActivities.get());
  }

  void readerDefaultsAndFailures() {
    Json j = Exam(90, {subject(1, "MTH", 1)}, "User").toJson();
    // Both this and the time left may be absent: a new reference is made, and the time becomes the
    // full 90 * 60 = 5400 seconds.
    j.erase("reference");
    j.erase("timeRemaining");
    j["duration"] = 90.0;
    const Exam read = Exam::fromJson(j);
    QVERIFY(read.reference.startsWith("exam-"));
    QCOMPARE(read.duration, 90);
    QCOMPARE(read.timeRemaining, 5400);

    Json stored = j;
    // This mix of flags belongs to no mode, so it can only have come from the stored text.
    stored["examProperty"] = ExamProperty{true, false, false, true}.toJson();  // kept over the mode's
    QCOMPARE(Exam::fromJson(stored).examProperty, (ExamProperty{true, false, false, true}));

    for (const char* key : {"examProperty", "exam_courses", "username", "duration"}) {
      // A new copy for each key, so exactly one is missing whenever the read is tried.
      Json broken = j;
      broken.erase(key);
      QVERIFY_THROWS_EXCEPTION(JsonError, Exam::fromJson(broken));
    }
    Json badSubject = j;
    // A fault inside a nested subject must fail the whole exam instead of dropping that subject.
    badSubject["exam_courses"][0].erase("isRandom");
    QVERIFY_THROWS_EXCEPTION(JsonError, Exam::fromJson(badSubject));
    Json badKey = j;
    badKey["exam_courses"][0]["questionActivities"] = Json::object({{"q1", QuestionActivity::fresh(1).toJson()}});
    QVERIFY_THROWS_EXCEPTION(JsonError, Exam::fromJson(badKey));
  }

  void subjectWithoutActivitiesGetsThemFromItsQuestions() {
    Json j = subject(1, "MTH", 2)->toJson();
    // With the map absent, the reader makes one activity for each of the two questions.
    j.erase("questionActivities");
    const ExamCoursePtr s = ExamCourse::fromJson(j);
    QCOMPARE(s->questionActivities->size(), std::size_t(2));
    // The stored handler stays apart from the subject's map until the exam is prepared.
    QVERIFY(s->questionAttemptHandler.questionActivities().get() != s->questionActivities.get());
  }

  void answerController() {
    AnswerQuestion controller;
    // The spy counts only signals sent after it was attached, so it comes before the first call.
    QSignalSpy spy(&controller, &AnswerQuestion::changed);
    const Question q = question(1001, 10);
    controller.onOptionSelected(q, "A");  // no subject held: only a notification
    QCOMPARE(spy.count(), 1);
    auto s = subject(1, "MTH", 2);
    controller.initCourse(s);
    // Taking a subject also notifies, once.
    QCOMPARE(spy.count(), 2);
    controller.onOptionSelected(s->questions->at(0), "C");
    QCOMPARE(spy.count(), 3);
    // The controller writes through the subject's handler, so the answer can be read straight from
    // the subject.
    QCOMPARE(s->questionAttemptHandler.getActivity(s->questions->at(0))->attempt, std::optional<QString>("C"));
    QCOMPARE(s->questionAttemptHandler.attemptCount(), 1);
  }
};

WF_REGISTER_TEST(ExamRecordsTest)
#include "exam_records_test.moc"
