#include "actions/database/pending_exam.h"

#include "database/exam_result_db.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/log.h"

namespace wf {

QString PendingExam::storedReference() {
  if (!PrefsHandler::hasPendingExam()) return {};
  const auto stored = PrefsHandler::getExamJson();
  if (!stored) return {};
  const auto at = stored->find("reference");
  return at != stored->end() && at->is_string() ? QString::fromStdString(at->get<std::string>()) : QString();
}

bool PendingExam::settle(const QString& reference, bool saved) {
  // Read again: the store may have changed while the results were read.
  if (saved && storedReference() == reference) {
    log(QStringLiteral("Pending exam: %1 is saved already; its unfinished copy is removed").arg(reference));
    // Not offered even when the removal fails: its result is stored.
    PrefsHandler::removeExam();
    return false;
  }
  return PrefsHandler::hasPendingExam();
}

QFuture<bool> PendingExam::isSaved(const QString& reference, db::DbConnection* connection) {
  return ExamResultDb(connection).isStored(reference);
}

}  // namespace wf
