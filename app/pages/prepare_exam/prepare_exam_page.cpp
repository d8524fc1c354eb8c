#include "pages/prepare_exam/prepare_exam_page.h"

#include "components/brand_buttons.h"
#include "components/scroll_areas.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "models/exam/exam.h"
#include "pages/prepare_exam/exam_summary_table.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "support/exam_prepare/load_questions.h"
#include "support/file_reader/file_reader.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/responsive_layout.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

namespace {
QScrollArea* scrolling(QWidget* content, int sideMargin) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(sideMargin, 16, sideMargin, 16);
  column->addWidget(content);
  column->addStretch(1);
  return transparentScrollArea(holder);  // the page's card shows through
}
}  // namespace

PrepareExamPage::PrepareExamPage(std::shared_ptr<ExamPrepareDto> dto, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = "Prepare Exam", .subtitle = "Set exam options"}, parent),
      dto_(std::move(dto)) {
  setObjectName("PrepareExamPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  // Both forms edit the same controller, so the values survive a change of width.
  column->addWidget(new PlatformView([this] { return buildMobile(); }, [this] { return buildDesktop(); }));
}

BrandElevatedButton* PrepareExamPage::startButton() const { return start_; }
PrepareExamComponent* PrepareExamPage::options() const { return options_; }

BrandElevatedButton* PrepareExamPage::makeStartButton(std::optional<QSize> size) {
  auto* button = new BrandElevatedButton("Start Exam", [this] { startExam(); }, {.size = size});
  button->setObjectName("StartExamButton");
  button->setLoading(starting_);
  start_ = button;
  return button;
}

PrepareExamComponent* PrepareExamPage::makeOptions() {
  auto* options = new PrepareExamComponent(dto_->controller, AppGlobalProvider::instance().user());
  options->setEnabled(!starting_);
  return options;
}

QWidget* PrepareExamPage::buildMobile() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);
  column->addWidget(new ExamSummaryTable(dto_->examCourses));
  options_ = makeOptions();
  column->addWidget(options_);
  BrandElevatedButton* start = makeStartButton(QSize(350, 40));
  column->addWidget(start, 0, Qt::AlignHCenter);
  return scrolling(content, 16);
}

QWidget* PrepareExamPage::buildDesktop() {
  auto* halves = new QWidget;
  auto* row = new QHBoxLayout(halves);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  options_ = makeOptions();
  row->addWidget(scrolling(options_, 50), 1);

  auto* right = new QWidget;
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 24);
  rightColumn->addWidget(scrolling(new ExamSummaryTable(dto_->examCourses), 50), 1);
  rightColumn->addWidget(makeStartButton(QSize(350, 45)), 0, Qt::AlignHCenter);
  row->addWidget(right, 1);
  return halves;
}

void PrepareExamPage::setStarting(bool starting) {
  starting_ = starting;
  if (start_) start_->setLoading(starting);
  // The exam is made of the options as they are when the questions arrive: none can change
  // between "Start" and then.
  if (options_) options_->setEnabled(!starting);
}

void PrepareExamPage::startExam() {
  if (starting_) return;
  const PrepareExamController& ctrl = *dto_->controller;
  // A clock of 0 minutes would submit, unanswered, the moment it starts.
  if (ctrl.mode == QLatin1String("exam") && ctrl.duration <= 0) {
    Helpers::showMessage(this, kZeroDurationMessage);
    return;
  }
  // The exam page replaces the stored unfinished exam; never lose it without asking.
  if (PrefsHandler::hasPendingExam()) {
    ConfirmDialog::show("Pending Exam", kDiscardPendingMessage, [self = QPointer<PrepareExamPage>(this)] {
      if (self) self->loadAndStart();
    }, this);
    return;
  }
  loadAndStart();
}

void PrepareExamPage::loadAndStart() {
  if (starting_) return;
  setStarting(true);
  BackgroundOp::follow(this, LoadQuestions(FileReader::contentType(dto_->contentType)).applyToExamCourses(this, dto_->examCourses),
                       [this] {
                         auto exam = std::make_shared<Exam>(Exam::fromExamPrepareDto(*dto_));
                         exam->prepareForStart();
                         // Stays "starting" until the page is gone: the exam has begun, a press must not start another.
                         if (Navigator* nav = Navigator::instance()) nav->pushReplacementNamed("/exam-page", exam);
                       },
                       {"The questions could not be loaded", [this](const QString& message) {
                          setStarting(false);
                          Helpers::showMessage(this, message);
                          emit startFailed(message);
                        }});
}

}  // namespace wf
