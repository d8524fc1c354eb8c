/*
 * Loads a list of subjects or topics together with its analysis, and lays the subjects out as rows
 * for the page. Both loaders pass four callables to cachedOrComputedAnalysis(), which reads the
 * list, asks the cache, and computes and stores the analysis only on a miss. The list is read anew
 * on each load while the analysis may be a cached one, so the two need not name the same subjects;
 * buildCoursePerformanceItems() allows for that.
 */
#include "support/performance_analysis/performance_sources.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/performance_analysis/performance_analysis.h"

#include <QtConcurrent>

#include <algorithm>
#include <type_traits>

namespace wf {

namespace {

// Reads the list on the pool, then the cached analysis; without one, computes it and hands it
// to the cache (the write is not waited for). Each step starts the next and returns: no pool
// thread waits for the database worker. The steps are short and run on the pool
// (Launch::Async), never on the worker itself.
template <class Data, class ReadList, class ReadCache, class Compute, class WriteCache>
QFuture<Data> cachedOrComputedAnalysis(ReadList readList, ReadCache readCache, Compute compute, WriteCache writeCache) {
  using List = std::invoke_result_t<ReadList>;
  // Each continuation returns a future of its own, and unwrap() flattens the nesting so that the
  // caller gets one QFuture<Data>. An exception in any step skips the steps after it and reaches
  // the caller through that future; a failed cache read therefore fails the load and does not fall
  // back to computing.
  return QtConcurrent::run(std::move(readList))
      .then(QtFuture::Launch::Async,
            [readCache, compute, writeCache](List list) {
              return readCache()
                  .then(QtFuture::Launch::Async,
                        [compute, writeCache, list](std::optional<PerformanceMap> cached) -> QFuture<Data> {
                          // A hit is wrapped in a finished future because both branches must
                          // return the same type.
                          if (cached) return QtFuture::makeReadyFuture(Data{list, std::move(*cached)});
                          return compute(list).then(QtFuture::Launch::Async,
                                                    [writeCache, list](PerformanceMap analysis) {
                                                      // The write has to be started before the next line
                                                      // moves the analysis away.
                                                      writeCache(analysis);
                                                      return Data{list, std::move(analysis)};
                                                    });
                        })
                  .unwrap();
            })
      .unwrap();
}

}  // namespace

QFuture<CoursePerformanceData> loadCoursePerformance(db::DbConnection* connection) {
  // Settled here because the callables run after this function has returned. They hold only the
  // pointer, so a connection passed in must outlive the returned future.
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return cachedOrComputedAnalysis<CoursePerformanceData>(
      [] { return FileReader::forMain().files().listCourses(); },
      [conn] { return CacheHandler(*conn).getPerformanceAnalysis(); },
      [conn](const std::vector<Course>& courses) { return AnalyzeCoursesPerformance(courses, conn).run(); },
      [conn](const PerformanceMap& analysis) { CacheHandler(*conn).setPerformanceAnalysis(analysis); });
}

QFuture<TopicPerformanceData> loadTopicPerformance(int courseId, db::DbConnection* connection) {
  db::DbConnection* conn = connection ? connection : &db::DbConnection::instance();
  return cachedOrComputedAnalysis<TopicPerformanceData>(
      [courseId] { return FileReader::forMain().files().getTopics(courseId); },
      [conn, courseId] { return CacheHandler(*conn).getCoursePerformanceAnalysis(courseId); },
      [conn, courseId](const std::vector<Topic>& topics) {
        return AnalyzeTopicsPerformance(courseId, topics, conn).run();
      },
      [conn, courseId](const PerformanceMap& analysis) {
        // Stored under the same courseId the cache read uses, so the next load of this subject
        // finds it.
        CacheHandler(*conn).setCoursePerformanceAnalysis(courseId, analysis);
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
      // Only the key of a subject entry counts, read as a decimal id: "12" gives 12, and a key
      // that is no number is skipped. Without a user the list stays empty and every row falls
      // under "Other Subjects".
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
