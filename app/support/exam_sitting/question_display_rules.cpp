/*
 * Works out what a question view shows from the exam's flags and mode, the question itself, and
 * the activity the course's attempt handler holds for it. No state is kept here, so a view has to
 * ask again after an answer changes. shouldHighlightOption gates the shading, and isChosen tells
 * it which letter was picked.
 */
#include "support/exam_sitting/question_display_rules.h"

#include "support/exam/my_duration.h"
#include "support/file_reader/question_image_handler.h"

namespace wf::exam_display {

std::vector<std::pair<QString, QString>> optionsOf(const Question& question) {
  std::vector<std::pair<QString, QString>> options{{QStringLiteral("A"), question.option_a},
                                                   {QStringLiteral("B"), question.option_b},
                                                   {QStringLiteral("C"), question.option_c},
                                                   {QStringLiteral("D"), question.option_d}};
  if (question.option_e && !question.option_e->isEmpty()) options.emplace_back(QStringLiteral("E"), *question.option_e);
  return options;
}

bool shouldHighlightOption(const Exam& exam, const ExamCourse& course, const Question& question) {
  // The flag comes first, so it turns highlighting on in whatever mode; without it only study can
  // highlight, and only an attempted question.
  if (exam.examProperty.higlightOptionSelection) return true;
  if (exam.isStudy()) return course.questionAttemptHandler.isAttempted(question);
  return false;
}

std::optional<OptionShade> optionHighlight(const Exam& exam, const ExamCourse& course, const Question& question,
                                           const QString& letter) {
  if (!shouldHighlightOption(exam, course, question)) return std::nullopt;
  // The right letter is tested before the chosen one: with answer B and choice C, B is Correct, C
  // is Wrong, and A and D get no shade.
  if (letter == question.answer) return OptionShade::Correct;
  if (isChosen(course, question, letter)) return OptionShade::Wrong;
  return std::nullopt;
}

bool isChosen(const ExamCourse& course, const Question& question, const QString& letter) {
  const QuestionActivity* activity = course.questionAttemptHandler.getActivity(question);
  // Both the activity and its attempt are tested before the attempt is read, so an unanswered
  // question matches no letter.
  return activity && activity->attempt && *activity->attempt == letter;
}

bool showsExplanation(const Exam& exam, const ExamCourse& course, const Question& question) {
  if (!exam.examProperty.showExplanation || !question.answer_meta) return false;
  // Study holds the explanation back until the question is attempted; otherwise the flag and an
  // answer_meta are enough.
  if (exam.isStudy() && !course.questionAttemptHandler.isAttempted(question)) return false;
  return true;
}

AttemptMark attemptMark(const Exam& exam, const ExamCourse& course, const Question& question) {
  if (!exam.examProperty.higlightOptionSelection) return AttemptMark::None;
  return course.questionAttemptHandler.isCorrect(question) ? AttemptMark::Correct : AttemptMark::Wrong;
}

std::optional<QString> timeSpentText(const Exam& exam, const ExamCourse& course, const Question& question) {
  if (!exam.isReview()) return std::nullopt;
  const QuestionActivity* activity = course.questionAttemptHandler.getActivity(question);
  return QStringLiteral("Time Spent: ") + MyDuration::secs(activity ? activity->time_spent : 0).durationStringNamed();
}

QString attemptedText(const ExamCourse& course) {
  const int count = course.questions ? int(course.questions->size()) : 0;
  return QStringLiteral("%1/%2 Attempted").arg(course.questionAttemptHandler.attemptCount()).arg(count);
}

// Session 12 gives "assets/content/main/images/session12_" followed by what getImageUrl returns.
QString questionImagePath(const Question& question, const QString& src, const QString& alt) {
  return QStringLiteral("assets/content/main/images/session%1_%2")
      .arg(question.course_session_id)
      .arg(QuestionImageHandler::getImageUrl(src, alt));
}

}  // namespace wf::exam_display
