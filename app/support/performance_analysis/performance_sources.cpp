#include "support/performance_analysis/performance_sources.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/performance_analysis/performance_analysis.h"

#include <QtConcurrent>

#include <algorithm>

namespace wf {

// Each step starts the next and returns: no pool thread waits for the database worker. The
// steps are short and run on the pool (Launch::Async), never on the worker itself.

QFuture<CoursePerformanceData> loadCoursePerformance(db::DbConnection* connection) {
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return QtConcurrent::run([] { return FileReader::forMain().files().listCourses(); })
      .then(QtFuture::Launch::Async,
            [conn](std::vector<Course> courses) {
              return CacheHandler(*conn)
                  .getPerformanceAnalysis()
                  .then(QtFuture::Launch::Async,
                        [conn, courses](std::optional<PerformanceMap> cached) -> QFuture<CoursePerformanceData> {
                          if (cached) return QtFuture::makeReadyFuture(CoursePerformanceData{courses, std::move(*cached)});
                          return AnalyzeCoursesPerformance(courses, conn)
                              .run()
                              .then(QtFuture::Launch::Async, [conn, courses](PerformanceMap analysis) {
                                CacheHandler(*conn).setPerformanceAnalysis(analysis);
                                return CoursePerformanceData{courses, std::move(analysis)};
                              });
                        })
                  .unwrap();
            })
      .unwrap();
}

QFuture<TopicPerformanceData> loadTopicPerformance(int courseId, db::DbConnection* connection) {
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return QtConcurrent::run([courseId] { return FileReader::forMain().files().getTopics(courseId); })
      .then(QtFuture::Launch::Async,
            [conn, courseId](std::vector<Topic> topics) {
              return CacheHandler(*conn)
                  .getCoursePerformanceAnalysis(courseId)
                  .then(QtFuture::Launch::Async,
                        [conn, courseId, topics](std::optional<PerformanceMap> cached) -> QFuture<TopicPerformanceData> {
                          if (cached) return QtFuture::makeReadyFuture(TopicPerformanceData{topics, std::move(*cached)});
                          return AnalyzeTopicsPerformance(courseId, topics, conn)
                              .run()
                              .then(QtFuture::Launch::Async, [conn, courseId, topics](PerformanceMap analysis) {
                                CacheHandler(*conn).setCoursePerformanceAnalysis(courseId, analysis);
                                return TopicPerformanceData{topics, std::move(analysis)};
                              });
                        })
                  .unwrap();
            })
      .unwrap();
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
