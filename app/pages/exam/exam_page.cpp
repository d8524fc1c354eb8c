/*
 * Builds the exam screen and passes what the student does on to ExamController, whose signals
 * drive the page in return: clock text, submission, review, result and failed saves. The Exam
 * object is shared with the controller and the subject page, and its mode decides the titles and
 * whether submitting means handing in or seeing the result. One subject page exists at a time; it
 * is thrown away and built anew when the subject, the width band or the mode changes, and merely
 * refreshed when the tab handler reports a change. Tab bars and clocks exist in a narrow and a
 * wide form side by side, kept in step so that a change of band only has to switch what is
 * visible. The controller is started last, when the widgets and connections its signals need are
 * in place.
 */
#include "pages/exam/exam_page.h"

#include "components/calculator/calculator.h"
#include "components/modal_bottom_sheet.h"
#include "components/readable_colour.h"
#include "components/elided_label.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "database/bookmarked_question_db.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "dialogs/message_dialog.h"
#include "fragments/exam/exam_bar_parts.h"
#include "fragments/exam/exam_course_page.h"
#include "fragments/exam/question_display.h"
#include "layout/app_bar_layout.h"
#include "layout/page_layout.h"
#include "layout/platform_layout.h"
#include "support/exam/answer_question.h"
#include "support/exam/exam_clock.h"
#include "support/responsive/responsive_prop.h"
#include "support/streak/record_streak.h"
#include "support/responsive/window_metrics.h"
#include "support/route/controller_registry.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/navigator.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace wf {

