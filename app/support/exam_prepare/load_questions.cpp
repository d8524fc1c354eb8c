/*
 * Reads questions on the thread pool and stores them in the subjects as a separate step. read()
 * copies what it needs before the task starts, and apply() later pairs results with subjects by
 * position. Both must therefore get the same subjects in the same order.
 */
#include "support/exam_prepare/load_questions.h"

#include "support/file_reader/content_error.h"

#include <QtConcurrent>

namespace wf {

QFuture<std::vector<Question>> LoadQuestions::run(const CourseSession& session, int n) const {
  return QtConcurrent::run([files = reader_.files(), id = session.id, n] { return files.listFirstQuestions(id, n); });
}

QFuture<std::vector<QuestionsWithPassages>> LoadQuestions::read(const std::vector<ExamCoursePtr>& courses) const {
  struct Want {
    int courseId;
    std::optional<CourseSession> session;
    QString courseCode;
    int n;
  };
  std::vector<Want> wants;
  // Copied on the caller's thread, so the task never touches the subjects, which may change
  // meanwhile.
  for (const ExamCoursePtr& c : courses)
    wants.push_back({c->course.id, c->course_session, c->course.course_code, c->num_of_questions});
  return QtConcurrent::run([files = reader_.files(), wants] {
    std::vector<QuestionsWithPassages> loaded;
    // An event's sessions come from the web service, without passages and instructions.
    LoadSessionPassages passages;
    for (const Want& w : wants) {
      // Thrown inside the task, this reaches the caller through the future, and the questions
      // loaded so far are dropped.
      if (!w.session) throw ContentError(QStringLiteral("The subject %1 has no session").arg(w.courseCode));
      std::vector<Question> questions = files.listFirstQuestions(w.session->id, w.n);
      // Has to come before the next line, which moves the questions away.
      SessionPassagesPtr texts = passages.collect(w.courseId, w.session, questions, files);
      loaded.push_back({std::move(questions), std::move(texts)});
    }
    return loaded;
  });
}

void LoadQuestions::apply(const std::vector<ExamCoursePtr>& courses, std::vector<QuestionsWithPassages> loaded) {
  for (std::size_t i = 0; i < courses.size() && i < loaded.size(); ++i) {
    // Counted before the move below empties the vector: 20 asked of a session of 15 sets 15.
    courses[i]->num_of_questions = int(loaded[i].questions.size());
    courses[i]->questions = std::move(loaded[i].questions);
    courses[i]->sessionPassages = std::move(loaded[i].passages);
  }
}

}  // namespace wf
