/*
 * Stores the answers to questions, counts them by course and topic, and deletes them again. Public
 * calls queue a job on the connection's worker, and the job runs a static or local function on the
 * Database it is given. Saves that may meet an earlier answer go through storeIn, which looks the
 * question up and then updates or inserts, so it has to run inside a transaction. Saving a list
 * and deleting also remove the cached analyses, in the same transaction as the rows.
 */
#include "database/question_attempt_db.h"

#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/tables.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

QuestionAttempt fromRow(const QuestionAttemptData& row) { return QuestionAttempt::fromJson(row.toJson()); }

// SQLite counts in 64 bits; the futures here carry int, so the count is narrowed.
int countWhere(Database& db, const Where<QuestionAttemptTable>& where) {
  return int(db.count<QuestionAttemptTable>(where));
}

// Rows and cache entries go together or not at all, and the entries go even when no row matched.
// The course id is passed beside the condition because the cache key needs it; both must name the
// same course.
int deleteWithCaches(Database& db, const Where<QuestionAttemptTable>& where, int courseId) {
  return db.transaction([&] {
    const int removed = db.remove<QuestionAttemptTable>(where);
    CacheDb::deleteByKeyIn(db, CacheHandler::performanceAnalysisKey());
    CacheDb::deleteByKeyIn(db, CacheHandler::coursePerformanceKey(courseId));
    return removed;
  });
}

}  // namespace

QuestionAttemptDb::QuestionAttemptDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

std::optional<QuestionAttempt> QuestionAttemptDb::fetchByQuestionIdIn(Database& db, int questionId) {
  auto row = db.selectOne<QuestionAttemptData>({eq(T::question_id, questionId)});
  if (!row) return std::nullopt;
  return fromRow(*row);
}

// The id is not copied even when the attempt has one, so the table gives the new row its own. Both
// times come from one value and start out equal.
QuestionAttemptCompanion QuestionAttemptDb::companionOf(const QuestionAttempt& attempt, const QString& at) {
  const QString now = at.isEmpty() ? Helpers::getCurrentDateTime() : at;
  QuestionAttemptCompanion c;
  c.course_id = attempt.course_id;
  c.course_session_id = attempt.course_session_id;
  c.question_id = attempt.question_id;
  c.topic_id = attempt.topic_id;
  c.time_spent = attempt.time_spent;
  c.attempt = attempt.attempt;
  c.is_correct = attempt.is_correct;
  c.created_at = now;
  c.updated_at = now;
  return c;
}

// Does not look for an earlier answer to the question; storeIn does that before it calls this.
void QuestionAttemptDb::createIn(Database& db, const QuestionAttempt& attempt, const QString& at) {
  db.insert(companionOf(attempt, at));
}

int QuestionAttemptDb::updateIn(Database& db, const QuestionAttempt& attempt, const QString& at) {
  // Thrown before any statement runs; through update() it reaches the caller as a failed future.
  if (!attempt.id) throw DbError("An answer can only be updated by its id");
  // Columns not set here, such as time_spent and created_at, keep what the first save wrote.
  QuestionAttemptCompanion c;
  c.attempt = attempt.attempt;
  c.is_correct = attempt.is_correct;
  c.updated_at = at.isEmpty() ? Helpers::getCurrentDateTime() : at;
  return db.update(c, {eq(T::id, *attempt.id)});
}

void QuestionAttemptDb::storeIn(Database& db, const QuestionAttempt& attempt, const QString& at) {
  if (auto stored = fetchByQuestionIdIn(db, attempt.question_id)) {
    QuestionAttempt changed = attempt;
    // The stored id replaces whatever id the caller had. If question 42 is stored as row 7, an
    // attempt for it without an id updates row 7.
    changed.id = stored->id;
    updateIn(db, changed, at);
  } else {
    createIn(db, attempt, at);
  }
}

void QuestionAttemptDb::updateOrCreateIn(Database& db, const QuestionAttempt& attempt, const QString& at) {
  // The transaction takes the write lock before the look-up, so another connection cannot insert
  // the same question between the look-up and the write.
  db.transaction([&] { storeIn(db, attempt, at); });
}

