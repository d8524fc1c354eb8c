#include "support/performance_analysis/performance_sources.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/performance_analysis/performance_analysis.h"

#include <QtConcurrent>

#include <algorithm>

namespace wf {

// The tasks below wait for the database worker from a pool thread, never from the UI thread.

QFuture<CoursePerformanceData> loadCoursePerformance(db::DbConnection* connection) {
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return QtConcurrent::run([conn] {
    CoursePerformanceData data;
    data.courses = FileReader::forMain().files().listCourses();
    CacheHandler cache(*conn);
    if (auto cached = cache.getPerformanceAnalysis().result()) {
      data.analysis = std::move(*cached);
    } else {
      data.analysis = AnalyzeCoursesPerformance(data.courses, conn).run().result();
      cache.setPerformanceAnalysis(data.analysis);
    }
    return data;
  });
}

QFuture<TopicPerformanceData> loadTopicPerformance(int courseId, db::DbConnection* connection) {
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return QtConcurrent::run([conn, courseId] {
    TopicPerformanceData data;
    data.topics = FileReader::forMain().files().getTopics(courseId);
    CacheHandler cache(*conn);
    if (auto cached = cache.getCoursePerformanceAnalysis(courseId).result()) {
      data.analysis = std::move(*cached);
    } else {
      data.analysis = AnalyzeTopicsPerformance(courseId, data.topics, conn).run().result();
      cache.setCoursePerformanceAnalysis(courseId, data.analysis);
    }
    return data;
  });
}

std::vector<ListItemDto> buildCoursePerformanceItems(const std::vector<Course>& courses, const PerformanceMap& analysis,
                                                     const std::optional<User>& user) {
  std::vector<ListItemDto> items;
  if (analysis.empty()) return items;
  std::vector<int> mine;
  if (user && user->subjects) {
    for (const auto& [key, code] : *user->subjects) {
      bool ok = false;
      const int id = key.toInt(&ok, 10);
      if (ok) mine.push_back(id);
    }
  }
  auto rowsWhere = [&](bool wantMine) {
    for (const auto& [id, performance] : analysis) {
      const bool isMine = std::find(mine.begin(), mine.end(), id) != mine.end();
      if (isMine != wantMine) continue;
      auto course = std::find_if(courses.begin(), courses.end(), [id = id](const Course& c) { return c.id == id; });
      if (course == courses.end()) continue;
      items.push_back({performance, std::nullopt, *course});
    }
  };
  items.push_back({std::nullopt, QStringLiteral("My Subjects"), std::nullopt});
  rowsWhere(true);
  items.push_back({std::nullopt, QStringLiteral("Other Subjects"), std::nullopt});
  rowsWhere(false);
  return items;
}

}  // namespace wf
