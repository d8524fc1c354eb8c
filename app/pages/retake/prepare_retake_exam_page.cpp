/*
 * Builds the form for sitting failed questions again and turns its choices into an exam. The
 * constructor lays out the subject, the topic, the question count, the exam options and the start
 * button, all working on one shared RetakeExamDto. A press of the button checks the clock, loads
 * the questions in the background and pushes the exam page. While that runs the form is marked as
 * loading; success, an empty result and an error each clear that mark, so the user can try again.
 */
#include "pages/retake/prepare_retake_exam_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/label_text.h"
#include "components/outlined_dropdown_button.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "dto/app_global_provider.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

namespace {
const QString kNoneFound = QStringLiteral("None of these questions is in the question bank any more");

// The form's card: as wide as the column, up to `width`.
class FormCard : public QWidget {
 public:
  explicit FormCard(int width) : width_(width) { setMaximumWidth(width); }
  // Only the width is raised: a hint of 400 x 300 becomes 560 x 300 for a width of 560. The card
  // is added with an alignment, so the layout gives it its hinted size; without this it would
  // shrink to its contents.
  QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(width_, 0)); }

 private:
  int width_;
};
}  // namespace

// The base class is initialised first, while dto still holds the object, so the title and subtitle
// can be read from it. Only then is dto moved into dto_, which is why selected_ must count the
// attempts through dto_. The count starts at all attempts: 12 attempts preselect 12.
PrepareRetakeExamPage::PrepareRetakeExamPage(std::shared_ptr<RetakeExamDto> dto, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = dto->title, .subtitle = dto->subtitle}, parent),
      dto_(std::move(dto)),
      selected_(int(dto_->questionAttempts.size())) {
  setObjectName("PrepareRetakeExamPage");
  // A dto may come without a controller. The options component and startExam() both use it, so it
  // is filled in here, before either can run, with the one a fresh dto would get.
  if (!dto_->controller) dto_->controller = RetakeExamDto::make({}, {}, {})->controller;

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(14);
  auto* card = new FormCard(kFormWidth);
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(14);
  cardColumn->addWidget(new LabelText("Subject", dto_->course.course_code));
  cardColumn->addWidget(new LabelText("Topic", dto_->topic.title));

  // The count's drop-down as wide as the timer's below it: the caption on the left half.
  auto* questions = new QHBoxLayout;
  questions->setSpacing(16);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new IconView("note", 22, fixed::grey800()));
  caption->addWidget(textLabel("Questions", {}), 1);
  questions->addLayout(caption, 1);
  std::vector<OutlinedDropdownButton::Item> items;
  for (int n : Helpers::getIntervalList(selected_)) items.push_back({n, QString::number(n)});
  choice_ =
      new OutlinedDropdownButton(items, selected_, [this](const QVariant& v) { setSelectedNumOfQuestions(v.toInt()); });
  choice_->setObjectName("QuestionsChoice");
  questions->addWidget(choice_, 1);
  cardColumn->addLayout(questions);

  // The component is given the same controller that startExam() reads, so the mode and duration
  // checked there are the ones held by the form's options.
  options_ = new PrepareExamComponent(dto_->controller, AppGlobalProvider::instance().user());
  cardColumn->addWidget(options_);
  start_ = new BrandElevatedButton("Start Exam", [this] { startExam(); }, {.upTo = QSize(400, 45)});
  start_->setObjectName("StartExamButton");
  cardColumn->addWidget(start_, 0, Qt::AlignHCenter);
  column->addWidget(card, 0, Qt::AlignHCenter);
  column->addStretch(1);

  QScrollArea* area = scrollArea(content, nullptr, {.sideways = true});
  auto* bodyColumn = new QVBoxLayout(body());
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(area);
}

// Stores the number without checking it or moving the drop-down. It takes effect at the next
// start.
void PrepareRetakeExamPage::setSelectedNumOfQuestions(int n) { selected_ = n; }

void PrepareRetakeExamPage::setLoading(bool loading) {
  loading_ = loading;
  start_->setLoading(loading);
  // The questions are read for the number chosen at "Start": no other can be chosen meanwhile.
  choice_->setEnabled(!loading);
}

void PrepareRetakeExamPage::startExam() {
  // A second call during a load is dropped silently, without startFailed; otherwise two loads
  // could each push an exam page.
  if (loading_) return;
  // A clock of 0 minutes would submit, unanswered, the moment it starts.
  if (dto_->controller->mode == QLatin1String("exam") && dto_->controller->duration <= 0) {
    Helpers::showMessage(this, PrepareExamPage::kZeroDurationMessage);
    emit startFailed(PrepareExamPage::kZeroDurationMessage);
    return;
  }
  setLoading(true);
  // The exam keeps the attempts the page opened with, so a second start takes the same questions.
  BackgroundOp::follow(this, LoadQuestionsFromAttempts(dto_->course, dto_->questionAttempts).run(selected_),
                       [this](QuestionsWithPassages loaded) {
                         // Cleared before the exam is built, so the button works again both when
                         // nothing was found and when the user returns from the exam page.
                         setLoading(false);
                         auto exam = buildRetakeExam(*dto_, std::move(loaded.questions), std::move(loaded.passages));
                         if (!exam) {
                           Helpers::showMessage(this, kNoneFound);
                           emit startFailed(kNoneFound);
                           return;
                         }
                         Navigator::pushOnRoot("/exam-page", exam);
                       },
                       {"The questions could not be loaded", [this](const QString& message) {
                          setLoading(false);
                          Helpers::showMessage(this, message);
                          emit startFailed(message);
                        }});
}

}  // namespace wf