namespace {

// One set of openers for the whole program. An entry left empty stands for the built-in function,
// which the callers choose at the moment of use.
ExamPage::Tools& tools() {
  static ExamPage::Tools t;
  return t;
}

// The calculator's own opener: 80 % of the height, so the clock and the backdrop stay in view.
QWidget* openCalculatorSheet(QWidget* page) { return Calculator::openSheet(page); }

QWidget* openErrorReportDialog(QWidget* page, const ExamCoursePtr& course, const Question& question) {
  return ErrorReportDialog::showFor(*course, question, page->window());
}

void recordExamStreak() {
  // Not awaited; a failure only loses the day's mark.
  RecordStreak().run(StreakType::exam);
}

QString modeTitle(const Exam& exam) { return Helpers::ucfirst(exam.mode); }

// NoFocus matters here: a button that took the focus on a click would draw the answer and
// navigation letters away from the page's keyPressEvent.
QToolButton* iconButton(const QString& glyph, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setFont(Icons::materialFont(24));
  button->setText(Icons::material(glyph));
  button->setAutoRaise(true);
  button->setFixedSize(44, 44);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// Replaces all entries at once, so those not given fall back to the built-in ones. Pages already
// open follow too, as they look the entries up at each use.
void ExamPage::setTools(Tools t) { tools() = std::move(t); }

// The controller is built from the member exam_, since the parameter has been moved from by then;
// exam_ must therefore stay declared ahead of controller_. Making the controller here, before any
// widget, also keeps it the page's first child, which the destructor relies on.
ExamPage::ExamPage(std::shared_ptr<Exam> exam, QWidget* parent)
    : QWidget(parent),
      exam_(std::move(exam)),
      controller_(new ExamController(
          exam_,
          {.recordExamStreak = [] { (tools().recordExamStreak ? tools().recordExamStreak : recordExamStreak)(); }},
          this)) {
  setObjectName(QStringLiteral("ExamPage"));
  setFocusPolicy(Qt::StrongFocus);
  const PartnerParams& params = PartnerParams::instance();

  // A registered AnswerQuestion is used as it is; otherwise the page makes one as its own child,
  // which goes when the page goes.
  answerQuestion_ = ControllerRegistry::find<AnswerQuestion>();
  if (!answerQuestion_) answerQuestion_ = new AnswerQuestion(this);
  connect(controller_->tabHandler(), &ExamTabHandler::changed, this, &ExamPage::refreshCoursePage);

  // Each sheet is set once the frame holds its widget: a widget that moves with a sheet has
  // the sheet parsed again and is polished anew.
  PartSheets sheets;
  // App bar parts.
  narrowTabs_ = makeSubjectTabs(*exam_, this);
  sheets.emplace_back(narrowTabs_, narrowSubjectTabsSheet());
  narrowClock_ = textLabel(QString(), {.weight = QFont::DemiBold, .colour = Qt::white, .name = "NarrowClock"}, this);
  const ExamClockTitle clockTitle = makeExamClockTitle(this, sheets);
  titleWidget_ = clockTitle.widget;
  wideClock_ = clockTitle.clock;
  calculatorButton_ = iconButton(QStringLiteral("calculate"), QStringLiteral("CalculatorButton"), this);
  connect(calculatorButton_, &QToolButton::clicked, this, &ExamPage::openCalculator);
  menuButton_ = iconButton(QStringLiteral("more_vert"), QStringLiteral("MenuButton"), this);
  for (QToolButton* button : {calculatorButton_, menuButton_})
    sheets.emplace_back(button, QStringLiteral("QToolButton { color: white; border: none; }"
                                               " QToolButton::menu-indicator { image: none; }"));
  auto* menu = new QMenu(menuButton_);
  menu->setObjectName(QStringLiteral("QuestionTools"));
  // primary 500 reads too faintly on primary 50 in some editions: the nearest shade that reads.
  const QColor menuText =
      ReadableColour::onBackground(params.primary500(), params.primary50(), ReadableColour::primaryShades(params));
  sheets.emplace_back(menu, QStringLiteral("QMenu { background: %1; } QMenu::item { color: %2; padding: 8px 20px; }"
                                           " QMenu::item:selected { background: %3; color: %2; }")
                                .arg(params.primary50().name(), menuText.name(), params.primary100().name()));
  menu->addAction(Icons::glyphIcon(QStringLiteral("bookmark"), 20, menuText), QStringLiteral("Bookmark"), this,
                  &ExamPage::bookmarkQuestion);
  menu->addAction(Icons::glyphIcon(QStringLiteral("report"), 20, menuText), QStringLiteral("Report Error"), this,
                  &ExamPage::reportError);
  menuButton_->setMenu(menu);
  // The button has no click action of its own, so a press opens the menu straight away.
  menuButton_->setPopupMode(QToolButton::InstantPopup);

  // Body: the mode bar (600 to 800), the wide subject strip, the subject page, and the
  // narrow floating buttons.
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("ExamBody"));
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  modeBar_ =
      textLabel(modeTitle(*exam_),
                {.weight = QFont::DemiBold, .colour = Qt::white, .align = Qt::AlignCenter, .name = "ModeBar"}, body_);
  // Its fill and margins are the widget's, not the sheet's (a sheet with a box turns the fill
  // off): Qt then knows the bar covers what lies beneath.
  QPalette barFill = modeBar_->palette();
  barFill.setColor(QPalette::Window, pairs::kNarrowBar.fillColour());
  modeBar_->setPalette(barFill);
  modeBar_->setAutoFillBackground(true);
  modeBar_->setContentsMargins(8, 8, 8, 8);
  column->addWidget(modeBar_);
  wideTabs_ = makeSubjectTabs(*exam_, body_);
  sheets.emplace_back(wideTabs_, wideSubjectTabsSheet());
  column->addWidget(wideTabs_, 0, Qt::AlignLeft);
  pageHost_ = new QWidget(body_);
  auto* hostBox = new QVBoxLayout(pageHost_);
  hostBox->setContentsMargins(0, 0, 0, 0);
  column->addWidget(pageHost_, 1);
  // Deliberately not added to the column: the row floats over the body, and placeNavRow() gives it
  // its position.
  navRow_ = new QWidget(body_);
  navRow_->setObjectName(QStringLiteral("NavRow"));
  auto* navBox = new QHBoxLayout(navRow_);
  navBox->setContentsMargins(16, 0, 16, 0);
  navBox->addWidget(new QuestionNavButton(
      QStringLiteral("chevron_left"), false, [this] { navPrev(); }, navRow_));
  navBox->addStretch(1);
  middleButton_ = new QuestionNavButton(
      QStringLiteral("send"), false, [this] { onSubmitClicked(); }, navRow_);
  middleButton_->setObjectName(QStringLiteral("MiddleSubmit"));
  navBox->addWidget(middleButton_);
  navBox->addStretch(1);
  navBox->addWidget(new QuestionNavButton(
      QStringLiteral("chevron_right"), false, [this] { navNext(); }, navRow_));
  // A study exam has nothing to hand in, so the button stays hidden until enterReview() shows it
  // as the way to the result.
  middleButton_->setVisible(!exam_->isStudy());
  // No layout moves the floating row, so the page watches the body's size itself.
  body_->installEventFilter(this);

  // Connected after both bars are filled, so filling them does not select a subject. A tab bar
  // reports -1 when it has no current tab, which is passed over.
  for (QTabBar* tabs : {narrowTabs_, wideTabs_})
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
      if (index >= 0) selectSubject(index);
    });

  frame_ = new PlatformLayout({.body = body_,
                               .title = modeTitle(*exam_),
                               .tabBar = narrowTabs_,
                               .titleWidget = titleWidget_,
                               .actions = {narrowClock_, calculatorButton_, menuButton_},
                               .onBack = [this] { popInvoked(); }},
                              this);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(frame_);
  for (const auto& [widget, sheet] : sheets) widget->setStyleSheet(sheet);

  connect(controller_, &ExamController::clockTextChanged, this, &ExamPage::showClockText);
  // A submission that begins while the student is still being asked closes the question, which no
  // longer applies.
  connect(controller_, &ExamController::submitting, this, [this] {
    if (submitDialog_ && submitDialog_->isVisible()) submitDialog_->reject();
  });
  connect(controller_, &ExamController::reviewStarted, this, &ExamPage::enterReview);
  connect(controller_, &ExamController::resultRequested, this, &ExamPage::showResult);
  connect(controller_, &ExamController::completed, this, &ExamPage::onCompleted);
  connect(controller_, &ExamController::saveFailed, this, &ExamPage::onSaveFailed);
  connect(controller_, &ExamController::progressNotKept, this, [this](const QString& message) {
    // Has to be a named object: it lives to the end of the block and so covers the message, where
    // an unnamed one would be gone before the next line.
    const Helpers::FailureReport reporting;
    Helpers::showMessage(this, message);
  });
  // After its frame has made its narrow bar anew, which takes the mode's title here.
  WindowMetrics::followBand(
      this, [this] { onBandChanged(); }, WindowMetrics::BandOrder::AfterParts);
  connect(&WindowMetrics::instance(), &WindowMetrics::sizeChanged, this, [this](QSize size) {
    // Across the width where the panes stack; across 600 the band's change rebuilds.
    if (coursePage_ && coursePage_->isWide() && isWide() &&
        coursePage_->isStacked() != ExamCoursePage::stackedAt(size.width()))
      rebuildCoursePage();
  });
  // Also builds the first subject page; without this call there would be none until the band
  // changed or a subject was picked.
  onBandChanged();

  // Last on purpose, so a signal sent while starting already finds its slot and the widgets it
  // changes.
  controller_->start();
}

