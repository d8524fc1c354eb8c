// Times the database work of the performance pages, the results list, a subject's history and
// the saving of a submitted four-subject exam, on a file of 100,000 answers over 20 subjects
// and 1,000 results. Prints the median of each figure in milliseconds, and the load average of
// the machine; the save beside bare SQLite writing the same rows (WF_BENCH_SAVE_ONLY=1: the save
// alone, over more rounds).
#include "bench_timing.h"
#include "database/cache/cache_handler.h"
#include "database/sql/database.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "dto/exam/topic_result.h"
#include "models/exam/question_activity.h"
#include "database/tables.h"
#include "util/core/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace wf;

namespace {

constexpr int kSubjects = 20;
constexpr int kTopicsPerSubject = 25;
constexpr int kAttempts = 100'000;
constexpr int kResults = 1'000;

using wf::bench::medianMs;

// Fills the tables in a single transaction, so that SQLite commits once and not for each of the
// 105,000 rows, and waits for the job, so that no later timing starts on a half-filled file.
void fill(db::DbConnection& conn) {
  conn.run([](db::Database& db) {
        db.transaction([&] {
          for (int i = 0; i < kAttempts; ++i) {
            db::QuestionAttemptCompanion a;
            a.course_id = 1 + i % kSubjects;
            a.course_session_id = 500 + i % 7;
            a.question_id = 1 + i;
            // Dividing by the subject count first lets each subject meet all 25 topics: i % 25
            // alone would give a subject only five of them, since 20 and 25 share the factor 5.
            // Answer i = 46 goes to subject 7, topic 3, and so does each 500th after it, which
            // makes 200 answers a topic and 5,000 a subject.
            a.topic_id = 1 + (i / kSubjects) % kTopicsPerSubject;
            a.time_spent = 30;
            a.attempt = QString("A");
            a.is_correct = i % 3 == 0 ? 1 : 0;
            a.created_at = QString("2024-03-01 08:00:00");
            a.updated_at = QString("2024-03-01 08:00:00");
            db.insert(a);
          }
          for (int r = 0; r < kResults; ++r) {
            db::ExamResultCompanion e;
            const QString reference = "bench" + QString::number(r);
            e.reference = reference;
            e.username = QString("Ada");
            e.mode = QString("exam");
            e.content_type = QString("main");
            e.exam_type = QString("mock");
            e.duration = 120;
            e.score = 100;
            e.num_of_courses = 4;
            e.score_percent = 250.0;
            db.insert(e);
            for (int s = 0; s < 4; ++s) {
              db::ExamCourseResultCompanion c;
              c.title = QString("MTH  - 2010");
              // Each result takes the next four subjects and wraps after the twentieth: result 3
              // covers subjects 13 to 16. Five results cover them all once, so each subject ends
              // with 200 rows of history.
              c.course_id = 1 + (r * 4 + s) % kSubjects;
              c.exam_reference = reference;
              c.reference = reference + "-" + QString::number(s);
              c.num_of_questions = 45;
              c.score = 20;
              c.visited = 45;
              c.attempted = 44;
              c.time_spent = 900;
              c.topic_results = QString("{}");
              c.question_activities = QString("{}");
              db.insert(c);
            }
          }
        });
      })
      .waitForFinished();
}

ExamResult submittedExam(int n) {
  ExamResult r;
  // The prefix differs from the "bench" one of the filled rows, so a saved result never repeats a
  // reference already in the file, provided that n is new for each save.
  r.reference = "saved" + QString::number(n);
  r.username = "Ada";
  r.mode = "exam";
  r.content_type = "main";
  r.exam_type = "mock";
  r.duration = 120;
  r.num_of_courses = 4;
  for (int s = 0; s < 4; ++s) {
    ExamCourseResult c;
    c.title = "MTH  - 2010";
    c.course_id = 1 + s;
    c.course_session_id = 500;
    c.num_of_questions = 45;
    c.exam_reference = r.reference;
    c.reference = r.reference + "-" + QString::number(s);
    for (int q = 0; q < 45; ++q) {
      c.question_activities->put(900000 + q, QuestionActivity{500, 20, QString("B"), true, false});
    }
    r.examCourseResults.push_back(c);
  }
  return r;
}

std::vector<QuestionAttempt> answersOf(const ExamResult& result, int n) {
  std::vector<QuestionAttempt> out;
  // Every save owns a block of 1,000 question ids and uses 180 of them, the counter running on
  // through the four subjects: n = 2 gives 1,002,001 to 1,002,180. The blocks lie above the filled
  // ids, which end at 100,000, so a look-up finds no earlier row and each answer is a new one.
  int question = 1'000'000 + n * 1000;
  for (const auto& subject : result.examCourseResults) {
    for (int q = 0; q < 45; ++q) {
      QuestionAttempt a;
      a.course_id = subject.course_id;
      a.course_session_id = 500;
      a.question_id = ++question;
      a.topic_id = 1 + q % kTopicsPerSubject;
      a.attempt = "B";
      a.is_correct = q % 2;
      a.time_spent = 20;
      out.push_back(a);
    }
  }
  return out;
}

// The baseline: the same rows written by bare SQLite in one transaction, every value ready
// beforehand: the result, its four subjects and the 180 answers through prepared INSERTs, then
// the cached analyses deleted. Beside it, as the program must (a stored answer is updated, not
// stored twice), each answer after a look-up for an earlier row of its question; and that with
// each answer inside a savepoint of its own.
struct BareRows {
  // The values stand in the order of the column lists in saveBare, which binds them by position: a
  // column added or moved there must be added or moved in bareRowsOf too.
  std::vector<std::vector<db::SqlValue>> result, subjects, answers;
  std::vector<QString> cacheKeys;
};

BareRows bareRowsOf(const ExamResult& result, const std::vector<QuestionAttempt>& answers) {
  BareRows rows;
  const QString now = QStringLiteral("2024-03-01 08:00:00");
  rows.result.push_back({result.username, result.mode, result.reference, result.content_type, result.exam_type,
                         qint64(result.duration), qint64(result.score), qint64(result.num_of_courses),
                         result.score_percent, qint64(1), now});
  for (const ExamCourseResult& c : result.examCourseResults) {
    rows.subjects.push_back({c.title, qint64(c.course_id), db::toSqlValue(c.course_session_id), c.exam_reference,
                             c.reference, qint64(c.score), qint64(c.num_of_questions), qint64(c.visited),
                             qint64(c.attempted), qint64(c.time_spent), dumpJson(topicResultMapToJson(c.topic_results)),
                             dumpJson(activityMapToJson(*c.question_activities)), now});
    rows.cacheKeys.push_back(CacheHandler::coursePerformanceKey(c.course_id));
  }
  // Five keys in all: one for each of the four subjects, and this one for the analysis across
  // them.
  rows.cacheKeys.push_back(CacheHandler::performanceAnalysisKey());
  for (const QuestionAttempt& a : answers)
    rows.answers.push_back({qint64(a.course_id), qint64(a.course_session_id), qint64(a.question_id),
                            db::toSqlValue(a.topic_id), qint64(a.time_spent), a.attempt, qint64(a.is_correct), now,
                            now});
  return rows;
}

// SQLite numbers its parameters from 1, the vector from 0. There must be as many values as
// question marks, since a parameter left unbound is stored as NULL.
void run(db::Statement st, const std::vector<db::SqlValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) st.bind(int(i) + 1, values[i]);
  st.runToEnd();
}

