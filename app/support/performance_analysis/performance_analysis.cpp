#include "support/performance_analysis/performance_analysis.h"

#include "database/tables.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"

#include <QtConcurrent>

#include <utility>

namespace wf {

using namespace db;
using T = QuestionAttemptTable;

namespace {

struct Counts {
  int attempts = 0;
  int correct = 0;
};

}  // namespace

AnalyzeCoursesPerformance::AnalyzeCoursesPerformance(std::vector<Course> courses, DbConnection* connection)
    : courses_(std::move(courses)), connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<PerformanceMap> AnalyzeCoursesPerformance::run() const {
  std::vector<int> ids;
  for (const Course& c : courses_) ids.push_back(c.id);
  QFuture<std::vector<Counts>> counts = connection_.run([ids](Database& db) {
    std::vector<Counts> out;
    for (int id : ids) {
      out.push_back({int(db.count<T>({eq(T::course_id, id)})),
                     int(db.count<T>({eq(T::course_id, id), eq(T::is_correct, 1)}))});
    }
    return out;
  });
  return counts.then(QtFuture::Launch::Async, [courses = courses_](const std::vector<Counts>& counted) {
    PerformanceMap result;
    for (std::size_t i = 0; i < courses.size(); ++i) {
      const Course& course = courses[i];
      const int questions =
          FileReader::examContentId(course.exam_content_id).files().getSumQuestionsCountForCourseId(course.id);
      result.put(course.id, UserPerformance(counted[i].attempts, counted[i].correct, questions));
    }
    return result;
  });
}

AnalyzeTopicsPerformance::AnalyzeTopicsPerformance(int courseId, std::vector<Topic> topics, DbConnection* connection)
    : courseId_(courseId), topics_(std::move(topics)), connection_(connection ? *connection : DbConnection::instance()) {}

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
