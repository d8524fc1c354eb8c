// The app-wide answer controller: holds the subject whose question is on screen and records
// the option the candidate picks into that subject's answers. Listeners redraw on changed().
#pragma once

#include "models/exam/exam_course.h"
#include "models/question.h"

#include <QObject>
#include <QString>

namespace wf {

class AnswerQuestion : public QObject {
  Q_OBJECT
 public:
  explicit AnswerQuestion(QObject* parent = nullptr) : QObject(parent) {}

  const ExamCoursePtr& examCourse() const { return examCourse_; }

  void initCourse(ExamCoursePtr course);
  // Records the option on the held subject's handler (nothing without a subject); listeners
  // are told in either case.
  void onOptionSelected(const Question& question, const QString& option);

 signals:
  void changed();

 private:
  ExamCoursePtr examCourse_;
};

}  // namespace wf
