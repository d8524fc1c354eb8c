// Times the database work of the performance pages, the results list, a subject's history and
// the saving of a submitted four-subject exam, on a file of 100,000 answers over 20 subjects
// and 1,000 results. Prints the median of each figure in milliseconds; the save beside the old
// way of saving (WF_BENCH_SAVE_ONLY=1: the save alone, over more rounds).
#include "bench_timing.h"
#include "database/cache/cache_handler.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/tables.h"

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

void fill(db::DbConnection& conn) {
  conn.run([](db::Database& db) {
      db.transaction([&] {
        for (int i = 0; i < kAttempts; ++i) {
          db::QuestionAttemptCompanion a;
          a.course_id = 1 + i % kSubjects;
          a.course_session_id = 500 + i % 7;
          a.question_id = 1 + i;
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
    }).waitForFinished();
}

ExamResult submittedExam(int n) {
  ExamResult r;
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

// The old way, the baseline: the result and its subjects, and beside it each answer saved as
// its own job and transaction one after another, each subject's cached analysis dropped, then
// the overall one.
void saveOneTransactionPerAnswer(db::DbConnection& conn, int n) {
  const ExamResult result = submittedExam(n);
  QFuture<void> saved = ExamResultDb(&conn).createExamResultAndChildren(result);
  CacheHandler cache(conn);
  QuestionAttemptDb attempts(&conn);
  const std::vector<QuestionAttempt> answers = answersOf(result, n);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    attempts.updateOrCreate(answers[i]).waitForFinished();
    if ((i + 1) % 45 == 0) (void)cache.deleteCoursePerformanceAnalysis(answers[i].course_id);
  }
  cache.deletePerformanceAnalysis().waitForFinished();
  saved.waitForFinished();
}

// What the exam page does now: the result rows beside one job that stores every answer (a
// savepoint each) and drops the cached analyses in one transaction.
void saveAsTheExamPageDoes(db::DbConnection& conn, int n) {
  const ExamResult result = submittedExam(n);
  QFuture<void> saved = ExamResultDb(&conn).createExamResultAndChildren(result);
  std::vector<int> courseIds;
  for (const auto& subject : result.examCourseResults) courseIds.push_back(subject.course_id);
  QuestionAttemptDb(&conn).saveAnswers(answersOf(result, n), courseIds).waitForFinished();
  saved.waitForFinished();
}

// Both ways in alternation (so that drift in the machine's speed hits both alike).
void compareSaves(db::DbConnection& conn, int rounds) {
  std::vector<double> before, after, ratios;
  int n = 0;
  auto timed = [&](auto save) {
    QElapsedTimer t;
    t.start();
    save(conn, n++);
    return double(t.nsecsElapsed()) / 1e6;
  };
  for (int i = 0; i < rounds; ++i) {
    double old = 0, now = 0;
    if (i % 2 == 0) {
      old = timed(saveOneTransactionPerAnswer);
      now = timed(saveAsTheExamPageDoes);
    } else {
      now = timed(saveAsTheExamPageDoes);
      old = timed(saveOneTransactionPerAnswer);
    }
    before.push_back(old);
    after.push_back(now);
    ratios.push_back(now / old);
  }
  using wf::bench::median;
  using wf::bench::percentile;
  std::printf("saving a four-subject result of 180 answers, %d alternating rounds (medians):\n", rounds);
  std::printf("  one transaction per answer (baseline): %6.2f ms (min %.2f, max %.2f)\n", median(before),
              percentile(before, 0), percentile(before, 1));
  std::printf("  one job, one transaction (now):        %6.2f ms (min %.2f, max %.2f)  goal <= 10 ms\n", median(after),
              percentile(after, 0), percentile(after, 1));
  std::printf("  now / baseline: %.2f (median of round ratios)\n", median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  db::DbConnection conn([path = dir.path() + "/drift_app.db"] { return path; });
  QElapsedTimer fillTimer;
  fillTimer.start();
  fill(conn);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("fill: %d answers, %d results in %.0f ms\n", kAttempts, kResults, double(fillTimer.elapsed()));

  if (qEnvironmentVariableIsSet("WF_BENCH_SAVE_ONLY")) {
    compareSaves(conn, 41);
    return 0;
  }
  QuestionAttemptDb attempts(&conn);
  std::printf("subject counts (attempts + correct of one subject): %.2f ms\n", medianMs(21, [&] {
                auto all = attempts.getAttemptsByCourse(7);
                auto correct = attempts.getCorrectAttemptsByCourse(7);
                (void)all.result();
                (void)correct.result();
              }));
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
  std::printf("ExamResultDb::fetchAll: %.2f ms\n", medianMs(21, [&] { (void)ExamResultDb(&conn).fetchAll().result(); }));
  std::printf("ExamCourseResultDb::fetchByCourseId: %.2f ms\n",
              medianMs(21, [&] { (void)ExamCourseResultDb(&conn).fetchByCourseId(7).result(); }));
  std::printf("round trip of an empty job: %.3f ms\n", medianMs(201, [&] { conn.run([](db::Database&) {}).waitForFinished(); }));
  compareSaves(conn, 21);
  return 0;
}
