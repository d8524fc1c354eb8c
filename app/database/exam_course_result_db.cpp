/*
 * Keeps scored subject results in SQLite and reads them back. The calls that return a QFuture copy
 * their arguments into a job for the connection's worker, while the static functions work directly
 * on a Database, so a larger job can include them. Rows pass through JSON on their way back to
 * ExamCourseResult.
 */
#include "database/exam_course_result_db.h"

#include "database/tables.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

constexpr int kSubjectHistoryLimit = 20;

ExamCourseResult fromRow(const ExamCourseResultData& row) { return ExamCourseResult::fromSqliteDb(row.toJson()); }

std::vector<ExamCourseResult> fromRows(const std::vector<ExamCourseResultData>& rows) {
  std::vector<ExamCourseResult> out;
  out.reserve(rows.size());
  for (const auto& row : rows) out.push_back(fromRow(row));
  return out;
}

}  // namespace

// A null connection means the shared one. Only a reference is kept, so a connection passed in must
// outlive this object.
ExamCourseResultDb::ExamCourseResultDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

// Look-up and insert share one transaction, so no other connection can store the same reference
// between them. Called from ExamResultDb::createIn, it nests there as a savepoint.
void ExamCourseResultDb::createIn(Database& db, const ExamCourseResult& r, const QString& at) {
  db.transaction([&] {
    // Returns from the lambda only: the transaction still commits, and the stored row keeps its
    // first score.
    if (db.selectOne<ExamCourseResultData>({eq(T::reference, r.reference)})) return;
    ExamCourseResultCompanion c;
    c.title = r.title;
    c.course_id = r.course_id;
    c.course_session_id = r.course_session_id;
    c.exam_reference = r.exam_reference;
    c.reference = r.reference;
    c.score = r.score;
    c.num_of_questions = r.num_of_questions;
    c.visited = r.visited;
    c.attempted = r.attempted;
    c.time_spent = r.time_spent;
    c.created_at = at.isEmpty() ? Helpers::getCurrentDateTime() : at;
    c.topic_results = dumpJson(topicResultMapToJson(r.topic_results));
    // Absent activities are written as an empty JSON object, not left out of the insert.
    c.question_activities =
        dumpJson(r.question_activities ? activityMapToJson(*r.question_activities) : Json::object());
    db.insert(c);
  });
}

std::optional<ExamCourseResult> ExamCourseResultDb::fetchByReferenceIn(Database& db, const QString& reference) {
  auto row = db.selectOne<ExamCourseResultData>({eq(T::reference, reference)});
  if (!row) return std::nullopt;
  return fromRow(*row);
}

std::vector<ExamCourseResult> ExamCourseResultDb::fetchByExamReferenceIn(Database& db, const QString& examReference) {
  return fromRows(db.select<ExamCourseResultData>({eq(T::exam_reference, examReference)}));
}

QFuture<void> ExamCourseResultDb::create(const ExamCourseResult& courseResult) {
  return connection_.run([courseResult](Database& db) { createIn(db, courseResult); });
}

QFuture<std::optional<ExamCourseResult>> ExamCourseResultDb::fetchByReference(const QString& reference) {
  return connection_.run([reference](Database& db) { return fetchByReferenceIn(db, reference); });
}

QFuture<std::vector<ExamCourseResult>> ExamCourseResultDb::fetchByExamReference(const QString& examReference) {
  return connection_.run([examReference](Database& db) { return fetchByExamReferenceIn(db, examReference); });
}

QFuture<std::vector<ExamCourseResult>> ExamCourseResultDb::fetchByCourseId(int courseId) {
  return connection_.run([courseId](Database& db) {
    // Newest goes by id, not created_at: of 25 rows, the 20 with the highest ids come back.
    return fromRows(db.select<ExamCourseResultData>({eq(T::course_id, courseId)}, T::id, kSubjectHistoryLimit));
  });
}

}  // namespace wf
