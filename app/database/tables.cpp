/*
 * Gives the declared tables their definitions and lists the tables and look-up indexes in a fixed
 * order. The lists hold pointers to the definitions, which are function-local statics and so stay
 * valid for the whole run.
 */
#include "database/tables.h"

namespace wf::db {

// The second argument is the name in the database file; changing it would make the create
// statement produce a new, empty table beside the old one.
WF_DB_DEFINE_TABLE(AppNotification, "app_notification", WF_APP_NOTIFICATION_COLUMNS)
WF_DB_DEFINE_TABLE(BookmarkedQuestion, "bookmarked_question", WF_BOOKMARKED_QUESTION_COLUMNS)
WF_DB_DEFINE_TABLE(ExamResult, "exam_result", WF_EXAM_RESULT_COLUMNS)
WF_DB_DEFINE_TABLE(ExamCourseResult, "exam_course_result", WF_EXAM_COURSE_RESULT_COLUMNS)
WF_DB_DEFINE_TABLE(QuestionAttempt, "question_attempt", WF_QUESTION_ATTEMPT_COLUMNS)
WF_DB_DEFINE_TABLE(Streak, "streak", WF_STREAK_COLUMNS)
WF_DB_DEFINE_TABLE(StreakCount, "streak_count", WF_STREAK_COUNT_COLUMNS)
WF_DB_DEFINE_TABLE(Cache, "cache", WF_CACHE_COLUMNS)

const std::vector<const TableDef*>& allTables() {
  // A table declared and defined but not entered here is missing from whatever walks this list.
  static const std::vector<const TableDef*> tables{&AppNotificationTable::def(), &BookmarkedQuestionTable::def(),
                                                   &ExamResultTable::def(),      &ExamCourseResultTable::def(),
                                                   &QuestionAttemptTable::def(), &StreakTable::def(),
                                                   &StreakCountTable::def(),     &CacheTable::def()};
  return tables;
}

QString IndexDef::createStatement() const {
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdentifier(c);
  return "CREATE INDEX IF NOT EXISTS " + quoteIdentifier(name) + " ON " + table->quotedName() + " (" +
         quoted.join(", ") + ");";
}

const std::vector<IndexDef>& allIndexes() {
  // Columns are given by SQL name as plain strings, which the compiler cannot check. Column order
  // matters: SQLite uses an index from its left end, so (course_id, topic_id, is_correct) serves
  // course and topic together, while a filter on course_id and is_correct alone is better served
  // by the second index.
  static const std::vector<IndexDef> indexes{
      {"bookmarked_question_question_id", &BookmarkedQuestionTable::def(), {"question_id"}},
      {"exam_result_reference", &ExamResultTable::def(), {"reference"}},
      {"exam_result_event_id", &ExamResultTable::def(), {"event_id"}},
      {"exam_course_result_reference", &ExamCourseResultTable::def(), {"reference"}},
      {"exam_course_result_exam_reference", &ExamCourseResultTable::def(), {"exam_reference"}},
      {"exam_course_result_course_id", &ExamCourseResultTable::def(), {"course_id"}},
      {"question_attempt_question_id", &QuestionAttemptTable::def(), {"question_id"}},
      {"question_attempt_course_topic", &QuestionAttemptTable::def(), {"course_id", "topic_id", "is_correct"}},
      {"question_attempt_course_correct", &QuestionAttemptTable::def(), {"course_id", "is_correct"}},
      {"cache_key", &CacheTable::def(), {"key"}},
  };
  return indexes;
}

}  // namespace wf::db
