// Which question each subject tab of an exam page shows, moving between questions, and the
// time booked on each question. One per exam page; every view of the page (narrow and wide)
// reads and moves the same handler, so switching layouts keeps the position.
#pragma once

#include "models/exam/exam.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace wf {

struct ExamTab {
  int index = 0;  // the question shown, 0-based
  int count = 0;  // the subject's questions when the tab was made
};

class ExamTabHandler : public QObject {
  Q_OBJECT
 public:
  explicit ExamTabHandler(std::shared_ptr<Exam> exam, QObject* parent = nullptr);

  const std::shared_ptr<Exam>& exam() const { return exam_; }

  // Keeps the first tab given for a subject.
  void addExamTab(int subjectIndex, ExamTab tab);
  const ExamTab* getExamTab(int subjectIndex) const;
  int getCurrentQuestionIndex(int subjectIndex) const;
  // The question the subject shows, or nullptr when it has none there.
  const Question* currentQuestion(int subjectIndex) const;

  // Books the time of the question being left, then moves. An index outside the tab is
  // ignored. With `notify` the change signal fires, else `onChange` runs.
  void setQuestionIndex(int subjectIndex, int questionIndex, const std::function<void()>& onChange = {},
                        bool notify = false);
  void prev(int subjectIndex);
  void next(int subjectIndex);

  // The page selected another subject tab: books the question shown in the one left.
  void tabChanged(int subjectIndex);

  // Books the time of the question on screen in the selected subject (before submission).
  void bookShownQuestion();

 signals:
  void changed();

 private:
  void updateTimeSpentByPreviousQuestion(int subjectIndex);
  ExamCourse* subject(int subjectIndex) const;

  std::shared_ptr<Exam> exam_;
  std::map<int, ExamTab> examTabs_;
  int currentTabIndex_ = 0;
  std::optional<QDateTime> lastTimeMark_;
};

}  // namespace wf
