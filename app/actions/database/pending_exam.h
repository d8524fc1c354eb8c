// Whether the stored unfinished exam ("active_exam") is still to be finished. Its copy keeps the
// exam's reference, and the result is stored under that reference in the same transaction as
// its answers (SaveSubmittedExam) before the copy is removed: a copy whose result is stored is
// one whose removal the program did not live to make. It is removed here, so a start never
// offers or resumes an exam that is saved already, and never stores it twice.
#pragma once

#include "database/db_connection.h"
#include "util/helpers/background_op.h"

#include <QString>

#include <functional>

namespace wf {

class PendingExam {
 public:
  // Calls `then` on the context's thread with whether an unfinished exam is stored that is not
  // saved yet, once one that is saved has been removed. When the saved results cannot be read,
  // the exam counts as not saved: offered again rather than lost.
  template <class Context>
  static void check(Context* context, std::function<void(bool pending)> then, db::DbConnection* connection = nullptr);

  // The stored unfinished exam's reference; empty when none is stored or it names none.
  static QString storedReference();
  // After the saved results were read: removes the stored exam of `reference` when `saved`;
  // whether an unfinished exam is still pending.
  static bool settle(const QString& reference, bool saved);

 private:
  static QFuture<bool> isSaved(const QString& reference, db::DbConnection* connection);
};

template <class Context>
void PendingExam::check(Context* context, std::function<void(bool pending)> then, db::DbConnection* connection) {
  const QString reference = storedReference();
  if (reference.isEmpty()) {
    // None, or one that cannot be matched: the reader of the exam decides about it.
    then(settle(reference, false));
    return;
  }
  BackgroundOp::follow(context, isSaved(reference, connection),
                       [reference, then](bool saved) { then(settle(reference, saved)); },
                       {QStringLiteral("The saved results could not be read"),
                        [reference, then](const QString&) { then(settle(reference, false)); }});
}

}  // namespace wf
