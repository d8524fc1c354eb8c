// The analyses against counts worked out by hand on a small answer table, the cache they fill
// and use, and the figures the screens show.
#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/question_attempt_db.h"
#include "support/file_reader/content_files.h"
#include "support/performance_analysis/performance_analysis.h"
#include "support/performance_analysis/performance_figures.h"
#include "support/performance_analysis/performance_sources.h"
#include "answer_rows.h"
#include "db_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace wf;
using wf::test::await;

namespace {

// The first answers are the right ones: a total of 8 with 6 correct from question 200 stores
// questions 200 to 207, of which 200 to 205 are right. Callers start each batch at another
// hundred, so question ids do not overlap within a test.
void store(db::DbConnection& conn, int course, int topic, int total, int correct, int firstQuestion) {
  QuestionAttemptDb dao(&conn);
  for (int i = 0; i < total; ++i) await(dao.create(wf::test::answerRow(course, topic, firstQuestion + i, i < correct)));
}

Topic topic(int id, int questions) {
  Topic t;
  t.id = id;
  t.title = "Topic " + QString::number(id);
  t.questions_count = questions;
  return t;
}

// The expected question count is added up from the content files, so these tests do not depend on
// fixed numbers of questions.
int sessionTotal(const Course& course) {
  int sum = 0;
  for (const auto& s : ContentFiles("main").listCourseSessions(course.id)) sum += s.questions_count;
  return sum;
}

}  // namespace

class PerformanceAnalysisTest : public QObject {
  Q_OBJECT

 private slots:
  void topicCountsAreHandComputed() {
    test::TempDb db("perf-topics");
    store(db.conn(), 7, 1, 5, 5, 100);  // 5 answers, all correct
    store(db.conn(), 7, 2, 8, 6, 200);  // more answers than the topic's 5 questions
    store(db.conn(), 8, 1, 4, 1, 300);  // same topic id in another subject: not counted
    const PerformanceMap map =
        await(AnalyzeTopicsPerformance(7, {topic(2, 5), topic(1, 20), topic(3, 40)}, &db.conn()).run());
    // The keys follow the order in which the topics were passed in, not the order of ids or of
    // stored answers.
    QCOMPARE(map.keys(), (std::vector<int>{2, 1, 3}));
    QCOMPARE(*map.find(1), UserPerformance(5, 5, 20));
    // The 8 answers are not cut down to the topic's 5 questions; that case is dealt with in the
    // shown figures.
    QCOMPARE(*map.find(2), UserPerformance(8, 6, 5));
    // A topic without answers still gets an entry, with zero counts and its question total.
    QCOMPARE(*map.find(3), UserPerformance(0, 0, 40));
  }

  void subjectCountsAreHandComputed() {
    test::TempDb db("perf-subjects");
    const std::vector<Course> courses = ContentFiles("main").listCourses();
    QVERIFY(courses.size() >= 2);
    store(db.conn(), courses[0].id, 1, 10, 4, 100);
    store(db.conn(), courses[0].id, 2, 3, 0, 200);
    store(db.conn(), courses[1].id, 1, 2, 2, 300);
    // The subjects are passed in reverse to show that the result keeps the caller's order.
    const PerformanceMap map = await(AnalyzeCoursesPerformance({courses[1], courses[0]}, &db.conn()).run());
    QCOMPARE(map.keys(), (std::vector<int>{courses[1].id, courses[0].id}));
    // Sums over both topics of the subject: 10 + 3 answers, 4 + 0 right.
    QCOMPARE(*map.find(courses[0].id), UserPerformance(13, 4, sessionTotal(courses[0])));
    QCOMPARE(*map.find(courses[1].id), UserPerformance(2, 2, sessionTotal(courses[1])));
    // Rules out that the totals matched above merely because both were zero.
    QVERIFY(map.find(courses[0].id)->numOfQuestions > 0);
  }

  // The score is the right answers as a percentage of the questions, or of the answers if there
  // are more of those: 4 of 40 is 10, but 6 of 8 answers to 5 questions is 75. Failed is the
  // percentage of answers that were wrong, 6 of 10 being 60. Not attempted is a count, 40 - 10 =
  // 30, and never below zero. Percentages are cut, not rounded: 54.1 shows as 54. No questions and
  // no answers give zeros, without a division by zero.
  void shownFigures_data() {
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("notAttempted");
    QTest::newRow("40 questions, 10 answers, 4 right") << 10 << 4 << 40 << 10 << 60 << 30;
    QTest::newRow("20 questions, 5 answers, 5 right") << 5 << 5 << 20 << 25 << 0 << 15;
    QTest::newRow("more answers than questions") << 8 << 6 << 5 << 75 << 25 << 0;
    QTest::newRow("99.9 percent shows 99") << 1000 << 999 << 1000 << 99 << 0 << 0;
    QTest::newRow("45.9 percent shows 45") << 1000 << 459 << 1000 << 45 << 54 << 0;
    QTest::newRow("nothing at all") << 0 << 0 << 0 << 0 << 0 << 0;
  }
  void shownFigures() {
    QFETCH(int, attempts);
    QFETCH(int, correct);
    QFETCH(int, questions);
    const auto figures = PerformanceFigures::of(UserPerformance(attempts, correct, questions));
    QTEST(figures.score, "score");
    QTEST(figures.failed, "failed");
    QTEST(figures.notAttempted, "notAttempted");
  }

