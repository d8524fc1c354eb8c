// One question as a bookmark previews it: heading, text, options, answer and explanation.
#pragma once

#include "models/course.h"
#include "models/course_session.h"
#include "models/question.h"

#include <QWidget>

class QLabel;

namespace wf {

class PreviewQuestionFragment : public QWidget {
  Q_OBJECT
 public:
  PreviewQuestionFragment(const Course& course, const CourseSession& session, const Question& question,
                          QWidget* parent = nullptr);

  QString heading() const;
  QString answerText() const;
  // The option letters shown, in order ("A)" ...).
  QStringList optionLabels() const;

 private:
  QWidget* displayAllOption(QWidget* parent);
  QWidget* displayOption(const QString& letter, const QString& html, QWidget* parent);

  Course course_;
  CourseSession session_;
  Question question_;
  QLabel* heading_;
  QLabel* answer_;
  QStringList optionLabels_;
};

}  // namespace wf
