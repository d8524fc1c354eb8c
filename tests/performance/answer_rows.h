// Answers as the answer table stores them, for the analyses and their pages.
#pragma once

#include "models/question_attempt.h"

namespace wf::test {

// An answer "A" to question `question` of subject `course`, under topic `topic`.
inline QuestionAttempt answerRow(int course, int topic, int question, bool correct) {
  QuestionAttempt a;
  a.course_id = course;
  a.course_session_id = 1;
  a.question_id = question;
  a.topic_id = topic;
  a.attempt = "A";
  a.is_correct = correct ? 1 : 0;
  return a;
}

}  // namespace wf::test
