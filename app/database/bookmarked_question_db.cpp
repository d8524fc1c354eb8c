/*
 * Keeps bookmarks through jobs on the database connection, each answered through a future. Storing
 * looks the question up first and reports whether a row was added. Lists come in two forms: one
 * converts rows with no handling of failures, the other sets aside those that fail and counts
 * them.
 */
#include "database/bookmarked_question_db.h"

#include "database/tables.h"
#include "util/core/log.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

// Throws JsonError when a column does not fit the model; fetchAllReadable depends on that to tell
// damaged rows apart.
BookmarkedQuestion fromRow(const BookmarkedQuestionData& row) { return BookmarkedQuestion::fromRow(row.toJson()); }

}  // namespace

// The connection is held by reference and must live longer than this object.
BookmarkedQuestionDb::BookmarkedQuestionDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<Res> BookmarkedQuestionDb::create(const BookmarkedQuestion& bookmark) {
  return connection_.run([bookmark](Database& db) {
    // Look-up and insert share a transaction, so no second row for the question can come between
    // them.
    return db.transaction([&] {
      if (db.selectOne<BookmarkedQuestionData>({eq(T::question_id, bookmark.question_id)})) {
        return Res{Res::kAlreadyBookmarked};
      }
      BookmarkedQuestionCompanion c;
      c.contentType = bookmark.content_type;
      c.question = bookmark.question;
      c.course_id = bookmark.course_id;
      c.course_session_id = bookmark.course_session_id;
      // This is the column that the look-up above and fetchByQuestionId match on; the bookmark's
      // own id is not copied, so the table gives one.
      c.question_id = bookmark.question_id;
      c.question_no = bookmark.question_no;
      c.course_code = bookmark.course_code;
      c.session = bookmark.session.value_or(QString(""));
      // The time of storing, taken in the job; a created_at in the given bookmark is not used.
      c.created_at = Helpers::getCurrentDateTime();
      db.insert(c);
      return Res{Res::kBookmarked};
    });
  });
}

QFuture<std::optional<BookmarkedQuestion>> BookmarkedQuestionDb::fetchByQuestionId(int questionId) {
  return connection_.run([questionId](Database& db) -> std::optional<BookmarkedQuestion> {
    auto row = db.selectOne<BookmarkedQuestionData>({eq(T::question_id, questionId)});
    if (!row) return std::nullopt;
    return fromRow(*row);
  });
}

QFuture<std::vector<BookmarkedQuestion>> BookmarkedQuestionDb::fetchAll() {
  return connection_.run([](Database& db) {
    std::vector<BookmarkedQuestion> out;
    // One row that fails to convert ends the whole read with its exception.
    for (const auto& row : db.select<BookmarkedQuestionData>({}, T::id, kListLimit)) out.push_back(fromRow(row));
    return out;
  });
}

QFuture<BookmarkList> BookmarkedQuestionDb::fetchAllReadable() {
  return connection_.run([](Database& db) {
    QStringList unreadable;
    // Rows can fail at two stages: here, while the columns are read, and below, while the model is
    // built. Both add to the same list, so 2 failures here and 1 below make 3 left out.
    const auto rows = db.select<BookmarkedQuestionData>({}, T::id, kListLimit, &unreadable);
    BookmarkList out;
    for (const auto& row : rows) {
      try {
        out.bookmarks.push_back(fromRow(row));
      } catch (const JsonError& e) {
        unreadable << QString::fromUtf8(e.what());
      }
    }
    out.unreadable = int(unreadable.size());
    if (!unreadable.isEmpty())
      log(QStringLiteral("Bookmarks: left out %1 row(s) that do not read; the first: %2")
              .arg(out.unreadable)
              .arg(unreadable.first()));
    return out;
  });
}

QFuture<Res> BookmarkedQuestionDb::deleteById(int id) {
  // No row removed means the id was not there, which is told as a failure.
  return connection_.run(
      [id](Database& db) { return Res{db.remove<T>({eq(T::id, id)}) < 1 ? Res::kFailed : Res::kDeleted}; });
}

}  // namespace wf
