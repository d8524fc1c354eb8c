// Times the subject analysis and one subject's topic analysis at 10,000, 100,000 and 1,000,000
// stored answers spread over the sample bank's subjects and topics: from cold (cache emptied
// before each run) and from the cache. Beside the cold subject figure, in the same run: the
// baseline (the analysis as it was, without the index on course_id and is_correct, the sessions
// files read after the counts) and the counts alone, as one grouped query and as the range
// counts the analysis uses. Prints medians in milliseconds.
#include "bench_timing.h"
#include "database/cache/cache_handler.h"
#include "database/schema_migration.h"
#include "database/sql/database.h"
#include "database/tables.h"
#include "support/file_reader/content_files.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/performance_analysis/performance_sources.h"
#include "util/core/asset_bundle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

using namespace wf;
using T = db::QuestionAttemptTable;

namespace {

// Odd, so the sorted times have one middle value; the report prints this count beside the cold
// median.
constexpr int kRuns = 15;

// Takes prepare before work, the reverse of bench::medianMs. Both parameters have the same type,
// so swapped arguments would still compile and the wrong step would be measured.
double medianMs(const std::function<void()>& prepare, const std::function<void()>& work) {
  return wf::bench::medianMs(kRuns, work, prepare);
}

// The analysis as it was: attempts, then correct answers of each subject, then the totals.
PerformanceMap baselineSubjects(db::DbConnection& conn, const std::vector<Course>& listed) {
  // An empty list makes the function read the subjects itself, so that main's timed calls, which
  // pass {}, include that read.
  const std::vector<Course> courses = listed.empty() ? FileReader::forMain().files().listCourses() : listed;
  // One pair per subject, attempts then correct answers, in the order of courses: the loop below
  // matches them by position. The lambda may capture courses by reference because result() waits
  // for it.
  std::vector<std::pair<int, int>> counts =
      conn.run([&](db::Database& db) {
            std::vector<std::pair<int, int>> out;
            for (const Course& c : courses)
              out.emplace_back(int(db.count<T>({db::eq(T::course_id, c.id)})),
                               int(db.count<T>({db::eq(T::course_id, c.id), db::eq(T::is_correct, 1)})));
            return out;
          })
          .result();
  PerformanceMap result;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    const int questions =
        FileReader::examContentId(courses[i].exam_content_id).files().getSumQuestionsCountForCourseId(courses[i].id);
    result.put(courses[i].id, UserPerformance(counts[i].first, counts[i].second, questions));
  }
  return result;
}

// One grouped pass over the covering index, for comparison with the range counts.
std::map<qint64, std::pair<int, int>> groupedCounts(db::DbConnection& conn) {
  return conn
      .run([](db::Database& db) {
        std::map<qint64, std::pair<int, int>> out;
        // CASE has no ELSE, so a wrong answer gives NULL, which COUNT skips: is_correct of 1, 0, 1
        // yields 3 attempts and 2 correct. A subject without answers has no row here and is absent
        // from the map, whereas rangeCounts gives it a pair of zeros.
        db::Statement st = db.sqlite().prepare(
            "SELECT course_id, COUNT(*), COUNT(CASE WHEN is_correct = 1 THEN 1 END) FROM question_attempt "
            "GROUP BY course_id;");
        while (st.step())
          out[std::get<qint64>(st.column(0))] = {int(std::get<qint64>(st.column(1))),
                                                 int(std::get<qint64>(st.column(2)))};
        return out;
      })
      .result();
}

// The same two counts per subject as baselineSubjects, without the question totals. main times it
// once with the index dropped and once with it restored.
std::vector<std::pair<int, int>> rangeCounts(db::DbConnection& conn, const std::vector<Course>& courses) {
  return conn
      .run([&](db::Database& db) {
        std::vector<std::pair<int, int>> out;
        for (const Course& c : courses)
          out.emplace_back(int(db.count<T>({db::eq(T::course_id, c.id)})),
                           int(db.count<T>({db::eq(T::course_id, c.id), db::eq(T::is_correct, 1)})));
        return out;
      })
      .result();
}

