// The child of kill9_check.py: saves exams into one application-support folder as the exam
// page does, one after another, until it is killed. Each round stores a cached analysis that
// records how many answers it summarised, then the exam's result with its three subject
// results (one transaction), then its ten answers together with the removal of that cache
// (one transaction), then the unfinished-exam preference. A start first finishes the round
// that the last kill cut short.
//
//   kill_saver <folder>
#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/db_connection.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/tables.h"
#include "support/prefs/preference_file.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace wf;

namespace {

constexpr int kSubjects = 3;
constexpr int kAnswers = 10;

ExamResult roundResult(qint64 round) {
  ExamResult r;
  r.reference = QStringLiteral("kill-%1").arg(round);
  r.username = QStringLiteral("Ada");
  r.mode = QStringLiteral("exam");
  r.content_type = QStringLiteral("main");
  r.exam_type = QStringLiteral("mock");
  r.duration = 120;
  r.num_of_courses = kSubjects;
  r.score = 12;
  r.score_percent = 40.0;
  r.show_result = true;
  for (int s = 0; s < kSubjects; ++s) {
    ExamCourseResult c;
    c.title = QStringLiteral("SUBJECT %1").arg(s);
    c.course_id = 10 + s;
    c.course_session_id = 7;
    c.exam_reference = r.reference;
    c.reference = r.reference + QStringLiteral("-s%1").arg(s);
    c.score = 4;
    c.num_of_questions = kAnswers;
    c.visited = kAnswers;
    c.attempted = kAnswers;
    c.time_spent = 300;
    r.examCourseResults.push_back(c);
  }
  return r;
}

std::vector<QuestionAttempt> roundAnswers(qint64 round) {
  std::vector<QuestionAttempt> out;
  for (int k = 0; k < kAnswers; ++k) {
    QuestionAttempt a;
    a.course_id = 10 + k % kSubjects;
    a.course_session_id = 7;
    a.question_id = int(round * kAnswers + k);
    a.topic_id = 5;
    a.attempt = QStringLiteral("A");
    a.is_correct = k % 2;
    a.time_spent = 30;
    out.push_back(a);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kill_saver <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  db::DbConnection conn([folder] { return folder + QStringLiteral("/drift_app.db"); });
  PreferenceFile prefs(folder + QStringLiteral("/preferences.json"));

  auto count = [&conn](auto table) {
    using Table = decltype(table);
    auto f = conn.run([](db::Database& db) { return db.count<Table>(); });
    f.waitForFinished();
    return f.result();
  };
  // A round cut short by the kill is finished first, as a resumed exam is saved again.
  const qint64 stored = count(db::ExamResultTable{});
  if (stored > 0) {
    QuestionAttemptDb(&conn).saveAnswers(roundAnswers(stored), {10, 11, 12}).waitForFinished();
    prefs.set(QStringLiteral("active_exam"), QStringLiteral("{\"round\":%1}").arg(stored));
  }
  qint64 round = stored + 1;
  std::printf("ready %lld\n", round);
  std::fflush(stdout);
  for (;; ++round) {
    const qint64 answers = count(db::QuestionAttemptTable{});
    conn.run([answers](db::Database& db) {
          CacheDb::createIn(db, CacheHandler::performanceAnalysisKey(),
                            QStringLiteral("{\"answers\":%1}").arg(answers));
        })
        .waitForFinished();
    ExamResultDb(&conn).createExamResultAndChildren(roundResult(round)).waitForFinished();
    QuestionAttemptDb(&conn).saveAnswers(roundAnswers(round), {10, 11, 12}).waitForFinished();
    prefs.set(QStringLiteral("active_exam"),
              QStringLiteral("{\"round\":%1,\"padding\":\"%2\"}").arg(round).arg(QString(200, 'p')));
    std::printf("saved %lld\n", round);
    std::fflush(stdout);
  }
}
