// Answers, results and bookmarks through their data-access classes, on temporary files.
#include "database/bookmarked_question_db.h"
#include "database/cache/cache_handler.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/tables.h"
#include "db_fixture.h"
#include "result_fixture.h"
#include "test_registry.h"
#include "util/core/clock.h"

#include <QTest>

using namespace wf;
using wf::test::at;
using wf::test::await;
using wf::test::failureOf;
using wf::test::savedResult;
using wf::test::subjectResult;
using wf::test::TempDb;

namespace {

// The session id is derived from the course, so course 3 gets session 103. A topicId of nullopt
// makes an answer that belongs to no topic.
QuestionAttempt answer(int courseId, int questionId, std::optional<int> topicId, const QString& option, int correct,
                       int timeSpent = 30) {
  QuestionAttempt a;
  a.course_id = courseId;
  a.course_session_id = 100 + courseId;
  a.question_id = questionId;
  a.topic_id = topicId;
  a.attempt = option;
  a.is_correct = correct;
  a.time_spent = timeSpent;
  return a;
}

// A topic and an answer in the subject's result: the two maps the store keeps as JSON texts.
void addTopicAndAnswer(ExamCourseResult& r) {
  TopicResult topic;
  // The numbers agree with each other: one correct and one wrong question make two in all.
  topic.correctQuestions = {11};
  topic.wrongQuestions = {12};
  topic.numOfQuestions = 2;
  topic.totalTimeSpent = 20;
  r.topic_results.put(5, topic);
  // Written through ->, so the result passed in must already hold an activities map.
  r.question_activities->put(11, QuestionActivity{7, 10, QString("A"), true, false});
}

// A result as a submission stores it, stamped by the database.
ExamResult examResult(const QString& reference, std::optional<int> eventId = std::nullopt, int subjects = 2) {
  // createdAt stays empty so that the time comes from the database side, and a test can set it
  // through Clock. The percentage lies above 100 and has decimals, so rounding or capping on the
  // way would show.
  ExamResult r = savedResult({.reference = reference,
                              .courses = subjects,
                              .percent = 110.85,
                              .eventId = eventId,
                              .createdAt = std::nullopt,
                              .subjectRows = true});
  // Every subject gets filled maps; with empty ones, the comparison after reading back would prove
  // little.
  for (ExamCourseResult& subject : r.examCourseResults) addTopicAndAnswer(subject);
  return r;
}

// Counts the rows in the table itself, past the data-access classes and their limits. A table name
// can't be bound as a parameter, so it is quoted into the text, and step() has to run before the
// column can be read.
qint64 rowCount(TempDb& temp, const QString& table) {
  return await(temp.conn().run([table](db::Database& db) {
    db::Statement st = db.sqlite().prepare("SELECT COUNT(*) FROM " + db::quoteIdentifier(table) + ";");
    st.step();
    return std::get<qint64>(st.column(0));
  }));
}

}  // namespace

