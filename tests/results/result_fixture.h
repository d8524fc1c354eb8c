// Scored exams made in memory for the result tests.
#pragma once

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

}  // namespace wf::test
