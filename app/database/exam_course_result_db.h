// Scored subjects (table exam_course_result): one row per subject reference.
#pragma once

#include "database/db_connection.h"
#include "dto/exam/exam_course_result.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

namespace db {
struct ExamCourseResultTable;
}  // namespace db

class ExamCourseResultDb {
 public:
  explicit ExamCourseResultDb(db::DbConnection* connection = nullptr);

  // Stores the subject result unless its reference is already stored (one step).
  QFuture<void> create(const ExamCourseResult& courseResult);
  QFuture<std::optional<ExamCourseResult>> fetchByReference(const QString& reference);
  QFuture<std::vector<ExamCourseResult>> fetchByExamReference(const QString& examReference);  // table order
  QFuture<std::vector<ExamCourseResult>> fetchByCourseId(int courseId);                       // newest 20, newest first

  // The same steps inside a job that already runs on the worker.
  // `at` is the creation time written (empty: now).
  static void createIn(db::Database& db, const ExamCourseResult& courseResult, const QString& at = {});
  static std::optional<ExamCourseResult> fetchByReferenceIn(db::Database& db, const QString& reference);
  static std::vector<ExamCourseResult> fetchByExamReferenceIn(db::Database& db, const QString& examReference);

 private:
  using T = db::ExamCourseResultTable;  // the table this class reads and writes
  db::DbConnection& connection_;
};

}  // namespace wf