// Closing the program or the page while the exam runs keeps the latest time and answers: the
// controller, the page's first child and so the first to go, saves the running exam.
ExamPage::~ExamPage() = default;

// Whatever is not the mobile band counts as wide, the middle band with its mode bar included.
bool ExamPage::isWide() const { return !ResponsiveProp::current().isMobile(); }

QString ExamPage::clockText() const { return clock() ? clock()->text() : QString(); }

// Brings the page in line with the width and with the exam's state, so it serves the constructor,
// a change of band and the start of review. Running it again without a change is allowed, but it
// costs a rebuild of the subject page.
void ExamPage::onBandChanged() {
  const bool wide = isWide();
  // An exam without a clock never shows one, and a timed exam loses it as soon as the state is no
  // longer Running.
  const bool timed = clock() && state() == State::Running;
  narrowClock_->setVisible(!wide && timed);
  wideClock_->setVisible(timed);
  wideTabs_->setVisible(wide);
  modeBar_->setVisible(wide && WindowMetrics::band() == WidthBand::Middle);
  navRow_->setVisible(!wide);
  // The floating buttons keep a strip of their own, so they cover no question, count or tile.
  pageHost_->layout()->setContentsMargins(0, 0, 0, wide ? 0 : navRow_->sizeHint().height() + 16);
  rebuildCoursePage();
  placeNavRow();
  // A narrow frame is made anew with the title it was first given; the mode may have changed
  // since (review after submission).
  PageLayout* narrowFrame = frame_->pageLayout();
  // Looked up anew each time, because a pointer to the title of an earlier bar would not outlast
  // that bar. It is null when there is no narrow frame or no app bar.
  barTitle_ = narrowFrame && narrowFrame->appBar() ? narrowFrame->appBar()->titleLabel() : nullptr;
  if (barTitle_) barTitle_->setFullText(modeTitle(*exam_));
  modeBar_->setText(modeTitle(*exam_));
  // Put off until control is back in the event loop, when the frame has its buttons. With the page
  // as context, the call is dropped if the page goes first.
  QTimer::singleShot(0, this, &ExamPage::takeOverBackButtons);
}

