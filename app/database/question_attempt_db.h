// Stored answers (table question_attempt): one row per question, found again by question id.
#pragma once

#include "database/db_connection.h"
#include "models/question_attempt.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

namespace db {
struct QuestionAttemptTable;
struct QuestionAttemptCompanion;
}  // namespace db

class QuestionAttemptDb {
 public:
  explicit QuestionAttemptDb(db::DbConnection* connection = nullptr);

  // Inserts the answer, or updates the stored row of the same question (its option, correct
  // flag and updated_at only), as one step so racing saves never store two rows.
  QFuture<void> updateOrCreate(const QuestionAttempt& attempt);
  QFuture<void> create(const QuestionAttempt& attempt);
  QFuture<int> update(const QuestionAttempt& attempt);  // needs the id; gives rows changed
  QFuture<std::optional<QuestionAttempt>> fetchByQuestionId(int questionId);

  QFuture<int> getAttemptsByCourse(int courseId);
  QFuture<int> getCorrectAttemptsByCourse(int courseId);
  QFuture<int> getAttemptsByCourseTopic(int courseId, int topicId);
  QFuture<int> getCorrectAttemptsByCourseTopic(int courseId, int topicId);
  QFuture<std::vector<QuestionAttempt>> fetchFailAttemptsByCourseTopic(int courseId, int topicId);

  // Stores the answers of a submitted exam (each as updateOrCreate) and removes the cached
  // analyses they change (each subject's and the overall one) in one transaction, so a cached
  // analysis never outlives the answers it summarised. The answers are stored in order; one
  // that fails ends the save there, the earlier ones are kept and the future fails with its error.
  QFuture<void> saveAnswers(std::vector<QuestionAttempt> attempts, std::vector<int> courseIds);

  // Remove an answer history and the cached analyses built on it; give the rows deleted.
  QFuture<int> deleteByCourse(int courseId);
  QFuture<int> deleteByCourseTopic(int courseId, int topicId);

  // The same steps inside a job that already runs on the worker; `at` is the time written
  // (empty: now).
  static std::optional<QuestionAttempt> fetchByQuestionIdIn(db::Database& db, int questionId);
  static void createIn(db::Database& db, const QuestionAttempt& attempt, const QString& at = {});
  static int updateIn(db::Database& db, const QuestionAttempt& attempt, const QString& at = {});
  static void updateOrCreateIn(db::Database& db, const QuestionAttempt& attempt, const QString& at = {});
  static void saveAnswersIn(db::Database& db, const std::vector<QuestionAttempt>& attempts,
                            const std::vector<int>& courseIds);

 private:
  static db::QuestionAttemptCompanion companionOf(const QuestionAttempt& attempt, const QString& at);
  // updateOrCreateIn without a transaction of its own: its one write is undone whole if it fails.
  static void storeIn(db::Database& db, const QuestionAttempt& attempt, const QString& at);
  using T = db::QuestionAttemptTable;  // the table this class reads and writes
  db::DbConnection& connection_;
};

}  // namespace wf