// Finds the definition in the schema's own list, so main drops and recreates exactly what the
// schema declares. If the name is no longer listed, the run aborts.
const db::IndexDef& newIndex() {
  for (const db::IndexDef& index : db::allIndexes())
    if (index.name == "question_attempt_course_correct") return index;
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The build's staged content, unless the caller names another.
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) AssetBundle::setRoot(QStringLiteral(WF_BENCH_ASSET_ROOT));
  // Declared before conn, so it is destroyed after it: the connection goes before the folder
  // holding its file is removed.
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
    // A subject without topics gets the id 1, since the insert loop takes a remainder by the size
    // of this list, which must not be zero.
    if (ids.empty()) ids.push_back(1);
    topicIds.push_back(ids);
  }
  const int courseId = courses.front().id;
  const std::vector<Topic> topics = files.getTopics(courseId);
  CacheHandler cache(conn);
  // Answers already in the table. Each size adds only what is lacking: 10,000, then 90,000, then
  // 900,000. The sizes must therefore ascend.
  int stored = 0;
  for (const int target : {10'000, 100'000, 1'000'000}) {
    conn.run([&](db::Database& db) {
          // One transaction for the whole batch, so that SQLite doesn't commit each row
          // separately.
          db.transaction([&] {
            for (int i = stored; i < target; ++i) {
              const std::size_t s = std::size_t(i) % courses.size();
              db::QuestionAttemptCompanion a;
              a.course_id = courses[s].id;
              a.course_session_id = 1;
              a.question_id = 1 + i;
              // The topic moves on once per full pass over the subjects. With 3 subjects of 2
              // topics each, answers 0 to 2 take the first topic, 3 to 5 the second, and 6 the
              // first again.
              a.topic_id = topicIds[s][std::size_t(i / int(courses.size())) % topicIds[s].size()];
              a.time_spent = 30;
              a.attempt = QString("A");
              // Every third answer is correct: 3,334 of the first 10,000.
              a.is_correct = i % 3 == 0 ? 1 : 0;
              a.created_at = QString("2024-03-01 08:00:00");
              a.updated_at = QString("2024-03-01 08:00:00");
              db.insert(a);
            }
          });
        })
        .waitForFinished();
    stored = target;

    auto noPrep = [] {};
    // Waits for the deletion, so the work that follows can't start while the old analysis is still
    // being removed.
    auto dropAll = [&] { cache.deletePerformanceAnalysis().waitForFinished(); };
    auto dropCourse = [&] { cache.deleteCoursePerformanceAnalysis(courseId).waitForFinished(); };
    auto exec = [&](const QString& sql) {
      conn.run([sql](db::Database& db) { db.sqlite().exec(sql); }).waitForFinished();
    };

    // The baseline runs without the index. It must be recreated before the next size, because this
    // statement has no IF EXISTS.
    exec("DROP INDEX " + newIndex().name + ";");
    dropAll();
    const PerformanceMap before = baselineSubjects(conn, {});
    const double subjectsBase = medianMs(dropAll, [&] { (void)baselineSubjects(conn, {}); });
    const double countsBase = medianMs(noPrep, [&] { (void)rangeCounts(conn, courses); });
    exec(newIndex().createStatement());

    // The previous size may have left an analysis of fewer answers in the cache; the comparison
    // needs one computed from the current rows.
    dropAll();
    // A mismatch is only printed as NO; the run continues and still returns 0.
    const bool same = loadCoursePerformance(&conn).result().analysis == before;
    const double grouped = medianMs(noPrep, [&] { (void)groupedCounts(conn); });
    const double ranges = medianMs(noPrep, [&] { (void)rangeCounts(conn, courses); });
    const double subjectsCold = medianMs(dropAll, [&] { loadCoursePerformance(&conn).waitForFinished(); });
    // An untimed call, so that even the first timed run below can use the cache.
    loadCoursePerformance(&conn).waitForFinished();
    const double subjectsCached = medianMs(noPrep, [&] { loadCoursePerformance(&conn).waitForFinished(); });
    const double topicsCold = medianMs(dropCourse, [&] { loadTopicPerformance(courseId, &conn).waitForFinished(); });
    loadTopicPerformance(courseId, &conn).waitForFinished();
    const double topicsCached = medianMs(noPrep, [&] { loadTopicPerformance(courseId, &conn).waitForFinished(); });

    std::printf("answers: %d over %zu subjects; topics of subject %d: %zu; same figures as the baseline: %s\n", target,
                courses.size(), courseId, topics.size(), same ? "yes" : "NO");
    std::printf("  subject analysis, cold:   %8.2f ms  (baseline %8.2f ms; goal at 1M <= 100 ms; median of %d)\n",
                subjectsCold, subjectsBase, kRuns);
    std::printf("    counts alone: range counts %.2f ms, one grouped query %.2f ms (baseline %.2f ms)\n", ranges,
                grouped, countsBase);
    std::printf("  subject analysis, cached: %8.2f ms\n", subjectsCached);
    std::printf("  topic analysis, cold:     %8.2f ms\n", topicsCold);
    std::printf("  topic analysis, cached:   %8.2f ms\n", topicsCached);
  }
  return 0;
}