// The order matters: compareSaves casts its index 0 to 2 to this type, and its names and ratios
// rely on the same positions. Each way adds to the one before, so Savepoints does the look-ups as
// well.
enum class Bare { Inserts, LookUps, Savepoints };

void saveBare(db::DbConnection& conn, const BareRows& rows, Bare how) {
  // The rows are captured by reference, which holds only because the call waits for the job before
  // it returns.
  conn.run([&rows, how](db::Database& db) {
        db::SqliteDb& sql = db.sqlite();
        // IMMEDIATE takes the write lock at once rather than at the first INSERT.
        sql.prepare("BEGIN IMMEDIATE;").runToEnd();
        run(sql.prepare("INSERT INTO exam_result (username, mode, reference, content_type, exam_type, duration, score,"
                        " num_of_courses, score_percent, show_result, created_at) VALUES (?,?,?,?,?,?,?,?,?,?,?);"),
            rows.result.front());
        for (const auto& subject : rows.subjects)
          run(sql.prepare("INSERT INTO exam_course_result (title, course_id, course_session_id, exam_reference,"
                          " reference, score, num_of_questions, visited, attempted, time_spent, topic_results,"
                          " question_activities, created_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?);"),
              subject);
        for (const auto& answer : rows.answers) {
          if (how == Bare::Savepoints) sql.prepare("SAVEPOINT bench;").runToEnd();
          if (how != Bare::Inserts) {
            // Only the cost of the search is wanted, so the outcome of the single step is dropped
            // and the INSERT follows in any case. Index 2 of an answer is its question id.
            db::Statement earlier = sql.prepare("SELECT id FROM question_attempt WHERE question_id = ? LIMIT 1;");
            earlier.bind(1, answer[2]);
            (void)earlier.step();
          }
          run(sql.prepare("INSERT INTO question_attempt (course_id, course_session_id, question_id, topic_id,"
                          " time_spent, attempt, is_correct, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?);"),
              answer);
          // Releasing a savepoint inside a transaction only folds its work into the outer one;
          // nothing is lasting until the COMMIT below.
          if (how == Bare::Savepoints) sql.prepare("RELEASE bench;").runToEnd();
        }
        for (const QString& key : rows.cacheKeys) run(sql.prepare("DELETE FROM cache WHERE key = ?;"), {key});
        sql.prepare("COMMIT;").runToEnd();
      })
      .waitForFinished();
}

