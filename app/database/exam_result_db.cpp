/*
 * Stores an examination result together with its subject results and reads it back through jobs on
 * the connection's worker. The two tables are joined by reference: a subject's exam_reference
 * holds the reference of its result. Reading a single result fetches its subjects as well, while
 * the list reads the result rows alone.
 */
#include "database/exam_result_db.h"

#include "database/exam_course_result_db.h"
#include "database/tables.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

// A stored result with its subject results read by its reference.
ExamResult withSubjects(Database& db, const ExamResultData& row) {
  ExamResult result = ExamResult::fromSqliteDb(row.toJson());
  result.examCourseResults = ExamCourseResultDb::fetchByExamReferenceIn(db, result.reference);
  // The total is rebuilt from the subjects, since createIn does not store it: subjects of 40 and
  // 60 questions give 100, no subjects give 0.
  result.num_of_questions = 0;
  for (const auto& subject : result.examCourseResults) result.num_of_questions += subject.num_of_questions;
  return result;
}

}  // namespace

ExamResultDb::ExamResultDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

// The subjects are stored as they come, so each exam_reference must already equal
// result.reference, or withSubjects will not find them.
void ExamResultDb::createIn(Database& db, const ExamResult& result) {
  db.transaction([&] {
    if (db.selectOne<ExamResultData>({eq(T::reference, result.reference)})) return;
    ExamResultCompanion c;
    c.event_id = result.event_id;
    c.username = result.username;
    c.mode = result.mode;
    c.reference = result.reference;
    c.exam_no = result.exam_no;
    c.content_type = result.content_type;
    c.exam_type = result.exam_type;
    c.duration = result.duration;
    c.score = result.score;
    c.num_of_courses = result.num_of_courses;
    c.score_percent = result.score_percent;
    c.show_result = result.show_result;
    // One time for the result and its subjects: reading and formatting the local time is
    // dearer than a row.
    const QString now = Helpers::getCurrentDateTime();
    c.created_at = now;
    db.insert(c);
    // Each call nests as a savepoint; an exception from one leaves this lambda and undoes the
    // result row and the earlier subjects too.
    for (const auto& subject : result.examCourseResults) ExamCourseResultDb::createIn(db, subject, now);
  });
}

bool ExamResultDb::isStoredIn(Database& db, const QString& reference) {
  // Counts instead of reading the row, so a stored row with an unreadable column still answers
  // true.
  return db.count<T>({eq(T::reference, reference)}) > 0;
}

QFuture<void> ExamResultDb::createExamResultAndChildren(const ExamResult& result) {
  return connection_.run([result](Database& db) { createIn(db, result); });
}

QFuture<bool> ExamResultDb::isStored(const QString& reference) {
  return connection_.run([reference](Database& db) { return isStoredIn(db, reference); });
}

QFuture<std::vector<ExamResult>> ExamResultDb::fetchAll() {
  return connection_.run([](Database& db) {
    std::vector<ExamResult> out;
    // Skips withSubjects, which would add a select for each listed row, up to 100 more.
    for (const auto& row : db.select<ExamResultData>({}, T::id, kListLimit))
      out.push_back(ExamResult::fromSqliteDb(row.toJson()));
    return out;
  });
}

QFuture<std::optional<ExamResult>> ExamResultDb::fetchByReference(const QString& reference) {
  return connection_.run([reference](Database& db) -> std::optional<ExamResult> {
    auto row = db.selectOne<ExamResultData>({eq(T::reference, reference)});
    if (!row) return std::nullopt;
    return withSubjects(db, *row);
  });
}

QFuture<std::optional<ExamResult>> ExamResultDb::fetchByEventId(int eventId) {
  return connection_.run([eventId](Database& db) -> std::optional<ExamResult> {
    auto row = db.selectOne<ExamResultData>({eq(T::event_id, eventId)}, T::id);
    if (!row) return std::nullopt;
    return withSubjects(db, *row);
  });
}

QFuture<void> ExamResultDb::markAsUploaded(int id) {
  return connection_.run([id](Database& db) {
    // Only is_uploaded is set, so the other columns keep their values. An id with no row changes
    // nothing, and the future still succeeds.
    ExamResultCompanion c;
    c.is_uploaded = 1;
    db.update(c, {eq(T::id, id)});
  });
}

QFuture<Res> ExamResultDb::deleteById(int id) {
  // No row with the id gives kFailed; an SQL error fails the future instead.
  return connection_.run(
      [id](Database& db) { return Res{db.remove<T>({eq(T::id, id)}) < 1 ? Res::kFailed : Res::kDeleted}; });
}

}  // namespace wf
