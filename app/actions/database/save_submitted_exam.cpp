#include "actions/database/save_submitted_exam.h"

#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"

namespace wf {

SaveSubmittedExam::SaveSubmittedExam(ExamResult result, std::vector<QuestionAttempt> answers,
                                     std::vector<int> courseIds, db::DbConnection* connection)
    : result_(std::move(result)),
      answers_(std::move(answers)),
      courseIds_(std::move(courseIds)),
      connection_(connection ? *connection : db::DbConnection::instance()) {}

QFuture<void> SaveSubmittedExam::run() const {
  return connection_.run([result = result_, answers = answers_, courseIds = courseIds_](db::Database& db) {
    // An answer that fails inside fails the whole: the result must not be stored without them.
    db.transaction([&] {
      ExamResultDb::createIn(db, result);
      QuestionAttemptDb::saveAnswersIn(db, answers, courseIds);
    });
  });
}

}  // namespace wf
