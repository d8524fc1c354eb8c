// The widget-free rules of the challenge screens: an event row's state and action, the
// leader board built from the service's page, and the text of a leader-board chip.
#pragma once

#include "enums/event_status.h"
#include "models/event.h"
#include "models/exam/exam.h"
#include "util/core/json.h"
#include "util/network/paginated_data.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace wf {

class ChallengeRules {
 public:
  static inline const QString kNotActivated = QStringLiteral("This event has not been activated yet");

  // The event's state at the given time; a start time that cannot be read counts as pending,
  // so a challenge never opens on a date nobody can tell.
  static EventStatus statusAt(const Event& event, const QDateTime& time);
  // "Leader Board", "Start Exam" or "Pending".
  static QString actionLabel(EventStatus status);

  enum class Tap { NotActivated, OpenLeaderBoard, OpenSubjectChoice };
  // What a tap on the row does: never the subject choice while the event is pending, whether
  // the service says so or the clock does.
  static Tap onTap(const Event& event, EventStatus status);

  // The reply's time ("yyyy-MM-dd HH:mm:ss" local, or ISO with a zone); none when absent, the
  // device's clock then. Throws JsonError on a text that is not a date-time.
  static QDateTime serverTime(const std::optional<QString>& time);

  // "132.5/200": the result's percentage in its shortest form with a decimal point, over 100
  // per subject.
  static QString chipText(const Exam& exam);
};

// The leader board's builders (free functions of the page). They throw JsonError on an entry
// that lacks what they need.
PaginatedData<Exam> buildLeaderBoardData(const Json& page);
Exam createExamFromData(const Json& entry);
ExamCoursePtr createExamCourseFromData(const Json& element);

}  // namespace wf
