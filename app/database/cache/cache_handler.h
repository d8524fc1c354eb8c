// The computed values kept in the cache table, by their fixed keys: the performance in every
// subject, the performance in the topics of one subject, and the subject list of a content
// folder (given back while it is less than eight whole days old). A stored value that does not
// read is dropped (logged) and read as none, so the caller computes it again.
#pragma once

#include "database/db_connection.h"
#include "models/course.h"
#include "models/ordered_map.h"
#include "support/performance/user_performance.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

// Subject or topic id -> performance, in the order the analysis produced them.
using PerformanceMap = OrderedMap<int, UserPerformance>;

class CacheHandler {
 public:
  static CacheHandler& instance();  // the shared one, on the run's connection
  explicit CacheHandler(db::DbConnection& connection);

  QFuture<void> setPerformanceAnalysis(const PerformanceMap& performance);
  QFuture<std::optional<PerformanceMap>> getPerformanceAnalysis();
  QFuture<void> deletePerformanceAnalysis();

  QFuture<void> setCoursePerformanceAnalysis(int courseId, const PerformanceMap& performance);
  QFuture<std::optional<PerformanceMap>> getCoursePerformanceAnalysis(int courseId);
  QFuture<void> deleteCoursePerformanceAnalysis(int courseId);

  QFuture<void> setCourseList(const QString& contentType, const std::vector<Course>& courses);
  // None when nothing is stored, or when the stored list is 8 or more whole days old or dated
  // in the future (the clock was moved).
  QFuture<std::optional<std::vector<Course>>> getCoursesList(const QString& contentType);

  static QString performanceAnalysisKey();                   // "performance_analysis"
  static QString coursePerformanceKey(int courseId);         // "course_performance_analysis12"
  static QString courseListKey(const QString& contentType);  // "list_courses_for_exammain"

  static QString encodePerformance(const PerformanceMap& performance);
  static PerformanceMap decodePerformance(const QString& text);

 private:
  QFuture<void> store(const QString& key, const QString& value);
  QFuture<std::optional<PerformanceMap>> readPerformance(const QString& key);
  QFuture<void> remove(const QString& key);

  db::DbConnection& connection_;
};

}  // namespace wf
