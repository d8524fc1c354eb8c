// The eight tables of the local database, each declared once by its column list; the table,
// row and companion classes are derived from these lists (see sql/table_macros.h).
#pragma once

#include "database/sql/table_macros.h"

#include <vector>

// X(member, "sql_name", type, NotNull|Nullable, "default", "constraint")
#define WF_ID_COLUMN(X) X(id, "id", qint64, NotNull, "", "PRIMARY KEY AUTOINCREMENT")

// The id entry comes first in each list and becomes "id" INTEGER NOT NULL PRIMARY KEY
// AUTOINCREMENT. SQLite accepts AUTOINCREMENT only on an INTEGER primary key, so the type must
// stay integral. It also keeps the ids of deleted rows from being reused, so a higher id means a
// later insert.
#define WF_APP_NOTIFICATION_COLUMNS(X)                   \
  WF_ID_COLUMN(X)                                        \
  X(title, "title", QString, Nullable, "", "")           \
  X(message, "message", QString, Nullable, "", "")       \
  X(thumbnail, "thumbnail", QString, Nullable, "", "")   \
  X(payload, "payload", QString, Nullable, "", "")       \
  X(created_at, "created_at", QString, Nullable, "", "") \
  X(viewed_at, "viewed_at", QString, Nullable, "", "")

// contentType is the one member that differs from its SQL name: rows, companions and the map form
// use contentType, while statements and indexes use content_type.
#define WF_BOOKMARKED_QUESTION_COLUMNS(X)                             \
  WF_ID_COLUMN(X)                                                     \
  X(contentType, "content_type", QString, Nullable, "", "")           \
  X(question, "question", QString, Nullable, "", "")                  \
  X(topic, "topic", QString, Nullable, "", "")                        \
  X(course_id, "course_id", qint64, Nullable, "", "")                 \
  X(course_session_id, "course_session_id", qint64, Nullable, "", "") \
  X(question_id, "question_id", qint64, Nullable, "", "")             \
  X(question_no, "question_no", qint64, Nullable, "", "")             \
  X(course_code, "course_code", QString, Nullable, "", "")            \
  X(session, "session", QString, Nullable, "", "")                    \
  X(created_at, "created_at", QString, Nullable, "", "")

// is_uploaded and show_result are NOT NULL but have defaults, so an insert may leave them out.
// show_result comes out as INTEGER NOT NULL DEFAULT 1 CHECK ("show_result" IN (0, 1)); the check
// is needed because SQLite itself would take any integer there.
#define WF_EXAM_RESULT_COLUMNS(X)                                                        \
  WF_ID_COLUMN(X)                                                                        \
  X(event_id, "event_id", qint64, Nullable, "", "")                                      \
  X(username, "username", QString, Nullable, "", "")                                     \
  X(mode, "mode", QString, Nullable, "", "")                                             \
  X(reference, "reference", QString, Nullable, "", "")                                   \
  X(exam_no, "exam_no", QString, Nullable, "", "")                                       \
  X(content_type, "content_type", QString, Nullable, "", "")                             \
  X(exam_type, "exam_type", QString, Nullable, "", "")                                   \
  X(duration, "duration", qint64, Nullable, "", "")                                      \
  X(score, "score", qint64, Nullable, "", "")                                            \
  X(num_of_courses, "num_of_courses", qint64, Nullable, "", "")                          \
  X(is_uploaded, "is_uploaded", qint64, NotNull, "0", "")                                \
  X(score_percent, "score_percent", double, Nullable, "", "")                            \
  X(show_result, "show_result", bool, NotNull, "1", "CHECK (\"show_result\" IN (0, 1))") \
  X(created_at, "created_at", QString, Nullable, "", "")

// exam_reference has no foreign key, so the database accepts any text in it, and deleting an exam
// result leaves the rows here untouched. topic_results and question_activities are plain text to
// this layer, which does not look at their structure.
#define WF_EXAM_COURSE_RESULT_COLUMNS(X)                                   \
  WF_ID_COLUMN(X)                                                          \
  X(title, "title", QString, Nullable, "", "")                             \
  X(course_id, "course_id", qint64, Nullable, "", "")                      \
  X(course_session_id, "course_session_id", qint64, Nullable, "", "")      \
  X(exam_reference, "exam_reference", QString, Nullable, "", "")           \
  X(reference, "reference", QString, Nullable, "", "")                     \
  X(score, "score", qint64, Nullable, "", "")                              \
  X(num_of_questions, "num_of_questions", qint64, Nullable, "", "")        \
  X(visited, "visited", qint64, Nullable, "", "")                          \
  X(attempted, "attempted", qint64, Nullable, "", "")                      \
  X(time_spent, "time_spent", qint64, Nullable, "", "")                    \
  X(topic_results, "topic_results", QString, Nullable, "", "")             \
  X(question_activities, "question_activities", QString, Nullable, "", "") \
  X(created_at, "created_at", QString, Nullable, "", "")

