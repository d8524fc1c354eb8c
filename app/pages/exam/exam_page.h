// The page on which a candidate sits an exam: one tab per subject with its question view, the
// clock, the calculator and the question tools; answers saved as progress, submission, the
// result stored once, the result dialog and then review of the same exam.
//
// Both layouts (narrow below 600, wide from 600) read and write the one Exam and the one tab
// handler; only one clock runs. The sitting itself (state, clock saves, submission, storing
// the result) is the ExamController's; the page draws it and forwards to it.
#pragma once

#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "fragments/exam/exam_course_page.h"
#include "models/exam/exam.h"
#include "support/exam_sitting/exam_controller.h"
#include "support/exam_sitting/exam_tab_handler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTabBar;
class QToolButton;

namespace wf {

class AnswerQuestion;
class ElidedLabel;
class ExamClock;
class ExamCoursePage;
class MessageDialog;
class PlatformLayout;
class QuestionNavButton;
class ShowResultDialog;
class SubmitExamDialog;

class ExamPage : public QWidget {
  Q_OBJECT
 public:
  using State = ExamController::State;

  // Followed by why: a cancelled exam whose stored copy stays is offered again at the next start.
  static inline const QString kNotRemoved =
      QStringLiteral("The cancelled exam could not be removed from this device: ");

  // The tools the page opens; an empty one takes the app's own (calculator sheet, error report
  // dialog, streak record). Tests put stand-ins here.
  struct Tools {
    // Opens the calculator over `page`; gives the view so the page can tell when it closes.
    std::function<QWidget*(QWidget* page)> openCalculator;
    // Opens the error report for a question; gives the dialog.
    std::function<QWidget*(QWidget* page, const ExamCoursePtr& course, const Question& question)> openErrorReport;
    // Records the day's exam activity for the study streak; not awaited.
    std::function<void()> recordExamStreak;
  };
  static void setTools(Tools tools);

  explicit ExamPage(std::shared_ptr<Exam> exam, QWidget* parent = nullptr);
  ~ExamPage() override;

  const std::shared_ptr<Exam>& exam() const { return exam_; }
  ExamController* controller() const { return controller_; }
  ExamTabHandler* tabHandler() const { return controller_->tabHandler(); }
  State state() const { return controller_->state(); }
  int selectedSubject() const { return controller_->selectedSubject(); }
  ExamCoursePage* coursePage() const { return coursePage_; }
  SubmitExamDialog* submitDialog() const { return submitDialog_; }
  ShowResultDialog* resultDialog() const { return resultDialog_; }
  QString clockText() const;
  bool hasClock() const { return clock() != nullptr; }
  ExamClock* clock() const { return controller_->clock(); }
  bool resultSaved() const { return controller_->resultSaved(); }

  void selectSubject(int index);
  void navPrev();
  void navNext();
  void submit();           // wide "Submit" and the S key: the dialog takes Y and R
  void onSubmitClicked();  // the narrow middle button: the dialog takes no keys
  void submitNow();
  void showResult();
  void saveExamProgress();
  void popInvoked();  // every back request
  void bookmarkQuestion();
  void reportError();
  void openCalculator();

 signals:
  // A save of the result or the answers failed; the text is shown to the candidate, with
  // "Try again". The exam stays stored as unfinished until both are saved.
  void saveFailed(const QString& message);
  // The page asked to be closed (it pops itself when a navigator holds it).
  void closeRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isWide() const;
  bool keysBlocked() const;
  void onBandChanged();
  void rebuildCoursePage();
  void refreshCoursePage();
  void showClockText(const QString& text);
  void onSaveFailed(const QString& message);
  void enterReview();
  void onCompleted();
  void closePage();
  void takeOverBackButtons();
  void placeNavRow();
  void openSubmitDialog(bool withKeys);

  std::shared_ptr<Exam> exam_;
  ExamController* controller_;
  AnswerQuestion* answerQuestion_ = nullptr;

  PlatformLayout* frame_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* pageHost_ = nullptr;
  // The titles that follow the mode: the bar above the wide subject strip and the narrow app
  // bar's title (a new one with each narrow frame).
  QLabel* modeBar_ = nullptr;
  QPointer<ElidedLabel> barTitle_;
  QTabBar* narrowTabs_ = nullptr;
  QTabBar* wideTabs_ = nullptr;
  QLabel* narrowClock_ = nullptr;
  QWidget* titleWidget_ = nullptr;
  QLabel* wideClock_ = nullptr;
  QToolButton* calculatorButton_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  QWidget* navRow_ = nullptr;
  QuestionNavButton* middleButton_ = nullptr;
  QPointer<ExamCoursePage> coursePage_;
  QPointer<SubmitExamDialog> submitDialog_;
  QPointer<ShowResultDialog> resultDialog_;
  QPointer<QWidget> calculator_;
  QPointer<QWidget> errorReport_;
  QPointer<MessageDialog> confirmDialog_;
};

}  // namespace wf