// What the exam page does: the result rows beside one job that stores every answer and drops
// the cached analyses in one transaction.
void saveAsTheExamPageDoes(db::DbConnection& conn, const ExamResult& result, std::vector<QuestionAttempt> answers) {
  // Not awaited here, so that the answers' job is started while this one may still be under way.
  // The function returns once both have ended, and the time taken covers the two together.
  QFuture<void> saved = ExamResultDb(&conn).createExamResultAndChildren(result);
  std::vector<int> courseIds;
  for (const auto& subject : result.examCourseResults) courseIds.push_back(subject.course_id);
  QuestionAttemptDb(&conn).saveAnswers(std::move(answers), courseIds).waitForFinished();
  saved.waitForFinished();
}

// The four in turn, each round in another order (so that drift in the machine's speed hits
// all alike); every save writes rows of its own.
void compareSaves(db::DbConnection& conn, int rounds) {
  constexpr int kWays = 4;  // the three bare ones, then the program's
  std::vector<double> times[kWays], ratios, lookUpRatios;
  int n = 0;
  for (int i = 0; i < rounds; ++i) {
    double round[kWays] = {};
    for (int k = 0; k < kWays; ++k) {
      // Round 0 runs the ways as 0, 1, 2, 3, round 1 as 1, 2, 3, 0, and so on, so that each way
      // takes every place in the order about equally often.
      const int which = (k + i) % kWays;
      const ExamResult result = submittedExam(n);
      const std::vector<QuestionAttempt> answers = answersOf(result, n);
      // Counted per save and not per round, or the four ways would write the same references and
      // question ids, and the look-ups would start to find rows.
      ++n;
      // Built for the program's turn too, though unused there, and ahead of the timer: the bare
      // ways are not charged for turning records into values and JSON text, while the program's
      // time includes whatever conversion it does.
      const BareRows rows = bareRowsOf(result, answers);
      QElapsedTimer t;
      t.start();
      if (which == kWays - 1) saveAsTheExamPageDoes(conn, result, answers);
      else saveBare(conn, rows, Bare(which));
      round[which] = double(t.nsecsElapsed()) / 1e6;
    }
    for (int k = 0; k < kWays; ++k) times[k].push_back(round[k]);
    // Compared within the round, where both sides met much the same machine speed: 3 ms for the
    // program beside 2 ms for the plain INSERTs gives 1.5, just within the goal.
    ratios.push_back(round[3] / round[0]);
    lookUpRatios.push_back(round[3] / round[1]);
  }
  using wf::bench::median;
  using wf::bench::percentile;
  const char* names[kWays] = {"baseline: bare SQLite, one INSERT a row", "bare, with a look-up before each answer",
                              "bare, and a savepoint per answer", "the program's save"};
  std::printf("saving a four-subject result of 180 answers, %d rounds (medians):\n", rounds);
  for (int k = 0; k < kWays; ++k)
    std::printf("  %-42s %6.2f ms (min %.2f, max %.2f)\n", names[k], median(times[k]), percentile(times[k], 0),
                percentile(times[k], 1));
  std::printf("  program / bare: %.2f (median of round ratios)  goal <= 1.5\n", median(ratios));
  std::printf("  program / bare with look-ups: %.2f\n", median(lookUpRatios));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // Declared after the temporary folder and so destroyed before it: the connection goes first,
  // then the folder with the database file.
  db::DbConnection conn([path = dir.path() + "/drift_app.db"] { return path; });
  QElapsedTimer fillTimer;
  fillTimer.start();
  fill(conn);
  // Line buffering shows each figure as soon as it is ready, even through a pipe. It has to be set
  // before the first output to the stream, and the fill above prints nothing.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("load average %s\n", qPrintable(wf::bench::loadAverage()));
  std::printf("fill: %d answers, %d results in %.0f ms\n", kAttempts, kResults, double(fillTimer.elapsed()));

  // The presence of the variable decides, not its value: setting it to 0 also selects the save
  // alone.
  if (qEnvironmentVariableIsSet("WF_BENCH_SAVE_ONLY")) {
    compareSaves(conn, 41);
    std::printf("load average %s\n", qPrintable(wf::bench::loadAverage()));
    return 0;
  }
  QuestionAttemptDb attempts(&conn);
  // Both queries are started before either result is awaited, so the figure is for the pair.
  // Subject 7 holds 5,000 answers, 1,667 of them correct.
  std::printf("subject counts (attempts + correct of one subject): %.2f ms\n", medianMs(21, [&] {
                auto all = attempts.getAttemptsByCourse(7);
                auto correct = attempts.getCorrectAttemptsByCourse(7);
                (void)all.result();
                (void)correct.result();
              }));
  // Here each query is awaited before the next begins: 40 queries one after another in every run,
  // with 40 round trips included.
  std::printf("subject counts for all %d subjects: %.2f ms\n", kSubjects, medianMs(5, [&] {
                for (int s = 1; s <= kSubjects; ++s) {
                  (void)attempts.getAttemptsByCourse(s).result();
                  (void)attempts.getCorrectAttemptsByCourse(s).result();
                }
              }));
  std::printf("topic counts (attempts + correct of one topic): %.2f ms\n", medianMs(21, [&] {
                auto all = attempts.getAttemptsByCourseTopic(7, 3);
                auto correct = attempts.getCorrectAttemptsByCourseTopic(7, 3);
                (void)all.result();
                (void)correct.result();
              }));
  std::printf("topic counts for all %d topics of one subject: %.2f ms\n", kTopicsPerSubject, medianMs(5, [&] {
                for (int t = 1; t <= kTopicsPerSubject; ++t) {
                  (void)attempts.getAttemptsByCourseTopic(7, t).result();
                  (void)attempts.getCorrectAttemptsByCourseTopic(7, t).result();
                }
              }));
  std::printf("ExamResultDb::fetchAll: %.2f ms\n",
              medianMs(21, [&] { (void)ExamResultDb(&conn).fetchAll().result(); }));
  // Reads the 200 history rows that the fill gave subject 7.
  std::printf("ExamCourseResultDb::fetchByCourseId: %.2f ms\n",
              medianMs(21, [&] { (void)ExamCourseResultDb(&conn).fetchByCourseId(7).result(); }));
  // The cost of handing over a job and waiting for it, with no database work in it: the part of
  // the figures above that no faster query could remove. So short a time needs more runs for a
  // steady median.
  std::printf("round trip of an empty job: %.3f ms\n",
              medianMs(201, [&] { conn.run([](db::Database&) {}).waitForFinished(); }));
  // Kept for last because it adds 84 results and 15,120 answers, and the reads above are meant for
  // the tables exactly as filled.
  compareSaves(conn, 21);
  std::printf("load average %s\n", qPrintable(wf::bench::loadAverage()));
  return 0;
}
