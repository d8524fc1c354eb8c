// One sitting of an exam without its drawing: the state (running, then reviewing or completed,
// or cancelled), the subject and question shown, the clock, the saves of the unfinished exam,
// submission, and storing the result and its answers once.
//
// The unfinished exam is written to "active_exam" when the sitting starts, after every answer
// (saveProgress), every 10 clock texts and when the controller goes while the exam runs; the
// first of those writes that fails is told (progressNotKept). It keeps the exam's reference,
// under which the result is stored together with the answers, and it is removed after that
// store; a failed store writes it once more and says whether it is kept (saveFailed), and
// retrySave stores again.
//
// It has a rules library of its own above the exam rules library, because it stores through
// the database and SaveSubmittedExam, and the database library depends on the exam rules.
#pragma once

#include "models/exam/exam.h"
#include "support/exam/exam_submission.h"
#include "support/exam_sitting/exam_tab_handler.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace wf::db {
class DbConnection;
}

namespace wf {

class ExamClock;
struct Question;

class ExamController : public QObject {
  Q_OBJECT
 public:
  enum class State { Running, Reviewing, Completed, Cancelled };

  struct Options {
    // Runs when a reviewed exam is left: the day's exam streak; not awaited.
    std::function<void()> recordExamStreak{};
    // Where the result and the answers are stored; the run's own connection when none.
    db::DbConnection* connection = nullptr;
  };

  explicit ExamController(std::shared_ptr<Exam> exam, QObject* parent = nullptr);
  ExamController(std::shared_ptr<Exam> exam, Options options, QObject* parent = nullptr);
  // A running exam keeps its latest time and answers.
  ~ExamController() override;

  const std::shared_ptr<Exam>& exam() const { return exam_; }
  ExamTabHandler* tabHandler() const { return handler_; }
  State state() const { return state_; }
  ExamClock* clock() const { return clock_; }  // none for untimed exams
  bool resultSaved() const { return resultSaved_; }
  // Only exams whose every subject has a session are kept as unfinished exams.
  bool isSavable() const;

  // The stored unfinished exam becomes this one (or none, for exams never stored); the clock
  // shows its first text and starts.
  void start();

  int selectedSubject() const { return selected_; }
  // Books the time of the question left in the subject before; an index outside the exam is
  // ignored.
  void selectSubject(int index);
  void navPrev();
  void navNext();
  const Question* shownQuestion() const;

  void saveProgress();
  // Scores and stores the exam, then enters review (or completes an event exam that hides its
  // results). A later call stores nothing again; in review it asks for the result again.
  void submitNow();
  // After saveFailed: reopens the database and stores the result and its answers again.
  void retrySave();
  // The candidate confirmed cancelling the running exam: nothing of it stays stored. False
  // when the stored copy could not be removed (it is offered again at the next start).
  bool cancel();
  // A back request. False while the exam runs (cancel() must be confirmed first); otherwise
  // true, after recording the streak when a reviewed exam is left.
  bool leave();

 signals:
  void clockTextChanged(const QString& text);
  // Every submission request, before anything is scored (the page closes its submit dialog).
  void submitting();
  // Submitted and in "review" mode now; the page redraws for review.
  void reviewStarted();
  void resultRequested();
  // Submitted as an event exam that hides its results.
  void completed();
  // The result and its answers could not be stored; the text is for the candidate, saying
  // whether the exam is kept as an unfinished exam, with the system's own words on a last line
  // "Details: ...".
  void saveFailed(const QString& message);
  // A write of the running exam failed, told once a sitting; the same form of text.
  void progressNotKept(const QString& message);

 private:
  void onClockText(const QString& text);
  void saveResult();
  void reportSaveFailure(const QString& reason);
  // Writes the exam's state as the unfinished exam; whether the file took it.
  bool keepUnfinished();

  std::shared_ptr<Exam> exam_;
  Options options_;
  ExamTabHandler* handler_;
  ExamSubmission submission_;
  ExamClock* clock_ = nullptr;
  State state_ = State::Running;
  bool resultSaved_ = false;  // saving has started (and not failed since)
  bool progressFailureTold_ = false;
  int selected_ = 0;
  int ticksSinceSave_ = 0;
};

}  // namespace wf
