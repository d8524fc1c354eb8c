// Every record's JSON reader: the first byte picks the record, the rest is the JSON text.
#include "fuzz_support.h"

#include "dto/exam/exam_course_result.h"
#include "dto/exam/exam_result.h"
#include "dto/exam/topic_result.h"
#include "dto/reminder_dto.h"
#include "models/app_notification.h"
#include "models/bookmarked_question.h"
#include "models/classification.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/event.h"
#include "models/event_course.h"
#include "models/exam/exam.h"
#include "models/exam/exam_course.h"
#include "models/exam/question_activity.h"
#include "models/exam/question_attempt_handler.h"
#include "models/post.h"
#include "models/question.h"
#include "models/question_attempt.h"
#include "models/streak.h"
#include "models/streak_count.h"
#include "models/thread.h"
#include "models/topic.h"
#include "models/topic_classification.h"
#include "models/user.h"

#include <array>
#include <functional>

namespace {
// Runs a record type's reader and then its writer on what was read, dropping the text. Each
// instantiation is a plain function that fits one table of pointers; the fuzz entry point picks
// from that table, parses the JSON and calls the entry. A refusal thrown by the parser or by a
// record ends the input quietly.
template <class T>
void readAndWrite(const wf::Json& json) {
  const auto record = T::fromJson(json);
  (void)record.toJson().dump();
}

using Reader = void (*)(const wf::Json&);
// The position is what an input's first byte selects, so inserting or moving an entry sends saved
// inputs to another record. The size must match the list: with fewer entries the rest would be
// null pointers. The lambdas cover what the template cannot: a fromJson whose result is reached
// through ->, and a second reader of User.
const std::array<Reader, 25> kReaders{
    readAndWrite<wf::Course>,
    readAndWrite<wf::CourseSession>,
    readAndWrite<wf::Topic>,
    readAndWrite<wf::Question>,
    readAndWrite<wf::Classification>,
    readAndWrite<wf::TopicClassification>,
    readAndWrite<wf::User>,
    readAndWrite<wf::Event>,
    readAndWrite<wf::EventCourse>,
    readAndWrite<wf::Thread>,
    readAndWrite<wf::Post>,
    readAndWrite<wf::QuestionAttempt>,
    readAndWrite<wf::BookmarkedQuestion>,
    readAndWrite<wf::Streak>,
    readAndWrite<wf::StreakCount>,
    readAndWrite<wf::AppNotification>,
    readAndWrite<wf::ReminderDto>,
    readAndWrite<wf::Exam>,
    [](const wf::Json& j) { (void)wf::ExamCourse::fromJson(j)->toJson().dump(); },
    readAndWrite<wf::QuestionActivity>,
    readAndWrite<wf::QuestionAttemptHandler>,
    readAndWrite<wf::ExamResult>,
    readAndWrite<wf::ExamCourseResult>,
    readAndWrite<wf::TopicResult>,
    [](const wf::Json& j) { (void)wf::User::authorFromJson(j).toJson().dump(); },
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The remainder keeps every byte value in range: 27 % 25 is 2, the Topic reader.
  const Reader read = kReaders[data[0] % kReaders.size()];
  try {
    // An input of one byte leaves an empty text to parse.
    const wf::Json json = wf::parseJson(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    read(json);
  } catch (const std::exception&) {
    // Refusing bad input is the expected outcome; only crashes and sanitizer reports count.
  }
  return 0;
}
