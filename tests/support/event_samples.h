// Events and leader boards as the web service sends them, for the tests of more than one area.
#pragma once

#include "models/event.h"
#include "util/core/json.h"

#include <QByteArray>

#include <memory>

namespace wf::test {

// A session of the sample bank's main folder, with its subject.
inline QByteArray sessionJson(int sessionId, int courseId, const QByteArray& code, const QByteArray& title) {
  // The code and title are pasted between quotes unescaped, so they must not hold a quote or
  // backslash of their own. The course id appears twice, on the session and in its nested course,
  // and both come from the one argument.
  return R"({"id":)" + QByteArray::number(sessionId) + R"(,"course_id":)" + QByteArray::number(courseId) +
         R"(,"session":"2021","questions_count":20,"course":{"id":)" + QByteArray::number(courseId) +
         R"(,"course_code":")" + code + R"(","course_title":")" + title + R"(","topics_count":0,"sessions_count":2}})";
}

// The count is pasted as a bare JSON value: "5" gives a number and the default gives null.
inline QByteArray eventCourseJson(int id, int sessionId, int courseId, const QByteArray& code, const QByteArray& title,
                                  const QByteArray& count = "null") {
  return R"({"id":)" + QByteArray::number(id) + R"(,"course_session_id":)" + QByteArray::number(sessionId) +
         R"(,"num_of_questions":)" + count + R"(,"course_session":)" + sessionJson(sessionId, courseId, code, title) +
         "}";
}

// Title and status get their quotes from eventJson, while createdAt, showResult and contentType
// are bare JSON values, so a text there must bring its own quotes.
struct EventSpec {
  int id = 17;
  QByteArray title = "June Challenge";
  QByteArray status = "active";
  QByteArray createdAt = "null";  // a JSON value
  int duration = 60;
  int subjects = 2;
  QByteArray showResult = "true";
  QByteArray contentType = "null";
  // Null and empty differ here: left alone it is null and the sample's four are used, while
  // QByteArray("") gives an event with no courses.
  QByteArray courses{};  // the event_courses array's elements; the sample's four by default
};

inline QByteArray eventJson(const EventSpec& s) {
  // The four counts cover different cases: 5 is an ordinary number, 0 is none, 50 is more than the
  // 20 questions the session states, and the last is null. The number of subjects in the spec is
  // independent of how many courses are listed.
  const QByteArray courses = s.courses.isNull() ? eventCourseJson(1, 101, 1, "ENGLISH", "Use of English", "5") + "," +
                                                      eventCourseJson(2, 201, 2, "MATHEMATICS", "Mathematics", "0") +
                                                      "," + eventCourseJson(3, 301, 3, "PHYSICS", "Physics", "50") +
                                                      "," + eventCourseJson(4, 401, 4, "CHEMISTRY", "Chemistry")
                                                : s.courses;
  // The code is made from the id, so id 17 gives "C17".
  return R"({"created_at":)" + s.createdAt + R"(,"id":)" + QByteArray::number(s.id) + R"(,"code":"C)" +
         QByteArray::number(s.id) + R"(","title":")" + s.title + R"(","status":")" + s.status +
         R"(","num_of_subjects":)" + QByteArray::number(s.subjects) + R"(,"duration":)" +
         QByteArray::number(s.duration) + R"(,"show_result":)" + s.showResult + R"(,"event_courses":[)" + courses +
         R"(],"contentType":)" + s.contentType + "}";
}

// Goes through the JSON text and Event::fromJson instead of setting fields, so the event is what
// parsing makes of the sample.
inline std::shared_ptr<Event> makeEvent(const EventSpec& s) {
  return std::make_shared<Event>(Event::fromJson(parseJson(eventJson(s))));
}

// An envelope with the server's time, or none.
inline QByteArray envelopeAt(const QByteArray& data, const QByteArray& time) {
  // The time is pasted bare: pass null for none, or a text with its own quotes.
  return R"({"success":true,"message":"Done","time":)" + time + R"(,"data":)" + data + "}";
}

// Takes the items joined by commas, without brackets. The totals stay at 1 however many are given,
// and the null next_page_url marks the only page.
inline QByteArray pageOf(const QByteArray& items) {
  return R"({"total":1,"per_page":20,"current_page":1,"last_page":1,"first_page_url":"/?page=1",)"
         R"("last_page_url":"/?page=1","next_page_url":null,"prev_page_url":null,"path":"/","from":1,"to":1,"data":[)" +
         items + "]}";
}

// One leader-board subject: `questions` questions of which `score` right.
inline QByteArray boardSubject(int sessionId, int courseId, const QByteArray& code, int questions, int score) {
  // The code serves as the course title too.
  return R"({"id":1,"exam_id":2,"num_of_questions":)" + QByteArray::number(questions) + R"(,"score":)" +
         QByteArray::number(score) + R"(,"course_session":)" + sessionJson(sessionId, courseId, code, code) + "}";
}

// The username and name are bare JSON values, so each needs its own quotes, or may be null. The
// score and question count are not summed from the subjects; the caller keeps them in step.
inline QByteArray boardEntry(const QByteArray& username, const QByteArray& name, const QByteArray& subjects, int score,
                             int questions) {
  return R"({"username":)" + username + R"(,"name":)" + name +
         R"(,"exam_no":"A1","event_id":17,"duration":60,)"
         R"("score":)" +
         QByteArray::number(score) + R"(,"num_of_questions":)" + QByteArray::number(questions) +
         R"(,"exam_courses":[)" + subjects + "]}";
}

}  // namespace wf::test
