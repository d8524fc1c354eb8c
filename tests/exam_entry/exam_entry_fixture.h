// The exam-entry tests' pieces: the shared root navigator, exam route recorder and pool hold,
// subjects of the sample bank and a drop-down pick.
#pragma once

#include "exam_route_recorder.h"
#include "open_prefs.h"
#include "pool_hold.h"
#include "root_navigator.h"
#include "sample_subject.h"

#include "components/outlined_dropdown_button.h"
#include "models/exam/exam.h"

#include <QComboBox>
#include <QTest>

#include <memory>

namespace wf::test {

using RouteRecorder = ExamRouteRecorder;
using Root = RootNavigator;

// A subject of the sample bank with one of its sessions and a question count, as chosen on the
// subject page.
inline ExamCoursePtr chosen(int courseId, int sessionId, int n, bool random = false) {
  const Course c = sampleCourse(courseId);
  CourseSession session;
  for (const auto& s : *c.course_sessions)
    if (s.id == sessionId) session = s;
  ExamCoursePtr e = ExamCourse::required(n, c, session);
  e->isRandom = random;
  return e;
}

// Picks a drop-down row as a click would.
inline void chooseIndex(OutlinedDropdownButton* dropdown, int index) {
  dropdown->comboBox()->setCurrentIndex(index);
  emit dropdown->comboBox()->activated(index);
}

inline CourseSession sessionWithCount(int id, int courseId, int count, const QString& name = "2020") {
  CourseSession s;
  s.id = id;
  s.course_id = courseId;
  s.session = name;
  s.questions_count = count;
  return s;
}

inline Course courseWithSessions(int id, const QString& code, std::vector<CourseSession> sessions) {
  Course c;
  c.id = id;
  c.course_code = code;
  c.sessions_count = int(sessions.size());
  c.course_sessions = std::move(sessions);
  c.topics = std::vector<Topic>{};
  return c;
}

}  // namespace wf::test
