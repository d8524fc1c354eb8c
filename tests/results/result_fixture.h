// Scored exams made in memory for the result tests, and saved results as the list shows them.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/exam/exam.h"

#include <memory>

namespace wf::test {

struct SubjectSpec {
  QString code;
  std::optional<QString> title;
  int score = 0;
  int questions = 10;
};

// A scored exam of the given subjects; each subject has a session "2010" unless `withSession` is false.
std::shared_ptr<Exam> scoredExam(const QList<SubjectSpec>& subjects, const QString& username = "Ada Obi",
                                 bool withSession = true);

// A saved result of the given subjects and score, as the database stores it.
inline ExamResult savedResult(const QString& reference, int courses = 3, double percent = 180.0) {
  ExamResult r;
  r.reference = reference;
  r.duration = 60;
  r.username = "Ada Obi";
  r.mode = "exam";
  r.content_type = "main";
  r.exam_type = "normal";
  r.num_of_courses = courses;
  r.score_percent = percent;
  r.created_at = "2026-12-01 10:00:00";
  return r;
}

}  // namespace wf::test
