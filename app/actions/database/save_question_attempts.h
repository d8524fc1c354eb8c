// Stores the answers of a submitted exam, question by question, and removes the cached
// analyses that they change (each subject's topic analysis and the overall one), all in one
// transaction. An answer that cannot be stored ends the save at that question: the earlier
// answers are kept, the caches are cleared all the same, and the future fails with the error,
// so the page can tell the candidate.
#pragma once

#include "database/db_connection.h"
#include "models/exam/exam.h"
#include "models/question_attempt.h"

#include <QFuture>

#include <memory>
#include <vector>

namespace wf {

class SaveQuestionAttempts {
 public:
  explicit SaveQuestionAttempts(std::shared_ptr<Exam> exam, db::DbConnection* connection = nullptr);

  // The answered questions as rows, in subject then question order; unanswered ones (no
  // activity, no attempt, or an empty attempt) are skipped.
  std::vector<QuestionAttempt> attempts() const;
  // The exam's subjects, whose cached analyses the answers change.
  std::vector<int> courseIds() const;

  QFuture<void> run();

 private:
  std::shared_ptr<Exam> exam_;
  db::DbConnection& connection_;
};

}  // namespace wf
