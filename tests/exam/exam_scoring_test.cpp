// Scoring an examination: subject percentages rounded to 0.05 and summed, subject and topic
// results, and a second calculation reusing the kept subject results.
#include "dto/exam/exam_result.h"
#include "exam_fixtures.h"
#include "models/exam/exam.h"
#include "support/exam/exam_numbers.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;
using namespace wf::test;

// Follows answers to the final figures. Attempts and times set through a subject's handler land in
// its activity map; calculate() turns every subject into a subject result with its topics, then
// adds these up into the exam result kept on the exam. A later calculate() starts from those kept
// subject results, so changed answers do not reach the score. Percentages are compared as text,
// which also pins how they are displayed.
class ExamScoringTest : public QObject {
  Q_OBJECT

 private slots:
  void totals_data() {
    QTest::addColumn<QList<int>>("counts");    // per subject: questions
    QTest::addColumn<QList<int>>("corrects");  // per subject: right answers
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<QString>("scorePercent");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("numOfQuestions");
    QTest::newRow("27 of 40") << QList<int>{40} << QList<int>{27} << QStringList{"67.5"} << "67.5" << 27 << 40;
    // 27 of 40 is 67.5 and 13 of 30 is 43.333, which rounds to 43.35; the sum is 110.85. The total
    // is a sum over subjects, not an average, and may pass 100.
    QTest::newRow("27 of 40 and 13 of 30")
        << QList<int>{40, 30} << QList<int>{27, 13} << QStringList{"67.5", "43.35"} << "110.85" << 40 << 70;
    // 66.667 goes down to 66.65 and 33.333 up to 33.35, so the sum is exactly 100.0.
    QTest::newRow("thirds round each subject, then the sum")
        << QList<int>{3, 3, 3} << QList<int>{2, 1, 0} << QStringList{"66.65", "33.35", "0.0"} << "100.0" << 3 << 9;
    // A subject with no questions must give 0.0 and not divide by zero.
    QTest::newRow("subject without questions")
        << QList<int>{0, 10} << QList<int>{0, 10} << QStringList{"0.0", "100.0"} << "100.0" << 10 << 10;
    QTest::newRow("all four full") << QList<int>{40, 40, 40, 40} << QList<int>{40, 40, 40, 40}
                                   << QStringList{"100.0", "100.0", "100.0", "100.0"} << "400.0" << 160 << 160;
  }
  void totals() {
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, corrects);
    QFETCH(QStringList, percents);
    QFETCH(QString, scorePercent);
    QFETCH(int, score);
    QFETCH(int, numOfQuestions);
    std::vector<ExamCoursePtr> subjects;
    for (int i = 0; i < counts.size(); ++i) {
      subjects.push_back(subject(i + 1, QStringLiteral("S%1").arg(i + 1), counts[i]));
      // Adds one wrong answer when at least two questions are left over, so one stays unanswered
      // too: 40 - 27 = 13 gives 1, while 3 - 2 = 1 gives 0. Neither kind may add to the score.
      answer(*subjects.back(), corrects[i], 1 < counts[i] - corrects[i] ? 1 : 0);
    }
    Exam exam(120, subjects, "User");
    exam.prepareForStart();
    exam.calculate();
    // Must come before the dereference: a failed QVERIFY leaves the test function, so an empty
    // result is never read.
    QVERIFY(exam.examResult);
    const ExamResult& r = *exam.examResult;
    QCOMPARE(r.examCourseResults.size(), std::size_t(counts.size()));
    for (int i = 0; i < counts.size(); ++i) QCOMPARE(realText(r.examCourseResults[i].scorePercent()), percents[i]);
    QCOMPARE(realText(r.score_percent), scorePercent);
    QCOMPARE(r.score, score);
    QCOMPARE(r.num_of_questions, numOfQuestions);
    QCOMPARE(r.num_of_courses, int(counts.size()));
  }

  void identityFromExam_data() {
    QTest::addColumn<int>("hasEvent");  // 0 none, 1 event showing results, 2 event hiding them
    QTest::addColumn<bool>("showResult");
    QTest::newRow("no event") << 0 << true;
    QTest::newRow("event shows results") << 1 << true;
    QTest::newRow("event hides results") << 2 << false;
  }
  void identityFromExam() {
    QFETCH(int, hasEvent);
    QFETCH(bool, showResult);
    // Designated initializers have to follow the order in which the fields are declared, so keep
    // the order when adding one.
    ExamOptions o{
        .exam_no = "A7", .contentType = "literature", .examType = "challenge", .mode = "study", .reference = "ref-1"};
    if (hasEvent) {
      Event e;
      e.id = 17;
      // Only an event can hide the results; without one show_result is true.
      e.show_result = hasEvent == 1;
      o.event = e;
      o.event_id = 17;
    }
    Exam exam(45, {subject(1, "ENG", 2)}, "Ada", o);
    // With false, only the exam's identity is copied and no subject is scored, so the list stays
    // empty and the percentage 0.
    const ExamResult r = ExamResult::fromExam(exam, false);
    QCOMPARE(r.show_result, showResult);
    QCOMPARE(r.username, QString("Ada"));
    QCOMPARE(r.mode, QString("study"));
    QCOMPARE(r.duration, 45);
    QCOMPARE(r.reference, QString("ref-1"));
    QCOMPARE(r.exam_no, std::optional<QString>("A7"));
    QCOMPARE(r.content_type, QString("literature"));
    QCOMPARE(r.exam_type, QString("challenge"));
    QCOMPARE(r.event_id, hasEvent ? std::optional<int>(17) : std::nullopt);
    QCOMPARE(r.num_of_courses, 1);
    QVERIFY(r.examCourseResults.empty());  // not calculated
    QCOMPARE(r.score_percent, 0.0);
  }

  // Right, wrong, unanswered with and without an activity, across two topics and none.
  void subjectAndTopicResults() {
    std::vector<Question> qs{question(1, 50, 7), question(2, 50, 7), question(3, 50, 7), question(4, 50, 8),
                             question(5, 50)};
    // The count of 6 is one more than the list, to tell the two apart below. The map passed in is
    // empty, and the test relies on make() adding an activity per question, since setAttempt()
    // throws without one.
    auto s = ExamCourse::make(course(3, "MTH"), session(50, 3, "2019"), std::nullopt, std::nullopt, 6,
                              {.questions = qs, .questionActivities = std::make_shared<QuestionActivityMap>()});
    s->questionActivities->remove(4);  // question 4 has no activity at all
    auto& h = s->questionAttemptHandler;
    h.setAttempt(qs[0], "A");  // right
    h.setAttempt(qs[1], "C");  // wrong
    h.updateTimeSpent(qs[0], 10);
    h.updateTimeSpent(qs[1], 20);
    h.updateTimeSpent(qs[2], 5);  // seen, left unanswered
    h.setAttempt(qs[4], "");      // an empty choice still counts as answered (and wrong)
    s->questionActivities->find(1)->visited = true;

    Exam exam(60, {s}, "User", {.reference = "exam-42"});
    exam.calculate();
    const ExamCourseResult& r = exam.examResult->examCourseResults.at(0);
    QCOMPARE(r.title, QString("MTH  - 2019"));
    // Pins the two blanks after the code: 3 + 2 + 2 + 4 = 11 characters.
    QCOMPARE(r.title.size(), 11);
    QCOMPARE(r.course_id, 3);
    QCOMPARE(r.course_session_id, std::optional<int>(50));
    QCOMPARE(r.score, 1);
    QCOMPARE(r.num_of_questions, 6);  // the subject's count, not the list length
    // The subject's count less the listed questions without an answer, 6 - 2 = 4; it is not a
    // tally of the three attempts set above.
    QCOMPARE(r.attempted, 6 - 2);     // questions 3 and 4 unanswered
    QCOMPARE(r.visited, 1);
    // 10 + 20 + 5; time on an unanswered question counts too.
    QCOMPARE(r.time_spent, 35);
    QCOMPARE(r.exam_reference, QString("exam-42"));
    // The reference ends in the course id 3 followed by the session id 50.
    QVERIFY(r.reference.endsWith("350"));
    // The result points to the subject's live map, so answers changed later show up in it.
    QCOMPARE(r.question_activities.get(), s->questionActivities.get());

    // Topics 7 and 8. Question 5 has no topic and appears under neither.
    QCOMPARE(int(r.topic_results.size()), 2);
    const TopicResult* t7 = r.topic_results.find(7);
    QVERIFY(t7);
    QCOMPARE(t7->correctQuestions, std::vector<int>{1});
    // Question 3 was seen but not answered, and the topic counts it as wrong.
    QCOMPARE(t7->wrongQuestions, (std::vector<int>{2, 3}));
    QCOMPARE(t7->numOfQuestions, 3);
    QCOMPARE(t7->totalTimeSpent, 35);
    const TopicResult* t8 = r.topic_results.find(8);
    QVERIFY(t8);  // the topic is listed though its only question had no activity
    // Only questions with an activity are counted for a topic.
    QCOMPARE(t8->numOfQuestions, 0);
    QVERIFY(t8->wrongQuestions.empty());
  }

  void titleAndReferenceWithoutSession() {
    auto s = subject(4, "ENG", 3, false);
    Exam exam(60, {s}, "User");
    exam.calculate();
    const ExamCourseResult& r = exam.examResult->examCourseResults.at(0);
    QCOMPARE(r.title, QString("ENG "));
    QCOMPARE(r.course_session_id, std::nullopt);
    // Course id 4, then the word "null" where the session id would stand.
    QVERIFY(r.reference.endsWith("4null"));
    QCOMPARE(r.reference.size(), 23 + 5);  // 13 digits of time, 10 random, then "4null"
  }

  void calculatingTwiceReusesSubjectResults() {
    auto a = subject(1, "MTH", 4);
    auto b = subject(2, "ENG", 4);
    // 2 of 4 gives 50 and 4 of 4 gives 100, hence the 150.0 below.
    answer(*a, 2, 1);
    answer(*b, 4, 0);
    Exam exam(60, {a, b}, "User");
    exam.calculate();
    // A copy, because the next calculate() replaces the result held by the exam.
    const ExamResult first = *exam.examResult;
    answer(*a, 4, 0);  // an answer changed after scoring does not rescore the subject
    exam.calculate();
    const ExamResult& second = *exam.examResult;
    QCOMPARE(second.examCourseResults.size(), std::size_t(2));
    // References contain the time and random digits, so equal ones show that the subject results
    // were kept and not built again.
    for (std::size_t i = 0; i < 2; ++i)
      QCOMPARE(second.examCourseResults[i].reference, first.examCourseResults[i].reference);
    QCOMPARE(second.score, first.score);
    QCOMPARE(second.score_percent, 150.0);
    QCOMPARE(second.num_of_questions, 8);
  }

  // A subject whose questions were never loaded is an error, unlike one with zero questions, which
  // scores 0.0.
  void scoringWithoutQuestionsFails() {
    auto s = ExamCourse::required(10, course(1, "MTH"), session(10, 1, "2019"));
    Exam exam(60, {s}, "User");
    QVERIFY_THROWS_EXCEPTION(std::logic_error, exam.calculate());
  }

  void rounding_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("rounded");
    // 66.667 / 0.05 = 1333.33, which rounds to 1333 steps, or 66.65.
    QTest::newRow("two thirds") << 200.0 / 3 << "66.65";
    QTest::newRow("13 of 30") << 1300.0 / 30 << "43.35";
    QTest::newRow("half up") << 0.025 << "0.05";
    // Exactly half a step moves away from zero on both sides, so negative values mirror positive
    // ones.
    QTest::newRow("half away from zero") << -0.025 << "-0.05";
    QTest::newRow("whole") << 40.0 << "40.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("sum of rounded") << 67.5 + 43.35 << "110.85";
  }
  void rounding() {
    QFETCH(double, x);
    QFETCH(QString, rounded);
    // Compared as text, so a result with stray digits such as 66.65000000000001 would fail.
    QCOMPARE(realText(roundToDecimal(x)), rounded);
  }
  // NaN and infinity have no nearest step; they must throw and not slip into a sum of percentages.
  void roundingRefusesNonFinite() {
    QVERIFY_THROWS_EXCEPTION(std::domain_error, roundToDecimal(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, roundToDecimal(std::numeric_limits<double>::infinity()));
  }
  void realTexts_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // Whole values keep ".0", so a real can be told from an integer in the text.
    QTest::newRow("whole") << 110.0 << "110.0";
    QTest::newRow("short") << 67.5 << "67.5";
    // realText() does not round: it gives the fewest digits that read back as the same double, and
    // 0.1 + 0.2 is not the double 0.3.
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("negative whole") << -3.0 << "-3.0";
  }
  void realTexts() {
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(realText(x), text);
  }
};

WF_REGISTER_TEST(ExamScoringTest)
#include "exam_scoring_test.moc"
