/*
 * Decides what an event row says and does, and turns a leader-board page into exams that can be
 * shown like finished ones. buildLeaderBoardData() runs createExamFromData() on each entry, which
 * in turn runs createExamCourseFromData() on each subject. Results are filled from the bottom up:
 * a subject's result is set first, and the exam's result is then assembled from those. chipText()
 * reads the percentage stored that way.
 */
#include "support/events/challenge_rules.h"

#include "models/json_fields.h"
#include "models/shown_text.h"
#include "support/exam/exam_numbers.h"
#include "util/core/product_type.h"

#include <stdexcept>

namespace wf {

EventStatus ChallengeRules::statusAt(const Event& event, const QDateTime& time) {
  try {
    return event.getStatusByTime(time);
  } catch (const std::invalid_argument&) {
    return EventStatus::pending;
  }
}

QString ChallengeRules::actionLabel(EventStatus status) {
  switch (status) {
    case EventStatus::ended: return QStringLiteral("Leader Board");
    case EventStatus::active: return QStringLiteral("Start Exam");
    case EventStatus::pending: break;
  }
  return QStringLiteral("Pending");
}

ChallengeRules::Tap ChallengeRules::onTap(const Event& event, EventStatus status) {
  // The event's own status is tested before the one passed in, so a row marked pending stays
  // closed even when its time has already ended.
  if (event.status == QLatin1String("pending")) return Tap::NotActivated;
  if (status == EventStatus::ended) return Tap::OpenLeaderBoard;
  if (status == EventStatus::pending) return Tap::NotActivated;
  return Tap::OpenSubjectChoice;
}

QDateTime ChallengeRules::serverTime(const std::optional<QString>& time) {
  // An invalid QDateTime stands for "no time given"; callers have to test for it.
  if (!time) return QDateTime();
  QDateTime t = QDateTime::fromString(*time, Qt::ISODateWithMs);
  // Tried when the ISO reading fails; this form names no zone, so it is read as local time.
  if (!t.isValid()) t = QDateTime::fromString(*time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) throw JsonError("BaseResponse: \"time\": not a date-time: " + time->toStdString());
  return t;
}

QString ChallengeRules::chipText(const Exam& exam) {
  // An exam without a result counts as 0 percent; with three subjects the chip ends in "/300".
  const double percent = exam.examResult ? exam.examResult->score_percent : 0.0;
  return realText(percent) + QLatin1Char('/') + QString::number(100 * int(exam.exam_courses.size()));
}

ExamCoursePtr createExamCourseFromData(const Json& element) {
  JsonReader r(element, "leader board subject");
  CourseSession session;
  try {
    session = CourseSession::fromJson(r.reqObject("course_session"));
  } catch (const std::exception& e) {
    r.fail("course_session", e.what());
  }
  if (!session.course) r.fail("course_session", "the session carries no \"course\"");
  // A copy, so the session passed to make() below keeps the course code as it was read.
  Course course = *session.course;
  course.course_code = ShownText::shortText(course.course_code);
  const int questions = r.reqInt("num_of_questions");
  const int score = r.reqInt("score");
  ExamCoursePtr subject = ExamCourse::make(course, session, r.optInt("exam_id"), r.optInt("id"), questions,
                                           {.questions = std::vector<Question>{}});
  ExamCourseResult result;
  result.course_id = session.course_id;
  result.course_session_id = session.id;
  result.score = score;
  result.num_of_questions = questions;
  result.title = QString();
  // Visited and attempted are fixed values here, not read from the entry.
  result.visited = 1;
  result.attempted = 1;
  result.time_spent = 0;
  subject->examCourseResult = std::move(result);
  return subject;
}

Exam createExamFromData(const Json& entry) {
  JsonReader r(entry, "leader board entry");
  std::vector<ExamCoursePtr> subjects = r.reqList<ExamCoursePtr>("exam_courses", &createExamCourseFromData);
  // The name shown is "username", else "name", else "User".
  std::optional<QString> name = r.optString("username");
  if (!name) name = r.optString("name");
  std::optional<QString> examNo = r.optString("exam_no");
  if (examNo) examNo = ShownText::shortText(*examNo);
  Exam exam(r.reqInt("duration"), subjects, ShownText::shortText(name.value_or(QStringLiteral("User"))),
            {.event_id = r.optInt("event_id"),
             .exam_no = examNo,
             .contentType = ProductType::instance().mainContentFolder,
             .examType = QStringLiteral("challenge"),
             .mode = QStringLiteral("review")});
  // fromExam() supplies the starting result; the score, the counts, the subject results and the
  // percentage are then overwritten with the entry's own figures.
  ExamResult result = ExamResult::fromExam(exam, false);
  result.score = r.reqInt("score");
  result.num_of_questions = r.reqInt("num_of_questions");
  result.num_of_courses = int(subjects.size());
  result.examCourseResults.clear();
  double percent = 0.0;
  for (const ExamCoursePtr& subject : subjects) {
    // The dereference relies on createExamCourseFromData() having set a result on every subject it
    // returns.
    result.examCourseResults.push_back(*subject->examCourseResult);
    // Percentages are added up, not averaged: subjects at 70.5 and 62 give 132.5, which chipText()
    // shows as "132.5/200".
    percent += subject->examCourseResult->scorePercent();
  }
  result.score_percent = roundToDecimal(percent);
  exam.examResult = std::move(result);
  return exam;
}

PaginatedData<Exam> buildLeaderBoardData(const Json& page) {
  if (!page.is_object()) throw JsonError("leader board: expected a page object, got " + jsonKind(page));
  const Json& items = paging::dataArray(page);
  std::vector<Exam> exams;
  exams.reserve(items.size());
  // An entry that throws ends the whole page; no partial leader board is returned.
  for (const Json& item : items) exams.push_back(createExamFromData(item));
  return PaginatedData<Exam>::fromMap(page, std::move(exams));
}

}  // namespace wf
