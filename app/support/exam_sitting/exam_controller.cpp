#include "support/exam_sitting/exam_controller.h"

#include "actions/database/save_question_attempts.h"
#include "database/db_connection.h"
#include "database/exam_result_db.h"
#include "database/sql/db_failure.h"
#include "support/exam/exam_clock.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/clock.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"

#include <QCoreApplication>
#include <QPointer>

namespace wf {

namespace {

// The stored unfinished exam, when it is still what this sitting stored (a newer exam may
// have replaced it since).
void removeStoredExamIfOurs(const Json& ours) {
  const auto stored = PrefsHandler::getExamJson();
  if (stored && !ours.is_null() && dumpJson(*stored) == dumpJson(ours)) PrefsHandler::removeExam();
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
  Json progress = exam_->cloneForSave().toJson();
  // Kept as ours only once stored: what the submission removes must be what the file holds.
  if (PrefsHandler::saveExamJson(progress)) storedExam_ = std::move(progress);
}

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
  resultSaved_ = true;  // before the writes: a second submission must not store again
  struct Outcome {
    int pending = 0;
    QStringList failures;  // "what: error"
  };
  auto outcome = std::make_shared<Outcome>();
  outcome->pending = (resultStored_ ? 0 : 1) + (answersStored_ ? 0 : 1);
  QPointer<ExamController> self(this);
  const Json ours = storedExam_;
  // Bound to the application, not the sitting: a save that ends after the page has closed
  // still clears the stored exam.
  QObject* app = QCoreApplication::instance();
  auto settle = [outcome, self, ours](const QString& what, const QString& error) {
    if (!error.isNull()) outcome->failures << what + QStringLiteral(": ") + error;
    if (--outcome->pending > 0) return;
    if (outcome->failures.isEmpty()) {
      removeStoredExamIfOurs(ours);
    } else if (self) {
      self->resultSaved_ = false;
      self->reportSaveFailure(outcome->failures);
    }
  };
  // Each part once: a retry after a half-failed save writes only the part that failed.
  if (!resultStored_) {
    BackgroundOp::follow(
        app, ExamResultDb(options_.connection).createExamResultAndChildren(*exam_->examResult),
        [settle, self] {
          if (self) self->resultStored_ = true;
          settle(QStringLiteral("result"), QString());
        },
        {QStringLiteral("The exam's result could not be saved"),
         [settle](const QString&, const QString& reason) { settle(QStringLiteral("result"), reason); }});
  }
  if (!answersStored_) {
    BackgroundOp::follow(
        app, SaveQuestionAttempts(exam_, options_.connection).run(),
        [settle, self] {
          if (self) self->answersStored_ = true;
          settle(QStringLiteral("answers"), QString());
        },
        {QStringLiteral("The exam's answers could not be saved"),
         [settle](const QString&, const QString& reason) { settle(QStringLiteral("answers"), reason); }});
  }
}

void ExamController::reportSaveFailure(const QStringList& failures) {
  log(QStringLiteral("Error saving exam: %1").arg(failures.join(QStringLiteral("; "))));
  // The result and the answers often fail for the same reason: each reason, and each of the
  // database's own texts, once; those texts last, on their own line.
  QStringList reasons, details;
  for (const QString& failure : failures) {
    const QString reason = failure.section(QStringLiteral(": "), 1);
    QString plain = db::DbFailure::withoutDetails(reason);
    if (plain.endsWith(QLatin1Char('.'))) plain.chop(1);  // the message goes on after it
    const QString detail = db::DbFailure::detailsOf(reason);
    if (!reasons.contains(plain)) reasons << plain;
    if (!detail.isEmpty() && !details.contains(detail)) details << detail;
  }
  QString message = QStringLiteral("Your exam could not be saved: %1. It is kept as an unfinished exam.")
                        .arg(reasons.join(QStringLiteral("; ")));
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
