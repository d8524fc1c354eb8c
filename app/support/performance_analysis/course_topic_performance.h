// What the topic-detail page shows: a subject, one of its topics and the topic's performance.
#pragma once

#include "models/course.h"
#include "models/topic.h"
#include "support/performance/user_performance.h"

namespace wf {

struct CourseTopicPerformance {
  Course course;
  Topic topic;
  UserPerformance userPerformance;
};

}  // namespace wf
