#include "support/exam_sitting/exam_controller.h"

#include "actions/database/save_question_attempts.h"
#include "actions/database/save_submitted_exam.h"
#include "database/db_connection.h"
#include "database/sql/db_failure.h"
#include "support/exam/exam_clock.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/clock.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace wf {

namespace {

// The stored unfinished exam, when it is still this sitting's (a newer exam may have replaced it
// since).
bool storedExamIs(const QString& reference) {
  const auto stored = PrefsHandler::getExamJson();
  return stored && stored->value("reference", std::string()) == reference.toStdString();
}

// "the file ... could not be written" and the system's reason, apart.
struct WriteFailure {
  QString what, details;
};
WriteFailure lastPrefsWriteFailure() {
  const QString failure = PrefsHandler::lastWriteFailure();
  QString what = db::DbFailure::withoutDetails(failure);
  if (what.endsWith(QLatin1Char('.'))) what.chop(1);  // it goes inside a sentence
  return {what, db::DbFailure::detailsOf(failure)};
}

}  // namespace

ExamController::ExamController(std::shared_ptr<Exam> exam, QObject* parent)
    : ExamController(std::move(exam), Options{}, parent) {}

ExamController::ExamController(std::shared_ptr<Exam> exam, Options options, QObject* parent)
    : QObject(parent),
      exam_(std::move(exam)),
      options_(std::move(options)),
      handler_(new ExamTabHandler(exam_, this)),
      submission_(exam_) {
  for (int i = 0; i < int(exam_->exam_courses.size()); ++i) {
    const auto& questions = exam_->exam_courses[size_t(i)]->questions;
    handler_->addExamTab(i, ExamTab{0, questions ? int(questions->size()) : 0});
  }
  if (exam_->examProperty.useTimer) {
    clock_ = new ExamClock(exam_, this);
    connect(clock_, &ExamClock::textChanged, this, &ExamController::onClockText);
    // Submitted after the clock's last tick has been handled, never from inside it.
    connect(clock_, &ExamClock::timeUp, this, [this] { Clock::singleShot(0, this, [this] { submitNow(); }); });
  }
}

ExamController::~ExamController() {
  if (state_ == State::Running) saveProgress();
  if (clock_) clock_->stop();
}

bool ExamController::isSavable() const {
  for (const ExamCoursePtr& course : exam_->exam_courses)
    if (!course->course_session) return false;
  return true;
}

void ExamController::start() {
  if (isSavable()) {
    saveProgress();
  } else {
    PrefsHandler::removeExam();
  }
  if (clock_) {
    onClockText(clock_->text());
    clock_->start();
  }
}

void ExamController::selectSubject(int index) {
  if (index < 0 || index >= int(exam_->exam_courses.size())) return;
  handler_->tabChanged(index);
  selected_ = index;
}

void ExamController::navPrev() { handler_->prev(selected_); }

void ExamController::navNext() { handler_->next(selected_); }

const Question* ExamController::shownQuestion() const { return handler_->currentQuestion(selected_); }

void ExamController::saveProgress() {
  if (state_ != State::Running || !isSavable()) return;
  ticksSinceSave_ = 0;
  if (keepUnfinished() || std::exchange(progressFailureTold_, true)) return;
  WriteFailure failure = lastPrefsWriteFailure();
  if (!failure.what.isEmpty()) failure.what[0] = failure.what[0].toUpper();
  emit progressNotKept(QStringLiteral("Your answers could not be kept for later: if the program closes now, this exam "
                                      "cannot be resumed. ") +
                       failure.what + QLatin1Char('.') + db::DbFailure::kDetails + failure.details);
}

bool ExamController::keepUnfinished() { return PrefsHandler::saveExamJson(exam_->cloneForSave().toJson()); }

void ExamController::onClockText(const QString& text) {
  emit clockTextChanged(text);
  if (state_ == State::Running && ++ticksSinceSave_ >= 10) saveProgress();
}

void ExamController::submitNow() {
  emit submitting();
  if (!submission_.submit([this] { handler_->bookShownQuestion(); })) {
    // Submitted already: the result stays as it was scored and stored.
    if (state_ == State::Reviewing) emit resultRequested();
    return;
  }
  if (clock_) clock_->stop();
  // The stored unfinished exam goes only once the result and its answers are stored.
  saveResult();
  if (!exam_->event || exam_->event->show_result) {
    state_ = State::Reviewing;
    exam_->setMode(QStringLiteral("review"));
    emit reviewStarted();
    emit resultRequested();
  } else {
    state_ = State::Completed;
    emit completed();
  }
}

void ExamController::saveResult() {
  if (!exam_->examResult || resultSaved_) return;
  resultSaved_ = true;  // before the write: a second submission must not store again
  QPointer<ExamController> self(this);
  const QString reference = exam_->reference;
  const SaveQuestionAttempts answers(exam_, options_.connection);
  // Bound to the application, not the sitting: a save that ends after the page has closed
  // still clears the stored exam. Should the program end before that, the stored result tells
  // the next start that the unfinished exam is saved (PendingExam).
  BackgroundOp::follow(
      QCoreApplication::instance(),
      SaveSubmittedExam(*exam_->examResult, answers.attempts(), answers.courseIds(), options_.connection).run(),
      [reference] {
        if (storedExamIs(reference)) PrefsHandler::removeExam();
      },
      {QStringLiteral("The exam could not be saved"), [self](const QString&, const QString& reason) {
         if (!self) return;
         self->resultSaved_ = false;
         self->reportSaveFailure(reason);
       }});
}

void ExamController::reportSaveFailure(const QString& reason) {
  log(QStringLiteral("Error saving exam: %1").arg(reason));
  QString plain = db::DbFailure::withoutDetails(reason);
  if (plain.endsWith(QLatin1Char('.'))) plain.chop(1);  // the message goes on after it
  QStringList details{db::DbFailure::detailsOf(reason)};
  QString message = QStringLiteral("Your exam could not be saved: %1.").arg(plain);
  // What is said of the unfinished exam is what the file holds after this write.
  if (!isSavable()) {
    message += QStringLiteral(" It is lost if you leave this page.");
  } else if (keepUnfinished()) {
    message += QStringLiteral(" It is kept as an unfinished exam.");
  } else {
    const WriteFailure failure = lastPrefsWriteFailure();
    details << failure.details;
    message += storedExamIs(exam_->reference)
                   ? QStringLiteral(
                         " It is kept as an unfinished exam as it was last kept, without your latest "
                         "answers: %1.")
                         .arg(failure.what)
                   : QStringLiteral(
                         " It could not be kept as an unfinished exam either (%1), so it is lost if you "
                         "leave this page.")
                         .arg(failure.what);
  }
  details.removeAll(QString());
  if (!details.isEmpty()) message += db::DbFailure::kDetails + details.join(QStringLiteral("; "));
  emit saveFailed(message);
}

void ExamController::retrySave() {
  if (resultSaved_) return;  // a save is running or has ended well
  (options_.connection ? *options_.connection : db::DbConnection::instance()).retryOpening();
  saveResult();
}

bool ExamController::cancel() {
  state_ = State::Cancelled;
  if (clock_) clock_->stop();
  return PrefsHandler::removeExam();
}

bool ExamController::leave() {
  if (state_ == State::Running) return false;
  if (state_ == State::Reviewing && options_.recordExamStreak) options_.recordExamStreak();
  return true;
}

}  // namespace wf