// is_correct is a nullable integer without a check, not a bool, so it has a third state: a row
// with NULL matches neither is_correct = 0 nor is_correct = 1 and drops out of counts made with
// either condition.
#define WF_QUESTION_ATTEMPT_COLUMNS(X)                                \
  WF_ID_COLUMN(X)                                                     \
  X(course_id, "course_id", qint64, Nullable, "", "")                 \
  X(course_session_id, "course_session_id", qint64, Nullable, "", "") \
  X(question_id, "question_id", qint64, Nullable, "", "")             \
  X(topic_id, "topic_id", qint64, Nullable, "", "")                   \
  X(time_spent, "time_spent", qint64, NotNull, "0", "")               \
  X(attempt, "attempt", QString, Nullable, "", "")                    \
  X(is_correct, "is_correct", qint64, Nullable, "", "")               \
  X(created_at, "created_at", QString, Nullable, "", "")              \
  X(updated_at, "updated_at", QString, Nullable, "", "")

// The three NOT NULL columns have no default, so each insert must supply them. Nothing makes
// date_reference unique: one row per day is a rule kept by StreakDb::recordPracticeDay, not by the
// table.
#define WF_STREAK_COLUMNS(X)                                      \
  WF_ID_COLUMN(X)                                                 \
  X(practice_type, "practice_type", QString, NotNull, "", "")     \
  X(date_reference, "date_reference", QString, NotNull, "", "")   \
  X(batch_reference, "batch_reference", QString, NotNull, "", "") \
  X(created_at, "created_at", QString, Nullable, "", "")          \
  X(updated_at, "updated_at", QString, Nullable, "", "")

// One row stands for a whole run and shares its batch_reference with the streak rows of its days:
// five days in a row recorded through recordPracticeDay give five streak rows and one row here
// with count 5. The dates are text, so comparing them in a query follows time only while their
// format sorts that way.
#define WF_STREAK_COUNT_COLUMNS(X)                                \
  WF_ID_COLUMN(X)                                                 \
  X(count, "count", qint64, Nullable, "", "")                     \
  X(active, "active", qint64, NotNull, "1", "")                   \
  X(start_date, "start_date", QString, NotNull, "", "")           \
  X(end_date, "end_date", QString, NotNull, "", "")               \
  X(batch_reference, "batch_reference", QString, NotNull, "", "") \
  X(created_at, "created_at", QString, Nullable, "", "")          \
  X(updated_at, "updated_at", QString, Nullable, "", "")

// key is neither unique nor the primary key, and its index is an ordinary one, so the table would
// hold two rows with the same key. Code that replaces an entry has to find the old row itself.
#define WF_CACHE_COLUMNS(X)                              \
  WF_ID_COLUMN(X)                                        \
  X(key, "key", QString, NotNull, "", "")                \
  X(value, "value", QString, NotNull, "", "")            \
  X(created_at, "created_at", QString, Nullable, "", "") \
  X(updated_at, "updated_at", QString, Nullable, "", "")

namespace wf::db {

// A new table needs a line here, a matching WF_DB_DEFINE_TABLE and an entry in allTables(), both
// in tables.cpp. Without the definition, using def() fails at link time; without the entry,
// nothing reports the omission.
WF_DB_DECLARE_TABLE(AppNotification, WF_APP_NOTIFICATION_COLUMNS)
WF_DB_DECLARE_TABLE(BookmarkedQuestion, WF_BOOKMARKED_QUESTION_COLUMNS)
WF_DB_DECLARE_TABLE(ExamResult, WF_EXAM_RESULT_COLUMNS)
WF_DB_DECLARE_TABLE(ExamCourseResult, WF_EXAM_COURSE_RESULT_COLUMNS)
WF_DB_DECLARE_TABLE(QuestionAttempt, WF_QUESTION_ATTEMPT_COLUMNS)
WF_DB_DECLARE_TABLE(Streak, WF_STREAK_COLUMNS)
WF_DB_DECLARE_TABLE(StreakCount, WF_STREAK_COUNT_COLUMNS)
WF_DB_DECLARE_TABLE(Cache, WF_CACHE_COLUMNS)

// Every table in its fixed order: the order of creation and of dropping.
const std::vector<const TableDef*>& allTables();

// Look-up indexes: the tables have no key beside the id, but the look-ups before each write and
// the counts of the performance pages must not scan every stored answer.
struct IndexDef {
  // SQLite keeps index and table names in one namespace, so this must differ from the table names
  // too. IF NOT EXISTS looks at the name alone: an index whose columns change needs a new name or
  // a drop first, or the old one stays.
  QString name;
  // Borrowed from the table's def() and dereferenced without a check, so it must not be null.
  const TableDef* table;
  // SQL names, leftmost first; the order decides which filters the index can serve.
  QStringList columns;
  QString createStatement() const;  // CREATE INDEX IF NOT EXISTS ...
};
// The indexes are not unique, so they speed up look-ups without preventing duplicates. Their
// tables must exist before the statements run.
const std::vector<IndexDef>& allIndexes();

// Editing a column list changes only tables created afterwards, since CREATE TABLE IF NOT EXISTS
// leaves an existing table as it is. A database file already in use needs its own step to gain a
// new column.
inline constexpr int kSchemaVersion = 2;

}  // namespace wf::db
