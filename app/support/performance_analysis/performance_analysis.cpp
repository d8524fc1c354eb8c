#include "support/performance_analysis/performance_analysis.h"

#include "database/tables.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"

#include <QtConcurrent>

#include <utility>

namespace wf {

using namespace db;

namespace {

struct Counts {
  int attempts = 0;
  int correct = 0;
};

}  // namespace

AnalyzeCoursesPerformance::AnalyzeCoursesPerformance(std::vector<Course> courses, DbConnection* connection)
    : courses_(std::move(courses)), connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<PerformanceMap> AnalyzeCoursesPerformance::run() const {
  // The question totals are read from the sessions files on the pool while the worker counts.
  QFuture<std::vector<int>> totals = QtConcurrent::run([courses = courses_] {
    std::vector<int> out;
    out.reserve(courses.size());
    for (const Course& course : courses)
      out.push_back(
          FileReader::examContentId(course.exam_content_id).files().getSumQuestionsCountForCourseId(course.id));
    return out;
  });
  std::vector<int> ids;
  for (const Course& c : courses_) ids.push_back(c.id);
  // Each count is a range of the covering index (course_id, is_correct); SQLite steps a range
  // faster than it groups, so two range counts per subject beat one grouped pass.
  QFuture<std::vector<Counts>> counts = connection_.run([ids](Database& db) {
    std::vector<Counts> out;
    for (int id : ids) {
      out.push_back(
          {int(db.count<T>({eq(T::course_id, id)})), int(db.count<T>({eq(T::course_id, id), eq(T::is_correct, 1)}))});
    }
    return out;
  });
  // Joined without a wait: the totals' continuation runs when both are in (an unreadable file
  // fails the run).
  return counts
      .then(QtFuture::Launch::Async,
            [courses = courses_, totals](const std::vector<Counts>& counted) mutable {
              return totals.then(QtFuture::Launch::Sync, [courses, counted](const std::vector<int>& questions) {
                PerformanceMap result;
                for (std::size_t i = 0; i < courses.size(); ++i)
                  result.put(courses[i].id, UserPerformance(counted[i].attempts, counted[i].correct, questions[i]));
                return result;
              });
            })
      .unwrap();
}

AnalyzeTopicsPerformance::AnalyzeTopicsPerformance(int courseId, std::vector<Topic> topics, DbConnection* connection)
    : courseId_(courseId),
      topics_(std::move(topics)),
      connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<PerformanceMap> AnalyzeTopicsPerformance::run() const {
  return connection_.run([courseId = courseId_, topics = topics_](Database& db) {
    PerformanceMap result;
    for (const Topic& topic : topics) {
      const int attempts = int(db.count<T>({eq(T::course_id, courseId), eq(T::topic_id, topic.id)}));
      const int correct =
          int(db.count<T>({eq(T::course_id, courseId), eq(T::topic_id, topic.id), eq(T::is_correct, 1)}));
      result.put(topic.id, UserPerformance(attempts, correct, topic.questions_count));
    }
    return result;
  });
}

}  // namespace wf
