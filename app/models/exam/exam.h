// One examination from preparation to review; its JSON form is also the saved unfinished exam.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/event.h"
#include "models/exam/exam_course.h"
#include "models/exam/exam_property.h"
#include "models/model.h"
#include "util/core/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace wf {

struct ExamPrepareDto;
struct PrepareExamController;
struct User;

// The values a caller may name besides duration, subjects and candidate name.
struct ExamOptions {
  std::optional<int> id = {};
  std::optional<int> event_id = {};
  std::optional<QString> exam_no = {};
  std::optional<Event> event = {};
  std::optional<QString> contentType = {};  // "main" when not given
  std::optional<QString> examType = {};     // "normal"
  std::optional<QString> mode = {};         // "exam"
  bool shuffle = false;
  std::optional<int> timeRemaining = {};  // duration x 60
  std::optional<QString> reference = {};  // "exam-" and the time in microseconds
  std::optional<QString> created_at = {};
};

// Copies share their subjects (the same ExamCourse objects); the pages hold one Exam through a
// shared pointer.
struct Exam : Model {
  std::optional<int> id;
  std::optional<int> event_id;
  QString reference;
  std::optional<QString> exam_no;
  int duration = 0;       // minutes
  int timeRemaining = 0;  // seconds
  std::optional<Event> event;
  std::vector<ExamCoursePtr> exam_courses;  // tab order
  QString username;
  QString mode;
  QString contentType;
  QString examType;
  bool shuffle = false;
  std::optional<ExamResult> examResult;
  ExamProperty examProperty;

  Exam(int duration, std::vector<ExamCoursePtr> exam_courses, QString username, ExamOptions options = {});

  static Exam fromExamPrepareDto(const ExamPrepareDto& dto);
  static Exam fromEvent(const Event& event, std::vector<ExamCoursePtr> exam_courses, const User& user,
                        const QString& examType = QStringLiteral("event-mock"));
  // A saved result opened for review: mode "review", the result already set.
  static Exam fromExamResult(const ExamResult& result, std::vector<ExamCoursePtr> exam_courses);

  void updateFromController(const PrepareExamController& controller);
  // Per subject: a handler over its own activity map, an activity for every question, and the
  // questions shuffled when asked.
  void prepareForStart();
  void setMode(const QString& mode);
  bool isReview() const { return mode == QLatin1String("review"); }
  bool isStudy() const { return mode == QLatin1String("study"); }

  // Scores the exam into `examResult`; a subject already scored keeps its result.
  void calculate();

  // The reduced copy stored as the unfinished exam (see ExamCourse::cloneForSave).
  Exam cloneForSave() const;

  Json toJson() const;
  static Exam fromJson(const Json& json);

  // "exam-" and the current time in microseconds; never the same twice in one run.
  static QString newReference();
};

}  // namespace wf
