/*
 * Takes the user from ticking subjects to the exam page; the two pages at the end differ in the
 * exam type they pass and in their object name. Starting runs as a chain: the selection is
 * checked, saved results are searched, a pending exam is asked about, the questions are loaded,
 * and the built exam replaces this page. starting_ is held from the search onwards, and a failure
 * or a declined dialog releases it so that the user can try again.
 */
#include "pages/events/select_event_course_page.h"

#include "components/brand_buttons.h"
#include "components/scroll_areas.h"
#include "database/exam_result_db.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "pages/events/select_event_course_fragment.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "support/exam_prepare/load_questions.h"
#include "support/file_reader/file_reader.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

// The selection is shared with the checklist, so ticks made there are what startExam() sees.
// `event` is dereferenced here and must not be null.
EventCourseStartPage::EventCourseStartPage(std::shared_ptr<Event> event, QString examType, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = QStringLiteral("Select Subject")}, parent),
      selections_(std::make_shared<EventCourseSelection>(*event)),
      examType_(std::move(examType)) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("EventCourseContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(20);
  checklist_ = new SelectEventCourseFragment(selections_, content);
  column->addWidget(checklist_);
  start_ = new BrandElevatedButton(
      QStringLiteral("Start Exam"), [this] { startExam(); }, {.upTo = QSize(350, 45)}, content);
  start_->setObjectName(QStringLiteral("StartExamButton"));
  column->addWidget(start_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  QScrollArea* area = transparentScrollArea(content);
  auto* bodyColumn = new QVBoxLayout(body());
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(area);
}

// Button, checklist and flag change together here, so the page cannot look ready while a start is
// under way.
void EventCourseStartPage::setStarting(bool starting) {
  starting_ = starting;
  start_->setLoading(starting);
  // The questions are read for the subjects ticked at "Start": none can be ticked meanwhile.
  checklist_->setEnabled(!starting);
}

// The way out for failures after the lock was set: the page is released first, then the message is
// shown and the signal sent.
void EventCourseStartPage::fail(const QString& message) {
  setStarting(false);
  Helpers::showMessage(this, message);
  emit startFailed(message);
}

// A second click during a start does nothing. The selection is checked before the lock is set, so
// a refusal here has nothing to release.
void EventCourseStartPage::startExam() {
  if (starting_) return;
  if (const std::optional<QString> problem = selections_->startProblem()) {
    Helpers::showMessage(this, *problem);
    return;
  }
  setStarting(true);
  checkNotSatThenStart();
}

// For an event with id 7 the reference is "event-challenge-7" or "event-event-mock-7", so the two
// exam types are kept apart.
void EventCourseStartPage::checkNotSatThenStart() {
  // Every sitting of an event has the same reference, and a reference already stored is not
  // stored again: a second sitting would lose its result without a word.
  const QString reference = QStringLiteral("event-%1-%2").arg(examType_).arg(challengeEvent().id);
  BackgroundOp::follow(this, ExamResultDb().fetchByReference(reference),
                       [this](const std::optional<ExamResult>& stored) {
                         if (stored) {
                           fail(EventCourseSelection::kAlreadyAttempted);
                           return;
                         }
                         confirmPendingThenLoad();
                       },
                       {QStringLiteral("Saved results unreadable"),
                        [this](const QString&) { fail(QStringLiteral("Operation failed")); }});
}

void EventCourseStartPage::confirmPendingThenLoad() {
  // The exam page replaces the stored unfinished exam; never lose it without asking.
  if (!PrefsHandler::hasPendingExam()) {
    loadAndStart();
    return;
  }
  // The dialog's callbacks may run after the page is gone; the guarded pointer is null by then and
  // they do nothing.
  QPointer<EventCourseStartPage> self(this);
  auto* dialog = ConfirmDialog::show(
      QStringLiteral("Pending Exam"), PrepareExamPage::kDiscardPendingMessage,
      [self] {
        if (self) self->loadAndStart();
      },
      this);
  // Closing the dialog without an answer gives an empty value, which also differs from true, so it
  // releases the page just as a refusal does. On true the lock stays, since loading goes on.
  connect(dialog, &MessageDialog::closedWithValue, this, [self](std::optional<bool> value) {
    if (self && value != true) self->setStarting(false);
  });
}

// The entries are shared pointers: the copy captured below refers to the same courses the loader
// is given, so buildExam sees what was loaded into them.
void EventCourseStartPage::loadAndStart() {
  const std::vector<ExamCoursePtr> entries = selections_->entries();
  const LoadQuestions loader(
      FileReader::contentType(EventCourseSelection::questionFolder(challengeEvent(), examType_)));
  loader.applyToExamCourses(
      this, entries,
      [this, entries] {
        auto exam = std::make_shared<Exam>(EventCourseSelection::buildExam(
            challengeEvent(), entries, AppGlobalProvider::instance().user(), examType_));
        // Must come before the push, which hands the exam over to the next page.
        exam->prepareForStart();
        // Stays "starting" until the page is gone: the exam has begun.
        if (Navigator* nav = Navigator::instance()) nav->pushReplacementNamed(QStringLiteral("/exam-page"), exam);
      },
      {QStringLiteral("The questions could not be loaded"), [this](const QString& message) { fail(message); }});
}

// The type given here goes into the stored reference, the question folder and the built exam, so
// changing it would also stop earlier results from being found.
SelectEventCoursePage::SelectEventCoursePage(std::shared_ptr<Event> event, QWidget* parent)
    : EventCourseStartPage(std::move(event), QStringLiteral("event-mock"), parent) {
  setObjectName(QStringLiteral("SelectEventCoursePage"));
}

SelectChallengeCoursesPage::SelectChallengeCoursesPage(std::shared_ptr<Event> event, QWidget* parent)
    : EventCourseStartPage(std::move(event), QStringLiteral("challenge"), parent) {
  setObjectName(QStringLiteral("SelectChallengeCoursesPage"));
}

}  // namespace wf
