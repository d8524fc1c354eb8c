#include "support/exam_prepare/load_questions.h"

#include "support/file_reader/content_error.h"

#include <QtConcurrent>

namespace wf {

std::vector<Question> LoadQuestions::firstQuestions(std::vector<Question> all, int n) {
  if (n > 0 && n < int(all.size())) all.resize(std::size_t(n));
  return all;
}

QFuture<std::vector<Question>> LoadQuestions::run(const CourseSession& session, int n) const {
  return QtConcurrent::run([files = reader_.files(), id = session.id, n] { return firstQuestions(files.listQuestions(id), n); });
}

QFuture<void> LoadQuestions::applyToExamCourses(QObject* context, std::vector<ExamCoursePtr> courses) const {
  struct Want {
    std::optional<int> sessionId;
    QString courseCode;
    int n;
  };
  std::vector<Want> wants;
  for (const ExamCoursePtr& c : courses)
    wants.push_back({c->course_session ? std::optional<int>(c->course_session->id) : std::nullopt, c->course.course_code,
                     c->num_of_questions});
  return QtConcurrent::run([files = reader_.files(), wants] {
           std::vector<std::vector<Question>> loaded;
           for (const Want& w : wants) {
             if (!w.sessionId) throw ContentError(QStringLiteral("The subject %1 has no session").arg(w.courseCode));
             loaded.push_back(firstQuestions(files.listQuestions(*w.sessionId), w.n));
           }
           return loaded;
         })
      .then(context, [courses](std::vector<std::vector<Question>> loaded) {
        for (std::size_t i = 0; i < courses.size(); ++i) {
          courses[i]->num_of_questions = int(loaded[i].size());
          courses[i]->questions = std::move(loaded[i]);
        }
      });
}

}  // namespace wf
