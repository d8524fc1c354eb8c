// The page of one subject inside the exam page: the shown question with its options and
// explanation, and the progress block with "k/M Attempted" and the number tiles. Narrow: one
// scrolling column. Wide: question pane and tile pane side by side (2:1), with the previous /
// next row under the question and, when given, the submit control under the tiles.
#pragma once

#include "models/exam/exam.h"
#include "support/exam_sitting/exam_tab_handler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace wf {

class AnswerQuestion;
class DisplayAllOptions;
class QuestionTile;

class ExamCoursePage : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::shared_ptr<Exam> exam;
    ExamCoursePtr course;
    ExamTabHandler* handler = nullptr;
    std::function<void()> onProgress;  // after every answer given here
    int subjectIndex = 0;
    bool wide = false;
    std::function<void()> onSubmit;  // wide: the "Submit" button; none: no button
    AnswerQuestion* answerQuestion = nullptr;
  };
  explicit ExamCoursePage(Options options, QWidget* parent = nullptr);

  int subjectIndex() const { return options_.subjectIndex; }
  const ExamCoursePtr& course() const { return options_.course; }

  // Draws the question the handler shows for this subject (marks it visited). Only the
  // question's own view is built again; the progress block stays, and only the tiles whose
  // state changed repaint.
  void refresh();
  // Records an option for the shown question in this page's subject.
  void answer(const QString& letter);

  // Test and screenshot access.
  DisplayAllOptions* optionsView() const { return options_view_; }
  QLabel* attemptedLabel() const { return attempted_; }
  QLabel* headingLabel() const { return heading_; }
  QList<QuestionTile*> tiles() const;

 private:
  void onOptionSelected(const Question& question, const QString& letter);
  QWidget* buildQuestionColumn(const Question& question, int index, int count);
  QWidget* buildProgressBlock();
  void buildProgress();
  void showNoQuestions();
  void updateProgress(int index);
  QScrollArea* makeScroll();
  static void setContent(QScrollArea* scroll, QWidget* content);

  Options options_;
  QScrollArea* questionScroll_ = nullptr;
  QScrollArea* tileScroll_ = nullptr;  // wide only
  QPointer<QWidget> questionContent_;  // the question scroll's content
  QPointer<QWidget> progressContent_;  // the tile scroll's content (wide)
  QWidget* progressBox_ = nullptr;
  QList<QuestionTile*> tiles_;
  DisplayAllOptions* options_view_ = nullptr;
  QLabel* attempted_ = nullptr;
  QLabel* heading_ = nullptr;
  int shownIndex_ = -1;
};

}  // namespace wf
