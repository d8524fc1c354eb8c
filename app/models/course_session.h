// One past-paper session (a year) of a subject, with its questions, passages and instructions.
#pragma once

#include "models/instruction.h"
#include "models/model.h"
#include "models/nested.h"
#include "models/passage.h"
#include "models/question.h"
#include "util/core/json.h"

#include <vector>

namespace wf {

struct Course;

struct CourseSession : Model {
  int id = 0;
  int course_id = 0;
  QString session;  // a year, or "Random" for a session drawn at random
  std::optional<QString> general_instructions;
  std::optional<int> file_version;
  std::optional<QString> file_path;
  std::optional<QString> video_link;
  int questions_count = 0;
  Nested<Course> course;
  std::optional<std::vector<Question>> questions;
  std::optional<std::vector<Instruction>> instructions;
  std::optional<std::vector<Passage>> passages;

  // Declared here and defined where Course is complete, since a session holds its course.
  CourseSession();
  CourseSession(const CourseSession&);
  CourseSession(CourseSession&&) noexcept;
  CourseSession& operator=(const CourseSession&);
  CourseSession& operator=(CourseSession&&) noexcept;
  ~CourseSession();

  static inline const QString kRandom = QStringLiteral("Random");

  // A new "Random" session of 100 questions standing for one drawn at random.
  static CourseSession dummyCourseSession();
  bool isRandom() const { return session == kRandom; }
  // The copy kept inside a saved exam: no course, questions, passages or instructions.
  CourseSession cloneForSave() const;

  static CourseSession fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
