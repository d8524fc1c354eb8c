// Times the subject analysis and one subject's topic analysis over 100,000 stored answers spread
// over the sample bank's subjects and topics: from cold (cache emptied before each run) and from
// the cache. Prints medians in milliseconds.
#include "bench_timing.h"
#include "database/cache/cache_handler.h"
#include "database/tables.h"
#include "support/file_reader/content_files.h"
#include "support/performance_analysis/performance_sources.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace wf;

namespace {

constexpr int kAttempts = 100'000;
constexpr int kRuns = 15;

double medianMs(const std::function<void()>& prepare, const std::function<void()>& work) {
  return wf::bench::medianMs(kRuns, work, prepare);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  db::DbConnection conn([path = dir.path() + "/drift_app.db"] { return path; });
  ContentFiles files("main");
  const std::vector<Course> courses = files.listCourses();
  if (courses.empty()) {
    std::printf("no subjects in the content bank (set WF_ASSETS_DIR)\n");
    return 1;
  }
  std::vector<std::vector<int>> topicIds;
  for (const Course& c : courses) {
    std::vector<int> ids;
    for (const Topic& t : files.getTopics(c.id)) ids.push_back(t.id);
    if (ids.empty()) ids.push_back(1);
    topicIds.push_back(ids);
  }
  conn.run([&](db::Database& db) {
      db.transaction([&] {
        for (int i = 0; i < kAttempts; ++i) {
          const std::size_t s = std::size_t(i) % courses.size();
          db::QuestionAttemptCompanion a;
          a.course_id = courses[s].id;
          a.course_session_id = 1;
          a.question_id = 1 + i;
          a.topic_id = topicIds[s][std::size_t(i / int(courses.size())) % topicIds[s].size()];
          a.time_spent = 30;
          a.attempt = QString("A");
          a.is_correct = i % 3 == 0 ? 1 : 0;
          a.created_at = QString("2024-03-01 08:00:00");
          a.updated_at = QString("2024-03-01 08:00:00");
          db.insert(a);
        }
      });
    }).waitForFinished();

  CacheHandler cache(conn);
  const int courseId = courses.front().id;
  auto noPrep = [] {};
  const double subjectsCold = medianMs([&] { cache.deletePerformanceAnalysis().waitForFinished(); },
                                       [&] { loadCoursePerformance(&conn).waitForFinished(); });
  loadCoursePerformance(&conn).waitForFinished();
  const double subjectsCached = medianMs(noPrep, [&] { loadCoursePerformance(&conn).waitForFinished(); });
  const double topicsCold = medianMs([&] { cache.deleteCoursePerformanceAnalysis(courseId).waitForFinished(); },
                                     [&] { loadTopicPerformance(courseId, &conn).waitForFinished(); });
  loadTopicPerformance(courseId, &conn).waitForFinished();
  const double topicsCached = medianMs(noPrep, [&] { loadTopicPerformance(courseId, &conn).waitForFinished(); });

  std::printf("answers: %d over %zu subjects; topics of subject %d: %zu\n", kAttempts, courses.size(), courseId,
              topicIds.front().size());
  std::printf("subject analysis, cold:   %.2f ms (median of %d)\n", subjectsCold, kRuns);
  std::printf("subject analysis, cached: %.2f ms\n", subjectsCached);
  std::printf("topic analysis, cold:     %.2f ms\n", topicsCold);
  std::printf("topic analysis, cached:   %.2f ms\n", topicsCached);
  return 0;
}
