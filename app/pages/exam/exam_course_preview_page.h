// Every question of one subject of a saved result on one scrolling page, in review form. The
// subject is rebuilt from the content files; a read that fails says so and offers to read again.
#pragma once

#include "dto/exam/exam_course_result.h"
#include "dto/exam/exam_result.h"
#include "models/exam/exam.h"

#include <QWidget>

#include <memory>

namespace wf {

class StatusSwitch;

// The subject of a saved subject result: its course, session, activities and its questions in
// the order of the stored activities. Runs on a worker thread (reads the content files). A
// session the library no longer holds is left out (logged once): the questions, read from their
// own files, then show without its text and passages.
ExamCoursePtr loadExamCourse(const QString& contentType, const ExamCourseResult& result);

// The list of questions: a heading, then one card per question with its number, mark,
// instruction, passage, text, options (nothing can be chosen) and explanation.
class ExamCoursePreviewFragment : public QWidget {
  Q_OBJECT
 public:
  ExamCoursePreviewFragment(std::shared_ptr<Exam> exam, ExamCoursePtr course, QWidget* parent = nullptr);
  int cardCount() const { return cards_; }

 private:
  int cards_ = 0;
};

class ExamCoursePreviewPage : public QWidget {
  Q_OBJECT
 public:
  ExamCoursePreviewPage(std::shared_ptr<ExamResult> result, std::shared_ptr<ExamCourseResult> courseResult,
                        QWidget* parent = nullptr);
  QString message() const;  // "Loading..." until loaded; the failure text when the read failed
  ExamCoursePreviewFragment* fragment() const { return fragment_; }
  StatusSwitch* status() const { return status_; }

 signals:
  void loaded();

 private:
  void load();
  void show(ExamCoursePtr course);

  std::shared_ptr<ExamResult> result_;
  std::shared_ptr<ExamCourseResult> courseResult_;
  StatusSwitch* status_;
  ExamCoursePreviewFragment* fragment_ = nullptr;
};

}  // namespace wf