void ExamPage::takeOverBackButtons() {
  // The narrow app bar's back arrow pops the page directly; here every back request must ask
  // first, so it is routed to popInvoked.
  for (QToolButton* back : frame_->findChildren<QToolButton*>(QStringLiteral("BackButton"))) {
    // This method runs after every onBandChanged(). The mark passes over buttons already rerouted,
    // while a frame made anew brings unmarked ones.
    if (back->property("wfExamBack").toBool()) continue;
    QObject::disconnect(back, &QToolButton::clicked, nullptr, nullptr);
    connect(back, &QToolButton::clicked, this, &ExamPage::popInvoked);
    back->setProperty("wfExamBack", true);
  }
}

// Replaces the subject page with one for the selected subject and the present width. What must
// last is kept in the exam, the controller and its tab handler, which the new page is given again.
// An exam without subjects gets no page, so users of coursePage_ check it first.
void ExamPage::rebuildCoursePage() {
  if (coursePage_) {
    discardForm(coursePage_);
  }
  if (exam_->exam_courses.empty()) return;
  const bool wide = isWide();
  const int selected = selectedSubject();
  // Stacking is considered only in a wide window. onSubmit stays empty in a narrow one, where the
  // floating middle button does that work, and in a study exam.
  ExamCoursePage::Options options{
      .exam = exam_,
      .course = exam_->exam_courses[size_t(selected)],
      .handler = controller_->tabHandler(),
      .onProgress = [this] { saveExamProgress(); },
      .subjectIndex = selected,
      .wide = wide,
      .stacked = wide && ExamCoursePage::stackedAt(WindowMetrics::width()),
      .onSubmit = wide && !exam_->isStudy() ? std::function<void()>([this] { submit(); }) : std::function<void()>(),
      .answerQuestion = answerQuestion_,
  };
  coursePage_ = new ExamCoursePage(std::move(options), pageHost_);
  pageHost_->layout()->addWidget(coursePage_);
  coursePage_->show();
  // AnswerQuestion is shared by successive subject pages, so it is told which subject is now on
  // show.
  answerQuestion_->initCourse(exam_->exam_courses[size_t(selected)]);
  navRow_->raise();
}

void ExamPage::refreshCoursePage() {
  if (coursePage_) coursePage_->refresh();
}

// Show is watched beside Resize, so the row is also placed when the body first appears. The event
// is only observed and goes on to the body as usual.
bool ExamPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) placeNavRow();
  return QWidget::eventFilter(watched, event);
}

// Keeps the row 10 pixels above the bottom edge. With a body 600 high and a row of 44 it starts at
// 600 - 44 - 10 = 546 and ends at 590. The bottom margin set in onBandChanged() is 44 + 16 = 60,
// so the subject page ends at 540, 6 pixels above the row.
void ExamPage::placeNavRow() {
  const int h = navRow_->sizeHint().height();
  navRow_->setGeometry(0, body_->height() - h - 10, body_->width(), h);
  navRow_->raise();
}

