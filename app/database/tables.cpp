#include "database/tables.h"

namespace wf::db {

WF_DB_DEFINE_TABLE(AppNotification, "app_notification", WF_APP_NOTIFICATION_COLUMNS)
WF_DB_DEFINE_TABLE(BookmarkedQuestion, "bookmarked_question", WF_BOOKMARKED_QUESTION_COLUMNS)
WF_DB_DEFINE_TABLE(ExamResult, "exam_result", WF_EXAM_RESULT_COLUMNS)
WF_DB_DEFINE_TABLE(ExamCourseResult, "exam_course_result", WF_EXAM_COURSE_RESULT_COLUMNS)
WF_DB_DEFINE_TABLE(QuestionAttempt, "question_attempt", WF_QUESTION_ATTEMPT_COLUMNS)
WF_DB_DEFINE_TABLE(Streak, "streak", WF_STREAK_COLUMNS)
WF_DB_DEFINE_TABLE(StreakCount, "streak_count", WF_STREAK_COUNT_COLUMNS)
WF_DB_DEFINE_TABLE(Cache, "cache", WF_CACHE_COLUMNS)

const std::vector<const TableDef*>& allTables() {
  static const std::vector<const TableDef*> tables{
      &AppNotificationTable::def(), &BookmarkedQuestionTable::def(), &ExamResultTable::def(),
      &ExamCourseResultTable::def(), &QuestionAttemptTable::def(),   &StreakTable::def(),
      &StreakCountTable::def(),     &CacheTable::def()};
  return tables;
}

}  // namespace wf::db
