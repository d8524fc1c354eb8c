// What the performance pages load: the subjects (or one subject's topics) with their analysis,
// taken from the cache when it holds one, else computed and handed to the cache (the write is
// not waited for). Both run on the thread pool.
#pragma once

#include "database/cache/cache_handler.h"
#include "database/db_connection.h"
#include "models/course.h"
#include "models/topic.h"
#include "models/user.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

struct CoursePerformanceData {
  std::vector<Course> courses;
  PerformanceMap analysis;
};

struct TopicPerformanceData {
  std::vector<Topic> topics;
  PerformanceMap analysis;
};

// Fails when the subject file or a sessions file cannot be read.
QFuture<CoursePerformanceData> loadCoursePerformance(db::DbConnection* connection = nullptr);
// An unreadable topics file gives no topics and an empty analysis.
QFuture<TopicPerformanceData> loadTopicPerformance(int courseId, db::DbConnection* connection = nullptr);

// One entry of the subject list: a header (title only) or a subject row (course and performance).
struct ListItemDto {
  std::optional<UserPerformance> userPerformance;
  std::optional<QString> title;
  std::optional<Course> course;

  bool isHeader() const { return !course.has_value(); }
};

// "My Subjects" with the candidate's subjects, then "Other Subjects" with the rest, each in the
// analysis order. An analysis entry whose subject is not in the list gets no row; an empty
// analysis gives no entries at all.
std::vector<ListItemDto> buildCoursePerformanceItems(const std::vector<Course>& courses, const PerformanceMap& analysis,
                                                     const std::optional<User>& user);

}  // namespace wf