// The letter keys reach keyPressEvent only while the page has the focus, so it is taken at each
// showing.
void ExamPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus();
}

// Either tab bar can call this, and both are set so that the hidden one is right when the band
// changes.
void ExamPage::selectSubject(int index) {
  if (index < 0 || index >= int(exam_->exam_courses.size())) return;
  for (QTabBar* tabs : {narrowTabs_, wideTabs_}) {
    // Without the blocker, setting the other bar would send currentChanged and call this method
    // again from within itself.
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
  }
  if (index == selectedSubject() && coursePage_) return;
  // Before the rebuild, which asks selectedSubject() for the subject to show.
  controller_->selectSubject(index);
  rebuildCoursePage();
}

void ExamPage::navPrev() { controller_->navPrev(); }

void ExamPage::navNext() { controller_->navNext(); }

// True while something lies over the page, so a letter meant for a dialog or the calculator does
// not also answer a question. The pointers may still hold a closed window, hence the test for
// visibility. The open tools menu counts as the active popup.
bool ExamPage::keysBlocked() const {
  if ((calculator_ && calculator_->isVisible()) || ModalBottomSheet::current()) return true;
  if (DialogFrame::current() || QApplication::activePopupWidget()) return true;
  for (const QWidget* open : {static_cast<QWidget*>(submitDialog_.data()), static_cast<QWidget*>(resultDialog_.data()),
                              static_cast<QWidget*>(confirmDialog_.data()), errorReport_.data()})
    if (open && open->isVisible()) return true;
  return false;
}

// Letters act only in a wide window, before completion, with nothing open on top. Auto-repeat is
// ignored so that holding N does not run through the questions, and combinations such as Ctrl+S
// are left to the base class. Shift is not excluded, so both cases of a letter work.
void ExamPage::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat() || !isWide() || keysBlocked() || state() == State::Completed ||
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
    case Qt::Key_D:
      // The key codes of A to D follow one another, so the distance from Key_A gives the letter:
      // Key_C is 2 further on, and 'A' + 2 is "C". During review the key is swallowed without
      // changing an answer.
      if (!exam_->isReview() && coursePage_) coursePage_->answer(QString(QChar('A' + (event->key() - Qt::Key_A))));
      return;
    case Qt::Key_N: navNext(); return;
    case Qt::Key_P: navPrev(); return;
    case Qt::Key_S: submit(); return;
    default: QWidget::keyPressEvent(event);
  }
}

void ExamPage::saveExamProgress() { controller_->saveProgress(); }

// Both clocks get the text, whichever is visible, so the other is up to date when the band
// changes.
void ExamPage::showClockText(const QString& text) {
  narrowClock_->setText(text);
  wideClock_->setText(text);
}

// Reached by the S key and the wide page's submit button. It differs from onSubmitClicked(), the
// floating button's way, only in asking for the dialog with keys; in review both show the result.
void ExamPage::submit() {
  if (exam_->isReview()) {
    showResult();
    return;
  }
  openSubmitDialog(true);
}

void ExamPage::onSubmitClicked() {
  if (exam_->isReview()) {
    showResult();
    return;
  }
  openSubmitDialog(false);
}

// Only a running exam can be handed in, and a second press while the dialog is up does not open
// another.
void ExamPage::openSubmitDialog(bool withKeys) {
  if (state() != State::Running || (submitDialog_ && submitDialog_->isVisible())) return;
  submitDialog_ = SubmitExamDialog::show([this] { submitNow(); }, withKeys, this);
}

void ExamPage::submitNow() { controller_->submitNow(); }

// The middle button now leads to the result, since onSubmitClicked() looks at the mode; its icon
// says so, and it appears even where a study exam had hidden it.
void ExamPage::enterReview() {
  middleButton_->setIconName(QStringLiteral("insert_chart"));
  middleButton_->setVisible(true);
  onBandChanged();  // the titles follow the mode
}