// Each test opens its own temporary database under its own name, so no rows pass from one to
// another. The clock is the state they share.
class TestAnswerResultDao : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this after every test function, a failed one too, so a time fixed by one test
  // doesn't reach the next.
  void cleanup() { Clock::setNowForTests({}); }

  void secondSaveKeepsFirstTimeAndCreation() {
    TempDb temp("attempt_second_save");
    QuestionAttemptDb attempts(&temp.conn());
    Clock::setFixedForTests(at("2024-03-09 10:00:00"));
    await(attempts.updateOrCreate(answer(3, 42, 5, "A", 0, 30)));
    Clock::setFixedForTests(at("2024-03-10 11:00:00"));
    // Only the question id matches the first save. The option, the mark and updated_at must
    // change, while the time spent (30, not 99), course 3, topic 5 and created_at stay from the
    // first.
    await(attempts.updateOrCreate(answer(9, 42, 6, "B", 1, 99)));  // same question, another subject

    // Reads the stored rows directly, so a second row or a changed timestamp can't be hidden by
    // the data-access class.
    const auto row = await(temp.conn().run([](db::Database& db) { return db.select<db::QuestionAttemptData>(); }));
    QCOMPARE(row.size(), std::size_t(1));
    QCOMPARE(*row[0].attempt, QString("B"));
    QCOMPARE(*row[0].is_correct, qint64(1));
    QCOMPARE(row[0].time_spent, qint64(30));
    QCOMPARE(*row[0].course_id, qint64(3));
    QCOMPARE(*row[0].topic_id, qint64(5));
    QCOMPARE(*row[0].created_at, QString("2024-03-09 10:00:00"));
    QCOMPARE(*row[0].updated_at, QString("2024-03-10 11:00:00"));
    const auto found = await(attempts.fetchByQuestionId(42));
    QVERIFY(found.has_value());
    QCOMPARE(found->attempt, QString("B"));
  }

  void racingSavesOfOneQuestionStoreOneRow() {
    TempDb temp("attempt_race");
    QuestionAttemptDb attempts(&temp.conn());
    std::vector<QFuture<void>> saves;
    // All 20 saves are started before the first is awaited, so they can overlap. If looking for
    // the row and inserting it were separate tasks, two saves could both find nothing and both
    // insert.
    for (int i = 0; i < 20; ++i) saves.push_back(attempts.updateOrCreate(answer(3, 7, 1, i % 2 ? "A" : "B", i % 2)));
    for (auto& f : saves) await(f);
    // Which answer wins is left open; only the single row is required.
    QCOMPARE(rowCount(temp, "question_attempt"), qint64(1));
  }

  void counts_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("expected");
    // The five are three answers in topic 1, one in topic 2 and one without a topic, which counts
    // for the course but for no topic.
    QTest::newRow("attempts of course 3") << 0 << 5;
    QTest::newRow("correct of course 3") << 1 << 2;
    // The answer of course 4 is also in topic 1, so a query by topic alone would give 4 here.
    QTest::newRow("attempts of course 3 topic 1") << 2 << 3;
    QTest::newRow("correct of course 3 topic 1") << 3 << 1;
    QTest::newRow("failed of course 3 topic 1") << 4 << 2;
  }
  void counts() {
    QFETCH(int, which);
    QFETCH(int, expected);
    TempDb temp("attempt_counts");
    QuestionAttemptDb attempts(&temp.conn());
    // course 3: topic 1 (correct, wrong, wrong), topic 2 (correct), no topic (wrong); course 4: topic 1 correct
    for (const auto& a : {answer(3, 1, 1, "A", 1), answer(3, 2, 1, "B", 0), answer(3, 3, 1, "C", 0),
                          answer(3, 4, 2, "A", 1), answer(3, 5, std::nullopt, "D", 0), answer(4, 6, 1, "A", 1)})
      await(attempts.create(a));
    // -1 can't be a count, so a row without a case below fails instead of passing by chance.
    int got = -1;
    switch (which) {
      case 0: got = await(attempts.getAttemptsByCourse(3)); break;
      case 1: got = await(attempts.getCorrectAttemptsByCourse(3)); break;
      case 2: got = await(attempts.getAttemptsByCourseTopic(3, 1)); break;
      case 3: got = await(attempts.getCorrectAttemptsByCourseTopic(3, 1)); break;
      case 4: {
        const auto failed = await(attempts.fetchFailAttemptsByCourseTopic(3, 1));
        for (const auto& f : failed) QCOMPARE(f.is_correct, 0);
        got = int(failed.size());
        break;
      }
    }
    QCOMPARE(got, expected);
  }

  void deletingAnswersRemovesTheCachedAnalyses() {
    TempDb temp("attempt_delete");
    QuestionAttemptDb attempts(&temp.conn());
    CacheHandler cache(temp.conn());
    PerformanceMap perf;
    perf.put(3, UserPerformance(4, 2, 10));
    // The caches are filled again before the second deletion, because the first one has already
    // removed two of them.
    auto fill = [&] {
      await(cache.setPerformanceAnalysis(perf));
      await(cache.setCoursePerformanceAnalysis(3, perf));
      await(cache.setCoursePerformanceAnalysis(4, perf));
    };
    await(attempts.create(answer(3, 1, 1, "A", 1)));
    await(attempts.create(answer(3, 2, 2, "A", 1)));
    fill();
    QCOMPARE(await(attempts.deleteByCourseTopic(3, 99)), 0);  // nothing matches: caches go anyway
    QVERIFY(!await(cache.getPerformanceAnalysis()).has_value());
    QVERIFY(!await(cache.getCoursePerformanceAnalysis(3)).has_value());
    // Only the overall analysis and that of the affected course are dropped; course 4 keeps its
    // own.
    QVERIFY(await(cache.getCoursePerformanceAnalysis(4)).has_value());
    fill();
    // Both answers of course 3 go, whatever their topic, and the result is the number of rows
    // deleted.
    QCOMPARE(await(attempts.deleteByCourse(3)), 2);
    QVERIFY(!await(cache.getPerformanceAnalysis()).has_value());
    QCOMPARE(rowCount(temp, "question_attempt"), qint64(0));
  }

  void resultIsStoredOnceWithItsSubjects() {
    TempDb temp("result_once");
    ExamResultDb results(&temp.conn());
    Clock::setFixedForTests(at("2024-05-01 09:30:00"));
    const ExamResult result = examResult("ref1");
    await(results.createExamResultAndChildren(result));
    // The same reference a second time must add nothing: one result row, and two subject rows
    // rather than four.
    await(results.createExamResultAndChildren(result));
    QCOMPARE(rowCount(temp, "exam_result"), qint64(1));
    QCOMPARE(rowCount(temp, "exam_course_result"), qint64(2));

    const auto stored = await(results.fetchByReference("ref1"));
    QVERIFY(stored.has_value());
    QCOMPARE(stored->examCourseResults.size(), std::size_t(2));
    // The number of questions follows the subjects loaded with the result: 81 for these two, and 0
    // for "ref2" below, which has none.
    QCOMPARE(stored->num_of_questions, 81);
    QCOMPARE(stored->is_uploaded, 0);
    // The result was handed over without a time, so this is the fixed clock's time at the save.
    QCOMPARE(*stored->created_at, QString("2024-05-01 09:30:00"));
    QCOMPARE(stored->score_percent, 110.85);
    const ExamCourseResult& first = stored->examCourseResults[0];
    QCOMPARE(first.reference, QString("ref1-s0"));
    // Both maps are kept as JSON text, so equality here shows that keys and values survive writing
    // and parsing.
    QVERIFY(first.topic_results == result.examCourseResults[0].topic_results);
    QVERIFY(*first.question_activities == *result.examCourseResults[0].question_activities);

    // A result without subjects is still stored, as a row of its own.
    ExamResult alone = examResult("ref2", std::nullopt, 0);
    await(results.createExamResultAndChildren(alone));
    QCOMPARE(rowCount(temp, "exam_result"), qint64(2));
    QCOMPARE(await(results.fetchByReference("ref2"))->num_of_questions, 0);
    QVERIFY(!await(results.fetchByReference("nope")).has_value());
  }

  void failingSubjectInsertLeavesNothingAndRetrySucceeds() {
    TempDb temp("result_atomic");
    ExamResultDb results(&temp.conn());
    await(temp.conn().run([](db::Database& db) {
      // The trigger refuses only the second subject, so the result and "ref1-s0" can already be
      // written when the save fails. This is what tests that all the rows share one transaction.
      db.sqlite().exec(
          "CREATE TRIGGER refuse BEFORE INSERT ON exam_course_result WHEN NEW.reference = 'ref1-s1' "
          "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }));
    const QString error = failureOf(results.createExamResultAndChildren(examResult("ref1")));
    QVERIFY2(error.contains("disk full"), qPrintable(error));
    // Both tables must be empty again; a result left without its subjects would count as stored.
    QCOMPARE(rowCount(temp, "exam_result"), qint64(0));
    QCOMPARE(rowCount(temp, "exam_course_result"), qint64(0));

    await(temp.conn().run([](db::Database& db) { db.sqlite().exec("DROP TRIGGER refuse;"); }));
    // The same reference is saved again. Had the failed try left its result row, the rule of
    // storing a reference once would skip this save and the subjects would be lost.
    await(results.createExamResultAndChildren(examResult("ref1")));
    QCOMPARE(rowCount(temp, "exam_course_result"), qint64(2));
  }

  void saveOnAFailedDatabaseReachesTheCaller() {
    const QString dir = wf::test::freshDataDir("result_no_db");
    // An ordinary file stands where the database path needs a folder, so the database can't be
    // opened or created below it.
    QFile blocker(dir + "/blocked");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    db::DbConnection conn([dir] { return dir + "/blocked/drift_app.db"; });
    // failureOf gives the error text of the save, so an empty text would mean that the failure was
    // swallowed on its way to the caller.
    QVERIFY(!failureOf(ExamResultDb(&conn).createExamResultAndChildren(examResult("r"))).isEmpty());
    QVERIFY(!failureOf(QuestionAttemptDb(&conn).updateOrCreate(answer(1, 1, 1, "A", 1))).isEmpty());
  }

  void listsAreBoundedAndNewestFirst() {
    TempDb temp("result_lists");
    ExamResultDb results(&temp.conn());
    ExamCourseResultDb subjects(&temp.conn());
    await(temp.conn().run([](db::Database& db) {
      // One transaction for all the rows saves a commit per insert.
      db.transaction([&] {
        for (int i = 1; i <= 105; ++i) {
          // The rows are inserted directly, without subjects, because only the length and order of
          // the list matter here.
          db::ExamResultCompanion c;
          c.reference = "r" + QString::number(i);
          c.username = QString("Ada");
          c.mode = QString("exam");
          c.content_type = QString("main");
          c.exam_type = QString("mock");
          c.duration = 60;
          c.score = i;
          c.num_of_courses = 1;
          c.score_percent = 50.0;
          db.insert(c);
        }
      });
    }));
    const auto all = await(results.fetchAll());
    // Of 105 rows the newest 100 are listed, r105 down to r6; r1 to r5 fall off the end.
    QCOMPARE(all.size(), std::size_t(100));
    QCOMPARE(all.front().reference, QString("r105"));
    QCOMPARE(all.back().reference, QString("r6"));
    // The list carries results without their subjects, and so without a number of questions; the
    // lookups by reference and by event do load them.
    QVERIFY(all.front().examCourseResults.empty());
    QCOMPARE(all.front().num_of_questions, 0);

    for (int i = 1; i <= 25; ++i)
      await(subjects.create(subjectResult({.examReference = "x", .reference = QString("s%1").arg(i), .courseId = 8})));
    await(subjects.create(subjectResult({.examReference = "x", .reference = "other", .courseId = 9})));
    const auto history = await(subjects.fetchByCourseId(8));
    // The history of a course stops at 20, so s25 down to s6 remain of the 25, and the row of
    // course 9 must not appear.
    QCOMPARE(history.size(), std::size_t(20));
    QCOMPARE(history.front().reference, QString("s25"));
    QCOMPARE(history.back().reference, QString("s6"));
    // The subjects of one exam are not cut at 20: all 25 rows of course 8 and the one of course 9
    // come back.
    QCOMPARE(await(subjects.fetchByExamReference("x")).size(), std::size_t(26));
  }

  void eventLookupGivesTheNewestResultOfTheEvent() {
    TempDb temp("result_event");
    ExamResultDb results(&temp.conn());
    QVERIFY(!await(results.fetchByEventId(4)).has_value());
    await(results.createExamResultAndChildren(examResult("old", 4)));
    await(results.createExamResultAndChildren(examResult("new", 4)));
    // Saved last but for another event, so a lookup that took the newest result of all would
    // return this one.
    await(results.createExamResultAndChildren(examResult("else", 5)));
    const auto found = await(results.fetchByEventId(4));
    QCOMPARE(found->reference, QString("new"));
    QCOMPARE(found->examCourseResults.size(), std::size_t(2));
  }

  void uploadMarkAndDelete() {
    TempDb temp("result_delete");
    ExamResultDb results(&temp.conn());
    await(results.createExamResultAndChildren(examResult("ref1")));
    // The star applies to the id, not to the lookup: -> goes through the found result first, then
    // the optional id is dereferenced.
    const int id = *await(results.fetchByReference("ref1"))->id;
    await(results.markAsUploaded(id));
    await(results.markAsUploaded(id + 50));  // no such row: nothing changes, no failure
    QCOMPARE(await(results.fetchByReference("ref1"))->is_uploaded, 1);

    QCOMPARE(await(results.deleteById(id)).message, Res::kDeleted);
    // Deleting a row that is already gone is reported through the message, not as a failed future.
    QCOMPARE(await(results.deleteById(id)).message, Res::kFailed);
    // Deleting the result leaves its subject rows in place, so the history of course 10 still has
    // its entry.
    QCOMPARE(await(ExamCourseResultDb(&temp.conn()).fetchByCourseId(10)).size(), std::size_t(1));
  }

  void bookmarks() {
    TempDb temp("bookmarks");
    BookmarkedQuestionDb bookmarks(&temp.conn());
    BookmarkedQuestion b;
    b.course_id = 3;
    b.course_session_id = 7;
    b.course_code = "MTH";
    b.question_no = 4;
    b.question_id = 77;
    b.content_type = "literature";
    b.question = "<p>Which?</p>";
    QCOMPARE(await(bookmarks.create(b)).message, Res::kBookmarked);
    // A second bookmark of the same question is answered with a message of its own and adds no
    // row.
    QCOMPARE(await(bookmarks.create(b)).message, Res::kAlreadyBookmarked);
    const auto stored = await(bookmarks.fetchByQuestionId(77));
    QVERIFY(stored.has_value());
    QCOMPARE(stored->content_type, QString("literature"));
    QCOMPARE(stored->session.value_or("<none>"), QString(""));

    for (int i = 0; i < 104; ++i) {
      // The same object is reused with a new question id, which is enough to make it a different
      // bookmark.
      b.question_id = 1000 + i;
      await(bookmarks.create(b));
    }
    const auto all = await(bookmarks.fetchAll());
    // 105 bookmarks are stored and the newest 100 listed, questions 1103 down to 1004.
    QCOMPARE(all.size(), std::size_t(100));
    QCOMPARE(all.front().question_id, 1103);
    // The bookmark of question 77 is the oldest and no longer in that list, yet it can still be
    // deleted by its id.
    QCOMPARE(await(bookmarks.deleteById(*stored->id)).message, Res::kDeleted);
    QCOMPARE(await(bookmarks.deleteById(*stored->id)).message, Res::kFailed);
  }
};

WF_REGISTER_TEST(TestAnswerResultDao)
#include "test_answer_result_dao.moc"
