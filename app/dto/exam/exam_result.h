// The scored result of a whole examination, with its subject results.
#pragma once

#include "dto/exam/exam_course_result.h"
#include "util/core/json.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace wf {

struct Exam;

struct ExamResult {
  std::optional<int> id;  // row id, once stored and read back
  int duration = 0;       // minutes
  QString username;
  std::optional<int> event_id;
  QString reference;
  std::optional<QString> exam_no;
  QString mode;
  QString content_type;
  QString exam_type;
  int num_of_courses = 0;
  int is_uploaded = 0;
  bool show_result = true;
  std::optional<QString> created_at;
  int score = 0;
  int num_of_questions = 0;
  // Sum of the subjects' rounded percentages, rounded once more: out of num_of_courses x 100.
  double score_percent = 0.0;
  std::vector<ExamCourseResult> examCourseResults;

  // The result's identity from the examination; with `calculate` the subjects are scored too
  // (each subject keeps its result, so scoring again reuses it).
  static ExamResult fromExam(Exam& exam, bool calculate = true);
  void calculateFrom(Exam& exam);

  Json toJson() const;
  static ExamResult fromJson(const Json& json);
  // One row of exam_result by column name; the subject results are not part of the row.
  static ExamResult fromSqliteDb(const Json& row);
  static ExamResult fromSqliteDb(const QVariantMap& row);
};

}  // namespace wf