void QuestionAttemptDb::saveAnswersIn(Database& db, const std::vector<QuestionAttempt>& attempts,
                                      const std::vector<int>& courseIds) {
  // Lives outside the lambda so that the error outlasts the commit. Letting it escape inside would
  // roll back the answers already stored.
  std::exception_ptr firstError;
  // One time for the whole save: the local time, read and formatted per answer, was a quarter of it.
  const QString now = Helpers::getCurrentDateTime();
  db.transaction([&] {
    // Each answer writes in one statement, which SQLite undoes whole when it fails: a failing
    // answer is undone alone and ends the save there, keeping the answers before it, without a
    // savepoint of its own (two statements more an answer).
    for (const QuestionAttempt& row : attempts) {
      try {
        storeIn(db, row, now);
      } catch (...) {
        // With five answers and a failure at the third, the first two are committed, the last two
        // are not tried, and the third's error is thrown at the end.
        firstError = std::current_exception();
        break;
      }
    }
    // SQLite has already undone the whole transaction (a full disk, an I/O error): nothing is kept.
    if (firstError && !db.sqlite().inTransaction()) std::rethrow_exception(firstError);
    // The analyses are stale either way.
    for (int id : courseIds) CacheDb::deleteByKeyIn(db, CacheHandler::coursePerformanceKey(id));
    // An exception while removing a cache entry is not caught here, so it rolls back the answers
    // as well.
    CacheDb::deleteByKeyIn(db, CacheHandler::performanceAnalysisKey());
  });
  // The future fails although earlier answers are stored. Saving the same list again does not
  // double them, since storeIn finds and updates their rows.
  if (firstError) std::rethrow_exception(firstError);
}

// Both lists are taken by value and moved into the job, which may run after the caller has
// returned.
QFuture<void> QuestionAttemptDb::saveAnswers(std::vector<QuestionAttempt> attempts, std::vector<int> courseIds) {
  return connection_.run([attempts = std::move(attempts), courseIds = std::move(courseIds)](Database& db) {
    saveAnswersIn(db, attempts, courseIds);
  });
}

QFuture<void> QuestionAttemptDb::updateOrCreate(const QuestionAttempt& attempt) {
  return connection_.run([attempt](Database& db) { updateOrCreateIn(db, attempt); });
}

QFuture<void> QuestionAttemptDb::create(const QuestionAttempt& attempt) {
  return connection_.run([attempt](Database& db) { createIn(db, attempt); });
}

QFuture<int> QuestionAttemptDb::update(const QuestionAttempt& attempt) {
  return connection_.run([attempt](Database& db) { return updateIn(db, attempt); });
}

QFuture<std::optional<QuestionAttempt>> QuestionAttemptDb::fetchByQuestionId(int questionId) {
  return connection_.run([questionId](Database& db) { return fetchByQuestionIdIn(db, questionId); });
}

QFuture<int> QuestionAttemptDb::getAttemptsByCourse(int courseId) {
  return connection_.run([=](Database& db) { return countWhere(db, {eq(T::course_id, courseId)}); });
}

// Each count is a job of its own, so a save queued between two of them can make this count larger
// than a total read before it.
QFuture<int> QuestionAttemptDb::getCorrectAttemptsByCourse(int courseId) {
  return connection_.run([=](Database& db) {
    return countWhere(db, {eq(T::course_id, courseId), eq(T::is_correct, 1)});
  });
}

QFuture<int> QuestionAttemptDb::getAttemptsByCourseTopic(int courseId, int topicId) {
  return connection_.run([=](Database& db) {
    return countWhere(db, {eq(T::course_id, courseId), eq(T::topic_id, topicId)});
  });
}

QFuture<int> QuestionAttemptDb::getCorrectAttemptsByCourseTopic(int courseId, int topicId) {
  return connection_.run([=](Database& db) {
    return countWhere(db, {eq(T::course_id, courseId), eq(T::topic_id, topicId), eq(T::is_correct, 1)});
  });
}

// Together with the correct count this splits the topic by flag: 1 is counted there, 0 is listed
// here. The list has no limit and no set order.
QFuture<std::vector<QuestionAttempt>> QuestionAttemptDb::fetchFailAttemptsByCourseTopic(int courseId, int topicId) {
  return connection_.run([=](Database& db) {
    std::vector<QuestionAttempt> out;
    for (const auto& row :
         db.select<QuestionAttemptData>({eq(T::course_id, courseId), eq(T::topic_id, topicId), eq(T::is_correct, 0)}))
      out.push_back(fromRow(row));
    return out;
  });
}

QFuture<int> QuestionAttemptDb::deleteByCourse(int courseId) {
  return connection_.run([=](Database& db) { return deleteWithCaches(db, {eq(T::course_id, courseId)}, courseId); });
}

// The cache key holds only the course, so deleting one topic drops the analysis of the whole
// course. The future gives the answers deleted, not the cache entries.
QFuture<int> QuestionAttemptDb::deleteByCourseTopic(int courseId, int topicId) {
  return connection_.run([=](Database& db) {
    return deleteWithCaches(db, {eq(T::course_id, courseId), eq(T::topic_id, topicId)}, courseId);
  });
}

}  // namespace wf
