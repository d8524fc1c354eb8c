#include "support/exam_prepare/reload_saved_exam.h"

#include "support/exam_prepare/load_questions_from_activities.h"
#include "support/file_reader/content_error.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/load_session_passages.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/log.h"

#include <QtConcurrent>

#include <algorithm>

namespace wf {

QFuture<ExamPtr> ReloadSavedExam::read() {
  // Read here, on the caller's thread; the preference store is not shared with the pool.
  std::optional<Json> stored = PrefsHandler::getExamJson();
  return QtConcurrent::run([stored = std::move(stored)]() -> ExamPtr {
    if (!stored) return nullptr;
    ExamPtr exam;
    try {
      exam = std::make_shared<Exam>(Exam::fromJson(*stored));
    } catch (const std::exception& e) {
      throw ContentError(QStringLiteral("The pending exam cannot be read: %1").arg(QString::fromUtf8(e.what())));
    }
    // It would open as an exam page with no question and its clock running.
    if (exam->exam_courses.empty())
      throw ContentError(QStringLiteral("The pending exam cannot be read: it holds no subject"));
    const FileReaderJson reader = FileReader::contentType(exam->contentType);
    // The stored sessions were kept without their passages and instructions.
    LoadSessionPassages passages;
    for (const ExamCoursePtr& subject : exam->exam_courses) {
      LoadQuestionsFromActivities loader;
      subject->questions = loader.collect(*subject->questionActivities, reader.files());
      subject->sessionPassages =
          passages.collect(subject->course.id, subject->course_session, *subject->questions, reader.files());
    }
    // The same blank page with its clock running, in every tab.
    if (std::all_of(exam->exam_courses.begin(), exam->exam_courses.end(),
                    [](const ExamCoursePtr& subject) { return !subject->questions || subject->questions->empty(); }))
      throw ContentError(QStringLiteral("The pending exam cannot be read: it holds no question"));
    return exam;
  });
}

void ReloadSavedExam::giveAnswerHandlers(const ExamPtr& exam) {
  if (!exam) return;
  for (const ExamCoursePtr& subject : exam->exam_courses) {
    subject->questionAttemptHandler = QuestionAttemptHandler(subject->questionActivities);
    log("examCourse.questionActivities = " + dumpJson(activityMapToJson(*subject->questionActivities)));
  }
}

}  // namespace wf