void ExamPage::onCompleted() {
  // Checked because the navigator replaces its current page: if another page is on top by now,
  // that one would be lost instead of this.
  if (Navigator* nav = Navigator::instance(); nav && nav->currentPage() == this) {
    nav->pushReplacementNamed(QStringLiteral("/event-exam-completed-message-page"));
  }
}

// Does nothing until a result exists or while the dialog is already up, so repeated requests do
// not pile up dialogs.
void ExamPage::showResult() {
  if (!exam_->examResult) return;
  if (resultDialog_ && resultDialog_->isVisible()) return;
  resultDialog_ = ShowResultDialog::show(exam_, this);
}

void ExamPage::onSaveFailed(const QString& message) {
  emit saveFailed(message);
  // Over the result it concerns, when that shows: opened over the page's window, the result
  // would take the activation back and stand above it.
  QWidget* over = resultDialog_ && resultDialog_->isVisible() ? static_cast<QWidget*>(resultDialog_.data()) : window();
  // "Later" runs an empty function: nothing is saved and nothing is thrown away here. Held in
  // confirmDialog_, so a back request that would ask about cancelling waits until this message is
  // closed.
  confirmDialog_ = MessageDialog::show({.title = QStringLiteral("Not saved"),
                                        .message = message,
                                        .onOk = [this] { controller_->retrySave(); },
                                        .okLabel = QStringLiteral("Try again"),
                                        .onCancel = [] {},
                                        .cancelLabel = QStringLiteral("Later")},
                                       over);
}

// The single way out for back requests. When leave() agrees, the page closes at once; otherwise
// the student is asked first, and only a yes cancels the exam.
void ExamPage::popInvoked() {
  if (controller_->leave()) {
    closePage();
    return;
  }
  if (confirmDialog_ && confirmDialog_->isVisible()) return;
  confirmDialog_ = ConfirmDialog::show(
      QStringLiteral("Cancel exam"), QStringLiteral("Do you want to cancel this exam?"),
      [this] {
        // A failed removal is reported but does not keep the student here. The message is placed
        // over the navigator where there is one, because this page closes right after it.
        if (!controller_->cancel()) {
          Navigator* nav = Navigator::instance();
          const Helpers::FailureReport reporting;
          Helpers::showMessage(nav ? static_cast<QWidget*>(nav) : window(),
                               kNotRemoved + PrefsHandler::lastWriteFailure());
        }
        closePage();
      },
      window());
}

// The signal goes out first, while the page is still in place for whoever listens.
void ExamPage::closePage() {
  emit closeRequested();
  Navigator::closePageOf(this);
}

// The bookmark is built from the question on show at this moment, so moving on before the reply
// arrives does not change what is stored. The reply's own message is shown; if the operation
// itself fails, the general failure text stands in.
void ExamPage::bookmarkQuestion() {
  const Question* question = controller_->shownQuestion();
  if (!question) return;
  const ExamCoursePtr& course = exam_->exam_courses[size_t(selectedSubject())];
  BackgroundOp::follow(
      this, BookmarkedQuestionDb().create(BookmarkedQuestion::fromExamCourse(exam_->contentType, *course, *question)),
      [this](const Res& res) { Helpers::showMessage(this, res.message); },
      {QStringLiteral("Error bookmarking question"),
       [this](const QString&) { Helpers::showMessage(this, Res::kFailed); }});
}

void ExamPage::reportError() {
  const Question* question = controller_->shownQuestion();
  if (!question) return;
  const auto open = tools().openErrorReport ? tools().openErrorReport : openErrorReportDialog;
  // Kept so that keysBlocked() can see the window and hold the letter keys back while the student
  // types a report.
  errorReport_ = open(this, exam_->exam_courses[size_t(selectedSubject())], *question);
}

void ExamPage::openCalculator() {
  // Kept for the same check: letters do not answer questions while the calculator is visible.
  calculator_ = (tools().openCalculator ? tools().openCalculator : openCalculatorSheet)(this);
}

}  // namespace wf
