// Fills each chosen subject with the first questions of its session file. The files are read
// one after another on the thread pool; the subjects are only changed on the context's thread,
// once every file has been read, so a failed read leaves every subject as it was.
#pragma once

#include "models/exam/exam_course.h"
#include "support/file_reader/file_reader_json.h"

#include <QFuture>
#include <QObject>

#include <vector>

namespace wf {

class LoadQuestions {
 public:
  explicit LoadQuestions(FileReaderJson reader) : reader_(std::move(reader)) {}

  // The first n questions of the session in file order; all of them when n is 0 or not below
  // their number. Only those are parsed.
  QFuture<std::vector<Question>> run(const CourseSession& session, int n) const;
  // Sets `questions` and `num_of_questions` (the number loaded) of every subject. Fails with
  // ContentError on a subject without a session or a file that cannot be read.
  QFuture<void> applyToExamCourses(QObject* context, std::vector<ExamCoursePtr> courses) const;

 private:
  FileReaderJson reader_;
};

}  // namespace wf
