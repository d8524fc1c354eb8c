// The child of kill9_check.py and of the robustness tests: saves exams into one
// application-support folder as the exam page does, one after another, until it is killed.
// Each round keeps its exam as the unfinished exam (its reference and round), stores a cached
// analysis that records how many answers it summarised, then stores the exam's result with its
// three subject results and its ten answers, removing that cache, in one transaction, then
// removes the unfinished exam, and prints "saved <round>". A start first takes the program's
// resume path: an unfinished exam whose result is stored is removed, one that is not is
// submitted again and saved.
//
//   kill_saver <folder>                  save until killed
//   kill_saver --offer <folder>          only the resume path's check: prints "offered kill-<round>"
//                                        or "offered nothing", and exits
//   kill_saver --resume <folder>         the resume path, then exits
//   kill_saver --die-at <point> <folder> kills itself with SIGKILL at that point of the first
//                                        round: keeping, kept, analysed, stored, removing, removed
#include "actions/database/pending_exam.h"
#include "actions/database/save_submitted_exam.h"
#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/db_connection.h"
#include "database/tables.h"
#include "support/prefs/preference_file.h"
#include "support/prefs/prefs_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <csignal>
#include <optional>
#include <cstdio>
#include <cstring>

using namespace wf;

namespace {

constexpr int kSubjects = 3;
constexpr int kAnswers = 10;

QString referenceOf(qint64 round) { return QStringLiteral("kill-%1").arg(round); }

ExamResult roundResult(qint64 round) {
  ExamResult r;
  r.reference = referenceOf(round);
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

// Where the first round of this start kills itself; empty: nowhere.
QByteArray dieAt;
bool firstRound = true;

void point(const char* name) {
  if (firstRound && dieAt == name) std::raise(SIGKILL);
}

template <class T>
T await(QFuture<T> future) {
  future.waitForFinished();
  return future.result();
}

// The resume path of a start: whether an unfinished exam is offered after it.
bool pendingAfterCheck() {
  QEventLoop loop;
  std::optional<bool> pending;
  PendingExam::check(&loop, [&](bool p) {
    pending = p;
    loop.quit();
  });
  if (!pending) loop.exec();  // answered at once when nothing is stored
  return *pending;
}

qint64 storedRound() {
  const auto exam = PrefsHandler::getExamJson();
  return exam ? exam->value("round", qint64(0)) : 0;
}

// The exam submitted: result and answers in one transaction, then its unfinished copy goes.
void save(qint64 round) {
  SaveSubmittedExam(roundResult(round), roundAnswers(round), {10, 11, 12}).run().waitForFinished();
  point("stored");
  if (dieAt == "removing")
    PreferenceFile::setBeforeCommitForTests([] { return firstRound ? (std::raise(SIGKILL), true) : true; });
  PrefsHandler::removeExam();
  PreferenceFile::setBeforeCommitForTests({});
  point("removed");
  std::printf("saved %lld\n", round);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool offerOnly = false, resumeOnly = false;
  int at = 1;
  if (at < argc && std::strcmp(argv[at], "--offer") == 0) offerOnly = true, ++at;
  else if (at < argc && std::strcmp(argv[at], "--resume") == 0) resumeOnly = true, ++at;
  if (at + 1 < argc && std::strcmp(argv[at], "--die-at") == 0) dieAt = argv[at + 1], at += 2;
  if (at + 1 != argc) {
    std::fprintf(stderr, "usage: kill_saver [--offer | --resume | --die-at <point>] <folder>\n");
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[at])).absolutePath();
  QDir().mkpath(folder);
  // The program's own folders, preference store and database connection.
  qputenv("WF_APP_SUPPORT_DIR", QFile::encodeName(folder));
  PrefsHandler::init().waitForFinished();
  db::DbConnection& conn = db::DbConnection::instance();

  const bool pending = pendingAfterCheck();
  if (offerOnly) {
    std::printf("offered %s\n", pending ? qPrintable(referenceOf(storedRound())) : "nothing");
    return 0;
  }
  // The offered exam resumed and submitted again.
  if (pending) save(storedRound());
  if (resumeOnly) return 0;

  auto stored = [&conn] { return await(conn.run([](db::Database& db) { return db.count<db::ExamResultTable>(); })); };
  auto answers = [&conn] {
    return await(conn.run([](db::Database& db) { return db.count<db::QuestionAttemptTable>(); }));
  };
  for (qint64 round = stored() + 1;; ++round) {
    if (dieAt == "keeping")
      PreferenceFile::setBeforeCommitForTests([] { return firstRound ? (std::raise(SIGKILL), true) : true; });
    PrefsHandler::saveExamJson(
        Json{{"reference", referenceOf(round).toStdString()}, {"round", round}, {"padding", std::string(200, 'p')}});
    PreferenceFile::setBeforeCommitForTests({});
    point("kept");
    const qint64 counted = answers();
    conn.run([counted](db::Database& db) {
          CacheDb::createIn(db, CacheHandler::performanceAnalysisKey(),
                            QStringLiteral("{\"answers\":%1}").arg(counted));
        })
        .waitForFinished();
    point("analysed");
    save(round);
    firstRound = false;
  }
}
