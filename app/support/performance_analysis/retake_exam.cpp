/*
 * Builds a one-subject exam from failed attempts. RetakeExamDto::make() sets up the choices,
 * LoadQuestionsFromAttempts::run() reads the chosen questions and their passages on the thread
 * pool, and buildRetakeExam() turns the result into an exam prepared for its start. Callers must
 * expect a null exam when no question was found.
 */
#include "support/performance_analysis/retake_exam.h"

#include "dto/exam/exam_prepare_dto.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"

#include <QtConcurrent>

#include <utility>

namespace wf {

std::shared_ptr<RetakeExamDto> RetakeExamDto::make(Course course, std::vector<QuestionAttempt> failed, Topic topic) {
  auto dto = std::make_shared<RetakeExamDto>();
  dto->course = std::move(course);
  dto->questionAttempts = std::move(failed);
  dto->topic = std::move(topic);
  dto->controller = std::make_shared<PrepareExamController>();
  dto->controller->duration = 120;
  dto->controller->mode = QStringLiteral("exam");
  dto->controller->shuffle = false;
  return dto;
}

LoadQuestionsFromAttempts::LoadQuestionsFromAttempts(Course course, std::vector<QuestionAttempt> attempts)
    : course_(std::move(course)), attempts_(std::move(attempts)) {}

std::vector<int> LoadQuestionsFromAttempts::chosenIds(int n) const {
  // With 5 attempts, n = 3 takes 3, while 0 or 8 takes all 5. A negative n is raised to 0 before
  // the cast, which would otherwise make it a huge count, and so takes none.
  const std::size_t take =
      (n != 0 && std::size_t(std::max(n, 0)) < attempts_.size()) ? std::size_t(std::max(n, 0)) : attempts_.size();
  std::vector<int> ids;
  for (std::size_t i = 0; i < take; ++i) ids.push_back(attempts_[i].question_id);
  return ids;
}

QFuture<QuestionsWithPassages> LoadQuestionsFromAttempts::run(int n) const {
  const std::vector<int> ids = chosenIds(n);
  // The job captures values and not this object, so the loader may be destroyed before the future
  // finishes.
  return QtConcurrent::run([files = FileReader::examContentId(course_.exam_content_id).files(), courseId = course_.id,
                            ids = QList<int>(ids.begin(), ids.end())] {
    QuestionsWithPassages out;
    out.questions = files.getQuestionsForIds(courseId, ids);
    // The subject of a retake has no session of its own.
    out.passages = LoadSessionPassages().collect(courseId, std::nullopt, out.questions, files);
    return out;
  });
}

std::shared_ptr<Exam> buildRetakeExam(const RetakeExamDto& dto, std::vector<Question> questions,
                                      SessionPassagesPtr passages) {
  if (questions.empty()) return nullptr;
  // The count must be read before the next line moves the questions out.
  ExamCoursePtr subject = ExamCourse::required(int(questions.size()), dto.course);
  subject->questions = std::move(questions);
  subject->sessionPassages = std::move(passages);
  ExamPrepareDto prepare;
  prepare.examCourses = {subject};
  // The fallback keeps the user name lookup below from going through a null pointer; it is not
  // written back to the dto.
  prepare.controller = dto.controller ? dto.controller : std::make_shared<PrepareExamController>();
  prepare.username = prepare.controller->usernameOrDefault();
  prepare.contentType = dto.contentType;
  auto exam = std::make_shared<Exam>(Exam::fromExamPrepareDto(prepare));
  exam->prepareForStart();
  return exam;
}

}  // namespace wf
