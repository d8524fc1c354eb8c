/*
 * Turns a record's name into a read-then-write of its JSON, so that table-driven tests can pick a
 * record type by text. A single table maps each name to a function that reads the type with its
 * fromJson and writes it back with toJson. Both public functions use that table, so a record added
 * there can at once be converted and is listed too.
 */
#include "record_codec.h"

#include "dto/reminder_dto.h"
#include "models/app_notification.h"
#include "models/bookmarked_question.h"
#include "models/classification.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/event.h"
#include "models/instruction.h"
#include "models/passage.h"
#include "models/question.h"
#include "models/question_attempt.h"
#include "models/question_identifier.h"
#include "models/streak.h"
#include "models/streak_count.h"
#include "models/thread.h"
#include "models/topic.h"
#include "models/topic_classification.h"
#include "models/user.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace wf::test {
namespace {

using Codec = std::function<Json(const Json&)>;

// T needs a static fromJson and a toJson; whatever they throw passes through to the caller.
template <class T>
Codec codec() {
  return [](const Json& j) { return T::fromJson(j).toJson(); };
}

// Built on the first call and shared afterwards, so iterators from separate calls belong to the
// same map and may be compared.
const std::map<QString, Codec>& codecs() {
  static const std::map<QString, Codec> table{
      {"Course", codec<Course>()},
      {"CourseSession", codec<CourseSession>()},
      {"Topic", codec<Topic>()},
      {"QuestionIdentifier", codec<QuestionIdentifier>()},
      {"Question", codec<Question>()},
      {"Passage", codec<Passage>()},
      {"Instruction", codec<Instruction>()},
      {"Classification", codec<Classification>()},
      {"TopicClassification", codec<TopicClassification>()},
      {"QuestionAttempt", codec<QuestionAttempt>()},
      {"BookmarkedQuestion", codec<BookmarkedQuestion>()},
      {"Streak", codec<Streak>()},
      {"StreakCount", codec<StreakCount>()},
      {"AppNotification", codec<AppNotification>()},
      {"User", codec<User>()},
      {"Event", codec<Event>()},
      {"EventCourse", codec<EventCourse>()},
      {"Thread", codec<Thread>()},
      {"Post", codec<Post>()},
      {"ReminderDto", codec<ReminderDto>()},
  };
  return table;
}

}  // namespace

Json readAndWrite(const QString& record, const Json& json) {
  auto it = codecs().find(record);
  // Thrown before json is looked at, so a misspelt name is not taken for a reading failure.
  if (it == codecs().end()) throw std::logic_error("unknown record " + record.toStdString());
  return it->second(json);
}

QStringList knownRecords() {
  QStringList out;
  // The map sorts by name, so AppNotification comes first, not Course.
  for (const auto& [name, c] : codecs()) out << name;
  return out;
}

}  // namespace wf::test
