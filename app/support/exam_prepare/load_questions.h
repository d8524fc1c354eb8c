// Fills each chosen subject with the first questions of its session file. The files are read
// one after another on the thread pool; the subjects are only changed on the context's thread,
// once every file has been read, so a failed read leaves every subject as it was.
#pragma once

#include "models/exam/exam_course.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/load_session_passages.h"
#include "util/helpers/background_op.h"

#include <QFuture>

#include <functional>
#include <vector>

namespace wf {

class LoadQuestions {
 public:
  explicit LoadQuestions(FileReaderJson reader) : reader_(std::move(reader)) {}

  // The first n questions of the session in file order; all of them when n is 0 or not below
  // their number. Only those are parsed.
  QFuture<std::vector<Question>> run(const CourseSession& session, int n) const;

  // Reads every subject's questions and passages on the thread pool, one entry a subject; the
  // subjects are not touched. Fails with ContentError on a subject without a session or a file
  // that cannot be read.
  QFuture<std::vector<QuestionsWithPassages>> read(const std::vector<ExamCoursePtr>& courses) const;
  // Sets `questions`, `num_of_questions` (the number loaded) and the passages of every subject
  // from what read() gave for them.
  static void apply(const std::vector<ExamCoursePtr>& courses, std::vector<QuestionsWithPassages> loaded);

  // read(), then apply() and onLoaded on the context's thread (BackgroundOp::follow); a failed
  // read changes no subject and goes to `failure`.
  template <class Context>
  void applyToExamCourses(Context* context, std::vector<ExamCoursePtr> courses, std::function<void()> onLoaded,
                          BackgroundFailure failure) const {
    QFuture<std::vector<QuestionsWithPassages>> loading = read(courses);
    BackgroundOp::follow(
        context, std::move(loading),
        [courses = std::move(courses), onLoaded = std::move(onLoaded)](std::vector<QuestionsWithPassages> loaded) {
          apply(courses, std::move(loaded));
          if (onLoaded) onLoaded();
        },
        std::move(failure));
  }

 private:
  FileReaderJson reader_;
};

}  // namespace wf
