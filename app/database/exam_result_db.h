// Scored examinations (table exam_result), with their subject rows in exam_course_result.
#pragma once

#include "database/db_connection.h"
#include "dto/exam/exam_result.h"
#include "dto/res.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

namespace db {
struct ExamResultTable;
}  // namespace db

class ExamResultDb {
 public:
  explicit ExamResultDb(db::DbConnection* connection = nullptr);

  // Stores the result and each of its subject results in one transaction: all rows or none.
  // A result whose reference is already stored writes nothing.
  QFuture<void> createExamResultAndChildren(const ExamResult& result);
  // Whether a result of that reference is stored.
  QFuture<bool> isStored(const QString& reference);
  // The newest 100, newest first, without subject results (num_of_questions 0).
  QFuture<std::vector<ExamResult>> fetchAll();
  // With subject results and the summed question count.
  QFuture<std::optional<ExamResult>> fetchByReference(const QString& reference);
  QFuture<std::optional<ExamResult>> fetchByEventId(int eventId);  // the newest of the event
  QFuture<void> markAsUploaded(int id);
  // Deletes the result's row; its subject rows stay (they are the subject's history).
  QFuture<Res> deleteById(int id);

  // The same steps inside a job that already runs on the worker.
  static void createIn(db::Database& db, const ExamResult& result);
  static bool isStoredIn(db::Database& db, const QString& reference);

 private:
  using T = db::ExamResultTable;          // the table this class reads and writes
  static constexpr int kListLimit = 100;  // rows a list gives at most
  db::DbConnection& connection_;
};

}  // namespace wf