  // The percentage is cut to a whole number before it becomes a share, so 33.3 gives 0.33. Close
  // to the top it jumps to a full circle: 99 stays at 0.99, while 99.5 already gives 1.0.
  void fullCircleShare_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("share");
    QTest::newRow("5") << 5.0 << 0.05;
    QTest::newRow("99") << 99.0 << 0.99;
    QTest::newRow("99.5 fills whole") << 99.5 << 1.0;
    QTest::newRow("100") << 100.0 << 1.0;
    QTest::newRow("33.3 truncated") << 33.3 << 0.33;
  }
  void fullCircleShare() {
    QFETCH(double, percent);
    QFETCH(double, share);
    QCOMPARE(PerformanceFigures::fullCircleFraction(percent), share);
  }

  void subjectLoadFillsTheCacheAndUsesIt() {
    test::TempDb db("perf-subject-cache");
    const std::vector<Course> courses = ContentFiles("main").listCourses();
    store(db.conn(), courses[0].id, 1, 4, 3, 100);
    CacheHandler cache(db.conn());
    QVERIFY(!await(cache.getPerformanceAnalysis()).has_value());

    const CoursePerformanceData first = await(loadCoursePerformance(&db.conn()));
    QCOMPARE(first.courses.size(), courses.size());
    // Each subject has an entry, though just the first one has answers.
    QCOMPARE(first.analysis.size(), courses.size());
    QCOMPARE(*first.analysis.find(courses[0].id), UserPerformance(4, 3, sessionTotal(courses[0])));
    // The write was not waited for, but the worker runs jobs in order.
    const auto stored = await(cache.getPerformanceAnalysis());
    QVERIFY(stored.has_value());
    QCOMPARE(*stored, first.analysis);

    // A cached value is used as it stands, not recomputed.
    PerformanceMap marker;
    // Figures that the four stored answers could not produce, for one subject alone, so a fresh
    // computation could not be mistaken for the cached value.
    marker.put(courses[0].id, UserPerformance(77, 7, 700));
    await(cache.setPerformanceAnalysis(marker));
    QCOMPARE(await(loadCoursePerformance(&db.conn())).analysis, marker);

    // Clearing the subject's answers drops the cached analyses.
    QCOMPARE(await(QuestionAttemptDb(&db.conn()).deleteByCourse(courses[0].id)), 4);
    QVERIFY(!await(cache.getPerformanceAnalysis()).has_value());
    // With the cache dropped, this load counts again: no answers are left, but the question total
    // stays.
    QCOMPARE(*await(loadCoursePerformance(&db.conn())).analysis.find(courses[0].id),
             UserPerformance(0, 0, sessionTotal(courses[0])));
  }

  void topicLoadFillsTheCacheAndTopicClearingDropsIt() {
    test::TempDb db("perf-topic-cache");
    const Course course = ContentFiles("main").listCourses().front();
    const std::vector<Topic> topics = ContentFiles("main").getTopics(course.id);
    QVERIFY(topics.size() >= 2);
    store(db.conn(), course.id, topics[0].id, 6, 2, 100);
    store(db.conn(), course.id, topics[1].id, 2, 1, 200);

    const TopicPerformanceData first = await(loadTopicPerformance(course.id, &db.conn()));
    QCOMPARE(first.topics.size(), topics.size());
    // The analysis keeps the order of the topics file.
    QCOMPARE(first.analysis.keys().front(), topics[0].id);
    QCOMPARE(*first.analysis.find(topics[0].id), UserPerformance(6, 2, topics[0].questions_count));
    CacheHandler cache(db.conn());
    // Topic analyses are cached per subject, so the read needs the subject's id.
    QCOMPARE(await(cache.getCoursePerformanceAnalysis(course.id)), std::optional<PerformanceMap>(first.analysis));

    // Clearing one topic removes its 6 answers and drops the cached analysis of the whole subject,
    // as that holds the figures of all its topics.
    QCOMPARE(await(QuestionAttemptDb(&db.conn()).deleteByCourseTopic(course.id, topics[0].id)), 6);
    QVERIFY(!await(cache.getCoursePerformanceAnalysis(course.id)).has_value());
    const TopicPerformanceData again = await(loadTopicPerformance(course.id, &db.conn()));
    QCOMPARE(*again.analysis.find(topics[0].id), UserPerformance(0, 0, topics[0].questions_count));
    // The other topic's answers must survive and be counted again.
    QCOMPARE(*again.analysis.find(topics[1].id), UserPerformance(2, 1, topics[1].questions_count));
  }

  // A cached analysis that does not read is dropped, computed again and stored anew.
  void unreadableCachedAnalysisIsComputedAgain_data() {
    // The flag chooses which of the two caches gets the bad value, and so which load is tested.
    QTest::addColumn<bool>("topics");
    QTest::addColumn<QString>("value");
    QTest::newRow("subjects, nested too deep")
        << false << QString("{\"1\":") + QString(300, '[') + QString(300, ']') + "}";
    QTest::newRow("subjects, not JSON") << false << "{\"1\":";
    QTest::newRow("topics, nested too deep") << true << QString(300, '[') + QString(300, ']');
    // This value is valid JSON and fails only because a count is given as text.
    QTest::newRow("topics, of the wrong form") << true << R"({"1":{"numOfAttempts":"six"}})";
  }
  void unreadableCachedAnalysisIsComputedAgain() {
    QFETCH(bool, topics);
    QFETCH(QString, value);
    test::TempDb db("perf-unreadable-cache");
    const Course course = ContentFiles("main").listCourses().front();
    const std::vector<Topic> topicList = ContentFiles("main").getTopics(course.id);
    store(db.conn(), course.id, topicList.front().id, 5, 2, 100);
    const QString key = topics ? CacheHandler::coursePerformanceKey(course.id) : CacheHandler::performanceAnalysisKey();
    // Written through CacheDb, because CacheHandler takes a PerformanceMap and could not store an
    // unreadable text.
    await(CacheDb(&db.conn()).create(Cache{{}, {}, key, value, {}}));

    PerformanceMap computed;
    if (topics) {
      computed = await(loadTopicPerformance(course.id, &db.conn())).analysis;
      QCOMPARE(*computed.find(topicList.front().id), UserPerformance(5, 2, topicList.front().questions_count));
    } else {
      computed = await(loadCoursePerformance(&db.conn())).analysis;
      QCOMPARE(*computed.find(course.id), UserPerformance(5, 2, sessionTotal(course)));
    }
    // The worker runs jobs in order: the new value is stored by now, and it reads.
    const auto stored = await(CacheDb(&db.conn()).fetchByKey(key));
    QVERIFY(stored.has_value());
    // Decoding the raw row shows that the bad value was replaced in the table, not just passed
    // over by the load.
    QCOMPARE(CacheHandler::decodePerformance(stored->value), computed);
  }

  void missingTopicsFileGivesAnEmptyList() {
    test::TempDb db("perf-no-topics");
    // Relies on the content having no subject with this id. The load must then end normally with
    // nothing in it, not fail.
    const TopicPerformanceData data = await(loadTopicPerformance(987654, &db.conn()));
    QVERIFY(data.topics.empty());
    QVERIFY(data.analysis.empty());
  }

  // Within each group the subjects follow the order of the analysis, 3, 2, 1, 4, not that of the
  // course list or the user's profile. Both headers appear even when no subject falls under the
  // first.
  void itemsPutTheCandidatesSubjectsFirst_data() {
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no stored user") << false << QStringList{"My Subjects", "Other Subjects", "#3", "#2", "#1", "#4"};
    QTest::newRow("subjects 1 and 3") << true << QStringList{"My Subjects", "#3", "#1", "Other Subjects", "#2", "#4"};
  }
  void itemsPutTheCandidatesSubjectsFirst() {
    QFETCH(bool, withUser);
    QFETCH(QStringList, expected);
    std::vector<Course> courses;
    for (int id : {1, 2, 3, 4}) {
      Course c;
      c.id = id;
      c.course_code = "#" + QString::number(id);
      courses.push_back(c);
    }
    PerformanceMap analysis;
    // The number of attempts equals the subject's id, which lets the loop below check that each
    // item carries its own subject's figures.
    for (int id : {3, 2, 1, 4, 9}) analysis.put(id, UserPerformance(id, 0, 10));  // 9: no such subject
    std::optional<User> user;
    if (withUser) {
      user = User();
      user->subjects = OrderedMap<QString, QString>();
      user->subjects->put("1", "#1");
      user->subjects->put("3", "#3");
      // A key that is not a number must be skipped without disturbing the user's other subjects.
      user->subjects->put("x", "bad key");
    }
    QStringList shown;
    for (const ListItemDto& item : buildCoursePerformanceItems(courses, analysis, user)) {
      shown << (item.isHeader() ? *item.title : item.course->course_code);
      if (!item.isHeader()) QCOMPARE(item.userPerformance->numOfAttempts, item.course->id);
    }
    QCOMPARE(shown, expected);
  }

  // One subject is passed but no figures, so the list is empty altogether, without the two
  // headers.
  void emptyAnalysisGivesNoHeaders() { QVERIFY(buildCoursePerformanceItems({Course()}, {}, std::nullopt).empty()); }
};

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
WF_REGISTER_TEST(PerformanceAnalysisTest)
#include "test_performance_analysis.moc"
