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
#include "util/helpers/helpers.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

namespace {

constexpr int kStartWidth = 350;

QScrollArea* scrolling(QWidget* content, int sideMargin) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(sideMargin, 16, sideMargin, 16);
  column->addWidget(content);
  column->addStretch(1);
  return transparentScrollArea(holder);  // the page's card shows through
}

}  // namespace

PrepareExamColumns::PrepareExamColumns(QWidget* options, QWidget* summary, QWidget* parent)
    : QWidget(parent), options_(options), summary_(summary) {
  setObjectName("PrepareExamColumns");
  grid_ = new QGridLayout(this);
  grid_->setHorizontalSpacing(kGap);
  grid_->setVerticalSpacing(20);
  grid_->setRowStretch(2, 1);  // what is left goes under them
  place(false);
}

int PrepareExamColumns::optionsNeed() const { return std::max(options_->minimumSizeHint().width(), kOptionsLeast); }

int PrepareExamColumns::summaryNeeds() const { return std::max(summary_->minimumSizeHint().width(), kSummaryLeast); }

void PrepareExamColumns::place(bool beside) {
  beside_ = beside;
  grid_->removeWidget(options_);
  grid_->removeWidget(summary_);
  if (beside) {
    grid_->addWidget(options_, 0, 0);
    grid_->addWidget(summary_, 0, 1, Qt::AlignTop);
  } else {
    grid_->addWidget(summary_, 0, 0);
    grid_->addWidget(options_, 1, 0);
  }
  grid_->setColumnStretch(0, beside ? 0 : 1);
  grid_->setColumnStretch(1, beside ? 1 : 0);
}

void PrepareExamColumns::arrange(int width) {
  const int inner = width - 2 * kSide;
  const bool beside = inner >= optionsNeed() + kGap + summaryNeeds();
  if (beside != beside_) place(beside);
  if (beside) {
    grid_->setContentsMargins(kSide, 16, kSide, 16);
    // The options keep their half, or what they need when that is more; the summary narrows.
    grid_->setColumnMinimumWidth(0, std::max(optionsNeed(), (inner - kGap) / 2));
  } else {
    const int side = std::max(kSide, (width - kOneColumn) / 2);
    grid_->setContentsMargins(side, 16, side, 16);
    grid_->setColumnMinimumWidth(0, 0);
  }
}

namespace {

// The wide form: the two columns scroll together; "Start Exam" stays under them. The columns
// are arranged by the form's own width, which a scroll bar coming or going does not change.
class PrepareExamDesktopForm : public QWidget {
 public:
  PrepareExamDesktopForm(PrepareExamColumns* columns, QWidget* start) : columns_(columns) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(12);
    column->addWidget(transparentScrollArea(columns), 1);
    column->addWidget(start, 0, Qt::AlignHCenter);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    columns_->arrange(width());
  }

 private:
  PrepareExamColumns* columns_;
};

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

BrandElevatedButton* PrepareExamPage::makeStartButton(int height) {
  auto* button = new BrandElevatedButton("Start Exam", [this] { startExam(); }, {.upTo = QSize(kStartWidth, height)});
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
  column->addWidget(makeStartButton(40), 0, Qt::AlignHCenter);
  return scrolling(content, 16);
}

QWidget* PrepareExamPage::buildDesktop() {
  options_ = makeOptions();
  auto* columns = new PrepareExamColumns(options_, new ExamSummaryTable(dto_->examCourses));
  columns_ = columns;
  return new PrepareExamDesktopForm(columns, makeStartButton(45));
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
    ConfirmDialog::show(
        "Pending Exam", kDiscardPendingMessage,
        [self = QPointer<PrepareExamPage>(this)] {
          if (self) self->loadAndStart();
        },
        this);
    return;
  }
  loadAndStart();
}

void PrepareExamPage::loadAndStart() {
  if (starting_) return;
  setStarting(true);
  LoadQuestions(FileReader::contentType(dto_->contentType))
      .applyToExamCourses(this, dto_->examCourses,
                          [this] {
                            auto exam = std::make_shared<Exam>(Exam::fromExamPrepareDto(*dto_));
                            exam->prepareForStart();
                            // Stays "starting" until the page is gone: the exam has begun, a press must not start
                            // another.
                            if (Navigator* nav = Navigator::instance()) nav->pushReplacementNamed("/exam-page", exam);
                          },
                          {"The questions could not be loaded", [this](const QString& message) {
                             setStarting(false);
                             Helpers::showMessage(this, message);
                             emit startFailed(message);
                           }});
}

}  // namespace wf
