// Stores a submitted exam: its result with every subject result, its answers, and the removal
// of the cached analyses that they change, in one transaction. So the stored result is the mark
// that the whole exam is stored: a kill at any moment leaves all of it or none, and an
// unfinished copy of the exam whose result is stored is known as saved (PendingExam).
#pragma once

#include "database/db_connection.h"
#include "dto/exam/exam_result.h"
#include "models/question_attempt.h"

#include <QFuture>

#include <vector>

namespace wf {

class SaveSubmittedExam {
 public:
  SaveSubmittedExam(ExamResult result, std::vector<QuestionAttempt> answers, std::vector<int> courseIds,
                    db::DbConnection* connection = nullptr);

  // Stores what is not stored yet: a result already stored under its reference is left as it
  // is, and each answer replaces the stored one of its question. A failure undoes it all.
  QFuture<void> run() const;

 private:
  ExamResult result_;
  std::vector<QuestionAttempt> answers_;
  std::vector<int> courseIds_;
  db::DbConnection& connection_;
};

}  // namespace wf
