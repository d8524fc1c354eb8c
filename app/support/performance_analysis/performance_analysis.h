// Counting the candidate's stored answers per subject and per topic. The counts of every
// subject (or topic) run as one job on the database worker; the question totals come from the
// content files on the thread pool. A subject whose sessions file cannot be read fails the run.
#pragma once

#include "database/cache/cache_handler.h"
#include "database/db_connection.h"
#include "models/course.h"
#include "models/topic.h"

#include <QFuture>

#include <vector>

namespace wf {

namespace db {
struct QuestionAttemptTable;
}  // namespace db

class AnalyzeCoursesPerformance {
 public:
  explicit AnalyzeCoursesPerformance(std::vector<Course> courses, db::DbConnection* connection = nullptr);
  // Subject id -> performance, in list order.
  QFuture<PerformanceMap> run() const;

 private:
  using T = db::QuestionAttemptTable;  // the table whose answers are counted
  std::vector<Course> courses_;
  db::DbConnection& connection_;
};

class AnalyzeTopicsPerformance {
 public:
  AnalyzeTopicsPerformance(int courseId, std::vector<Topic> topics, db::DbConnection* connection = nullptr);
  // Topic id -> performance, in topic-list order; the totals are the topics' question counts.
  QFuture<PerformanceMap> run() const;

 private:
  using T = db::QuestionAttemptTable;  // the table whose answers are counted
  int courseId_;
  std::vector<Topic> topics_;
  db::DbConnection& connection_;
};

}  // namespace wf
