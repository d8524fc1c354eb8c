// Bookmarked questions (table bookmarked_question): at most one per question.
#pragma once

#include "database/db_connection.h"
#include "dto/res.h"
#include "models/bookmarked_question.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

namespace db {
struct BookmarkedQuestionTable;
}  // namespace db

// The bookmarks a list read gave, and the rows it left out because they do not read (a
// column of the wrong kind); those stay in the table.
struct BookmarkList {
  std::vector<BookmarkedQuestion> bookmarks;
  int unreadable = 0;
};

class BookmarkedQuestionDb {
 public:
  explicit BookmarkedQuestionDb(db::DbConnection* connection = nullptr);

  // Stores the bookmark unless its question is already bookmarked (one step).
  QFuture<Res> create(const BookmarkedQuestion& bookmark);
  QFuture<std::optional<BookmarkedQuestion>> fetchByQuestionId(int questionId);
  QFuture<std::vector<BookmarkedQuestion>> fetchAll();  // newest 100, newest first
  // The same rows, without the ones that do not read (counted and logged): one damaged row
  // does not hide the others.
  QFuture<BookmarkList> fetchAllReadable();
  QFuture<Res> deleteById(int id);

 private:
  using T = db::BookmarkedQuestionTable;  // the table this class reads and writes
  static constexpr int kListLimit = 100;  // rows a list gives at most
  db::DbConnection& connection_;
};

}  // namespace wf
