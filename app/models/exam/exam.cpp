/*
 * Creates exams from a prepared setup, an event, a stored result or JSON, and readies, scores,
 * copies and writes them. The factories go through one constructor, which fills the gaps in
 * ExamOptions with defaults; the details that differ are set afterwards. prepareForStart resets
 * the subjects before a sitting, and calculate stores the result in examResult. The mode and
 * examProperty belong together, so a change of mode goes through setMode.
 */
#include "models/exam/exam.h"

#include "dto/exam/exam_prepare_dto.h"
#include "models/json_fields.h"
#include "models/user.h"
#include "util/core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

namespace wf {

namespace {

const QString kMainContentFolder = QStringLiteral("main");

// The engine is seeded once, on first use, and then shared by all shuffles, so each one continues
// the same random sequence.
std::mt19937& shuffleEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

QString Exam::newReference() {
  // Milliseconds from the app clock, the microseconds within them from the system clock; a
  // second exam in the same microsecond takes the next one, so references stay unique.
  static std::atomic<qint64> last{0};
  const auto systemMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // An app clock at 5000 ms and system microseconds ending in 250 give 5000000 + 250 = 5000250.
  qint64 micros = Clock::now().toMSecsSinceEpoch() * 1000 + systemMicros % 1000;
  qint64 previous = last.load();
  while (true) {
    // If 5000250 was already handed out, the next is 5000251. The same rule keeps the numbers
    // rising within one run when a clock is set back.
    const qint64 next = std::max(micros, previous + 1);
    // A failed exchange loads the current value of last into previous, so the next round works
    // from what another thread has just stored. The weak form may also fail for no reason, which
    // the loop absorbs.
    if (last.compare_exchange_weak(previous, next)) {
      micros = next;
      break;
    }
  }
  return QStringLiteral("exam-") + QString::number(micros);
}

// The duration is in minutes and timeRemaining in seconds: 45 minutes without a stored remainder
// start at 2700. Members are initialised in the order the class declares them, and examProperty is
// made from mode, so mode must be declared before it.
Exam::Exam(int duration_, std::vector<ExamCoursePtr> exam_courses_, QString username_, ExamOptions o)
    : Model{std::move(o.created_at)},
      id(o.id),
      event_id(o.event_id),
      reference(o.reference ? *o.reference : newReference()),
      exam_no(std::move(o.exam_no)),
      duration(duration_),
      timeRemaining(o.timeRemaining ? *o.timeRemaining : duration_ * 60),
      event(std::move(o.event)),
      exam_courses(std::move(exam_courses_)),
      username(std::move(username_)),
      mode(o.mode.value_or(QStringLiteral("exam"))),
      contentType(o.contentType.value_or(kMainContentFolder)),
      examType(o.examType.value_or(QStringLiteral("normal"))),
      shuffle(o.shuffle),
      examProperty(ExamProperty::fromExamMode(mode)) {}

Exam Exam::fromExamPrepareDto(const ExamPrepareDto& dto) {
  const PrepareExamController& controller = *dto.controller;
  Exam exam(controller.duration, dto.examCourses, dto.username, {.contentType = dto.contentType});
  // Replaces the user name given above with the controller's usernameOrDefault, and sets the mode,
  // time and shuffling. The content type still comes from the dto.
  exam.updateFromController(controller);
  return exam;
}

// The reference is built from the type and the event id, such as "event-normal-12", and not from
// the clock. Two exams of the same event and type therefore share one reference.
Exam Exam::fromEvent(const Event& event, std::vector<ExamCoursePtr> exam_courses, const User& user,
                     const QString& examType) {
  return Exam(event.duration, std::move(exam_courses), user.name,
              {.event_id = event.id,
               .event = event,
               .contentType = event.contentType,
               .examType = examType,
               .shuffle = true,
               .reference = QStringLiteral("event-%1-%2").arg(examType).arg(event.id)});
}

// The exam takes over the result's reference, so no new one is made, and starts in "review" mode
// with the given result attached instead of a calculated one.
Exam Exam::fromExamResult(const ExamResult& result, std::vector<ExamCoursePtr> exam_courses) {
  Exam exam(result.duration, std::move(exam_courses), result.username,
            {.event_id = result.event_id,
             .exam_no = result.exam_no,
             .contentType = result.content_type,
             .examType = result.exam_type,
             .mode = QStringLiteral("review"),
             .reference = result.reference});
  exam.examResult = result;
  return exam;
}

// Puts the remaining time back to the full duration, so calling it on an exam under way would
// discard the time already used.
void Exam::updateFromController(const PrepareExamController& controller) {
  username = controller.usernameOrDefault();
  setMode(controller.mode);
  duration = controller.duration;
  timeRemaining = controller.duration * 60;
  shuffle = controller.shuffle;
}

void Exam::prepareForStart() {
  for (const ExamCoursePtr& subject : exam_courses) {
    // The handler is made anew for each subject before initQuestionActivity runs, so nothing of an
    // earlier handler is carried into the new sitting.
    subject->questionAttemptHandler = QuestionAttemptHandler(subject->questionActivities);
    subject->initQuestionActivity();
    if (shuffle && subject->questions && !subject->questions->empty())
      std::shuffle(subject->questions->begin(), subject->questions->end(), shuffleEngine());
  }
}

void Exam::setMode(const QString& newMode) {
  mode = newMode;
  examProperty.setDisplayOptions(mode);
}

void Exam::calculate() { examResult = ExamResult::fromExam(*this); }

// Each subject is cloned, so the copy does not share subject objects with the running exam. The
// mode is not passed on, so the copy falls back to "exam"; the id, exam number and result are left
// out as well.
Exam Exam::cloneForSave() const {
  std::vector<ExamCoursePtr> subjects;
  subjects.reserve(exam_courses.size());
  for (const ExamCoursePtr& subject : exam_courses) subjects.push_back(subject->cloneForSave());
  // The event id stays, so a resumed event exam's result is still linked to its event. The
  // reference stays too: it is how the sitting is known, and the result is stored under it, so a
  // stored copy whose result is stored already is known as saved and never sat again.
  return Exam(duration, std::move(subjects), username,
              {.event_id = event_id,
               .event = event,
               .contentType = contentType,
               .examType = examType,
               .timeRemaining = timeRemaining,
               .reference = reference});
}

Json Exam::toJson() const {
  Json j = Json::object();
  j["id"] = orNull(id);
  j["event_id"] = orNull(event_id);
  j["reference"] = reference;
  j["exam_no"] = orNull(exam_no);
  j["created_at"] = nullptr;  // an exam's own creation time is never recorded
  j["duration"] = duration;
  j["timeRemaining"] = timeRemaining;
  j["event"] = recordOrNull(event);
  Json subjects = Json::array();
  for (const ExamCoursePtr& subject : exam_courses) subjects.push_back(subject->toJson());
  j["exam_courses"] = std::move(subjects);
  j["username"] = username;
  j["mode"] = mode;
  j["contentType"] = contentType;
  j["examType"] = examType;
  j["shuffle"] = shuffle;
  j["examResult"] = recordOrNull(examResult);
  j["examProperty"] = examProperty.toJson();
  return j;
}

// A missing reference or timeRemaining is filled by the constructor, with a new reference and the
// full duration.
Exam Exam::fromJson(const Json& json) {
  JsonReader r(json, "Exam");
  ExamOptions o;
  o.id = r.optInt("id");
  o.event_id = r.optInt("event_id");
  o.reference = r.optString("reference");
  o.exam_no = r.optString("exam_no");
  o.created_at = r.optString("created_at");
  o.timeRemaining = r.optInt("timeRemaining");
  o.event = optRecord<Event>(r, "event");
  o.mode = r.optString("mode");
  o.contentType = r.optString("contentType");
  o.examType = r.optString("examType");
  o.shuffle = r.boolOr("shuffle", false);
  const int duration = r.reqInt("duration");
  auto subjects = r.reqList<ExamCoursePtr>("exam_courses", &ExamCourse::fromJson);
  Exam exam(duration, std::move(subjects), r.reqString("username"), std::move(o));
  exam.examResult = optRecord<ExamResult>(r, "examResult");
  try {
    // Overrides the property the constructor derived from the mode, so stored display settings
    // survive a reload. It has to come after construction for that reason.
    exam.examProperty = ExamProperty::fromJson(r.reqObject("examProperty"));
  } catch (const std::exception& e) {
    r.fail("examProperty", e.what());
  }
  return exam;
}

}  // namespace wf
