#include "fragments/exam/exam_course_page.h"

#include "components/brand_buttons.h"
#include "fragments/exam/flow_layout.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_display_rules.h"
#include "fragments/exam/question_tile.h"
#include "support/exam/answer_question.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wf {

namespace {

QLabel* boldLabel(const QString& text, int pixelSize, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  f.setPixelSize(pixelSize);
  label->setFont(f);
  return label;
}

}  // namespace

ExamCoursePage::ExamCoursePage(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("ExamCoursePage%1").arg(options_.subjectIndex));
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(12);
  questionScroll_ = makeScroll();
  if (!options_.wide) {
    root->addWidget(questionScroll_);
  } else {
    tileScroll_ = makeScroll();
    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(questionScroll_, 1);
    auto* nav = new QHBoxLayout;
    nav->addWidget(new QuestionNavButton(QStringLiteral("chevron_left"), true,
                                         [this] { options_.handler->prev(options_.subjectIndex); }, left));
    nav->addSpacing(50);
    nav->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), true,
                                         [this] { options_.handler->next(options_.subjectIndex); }, left));
    nav->addStretch(1);
    leftColumn->addLayout(nav);

    auto* right = new QWidget(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(tileScroll_, 1);
    if (options_.onSubmit) {
      auto* submit = new BrandElevatedButton(QStringLiteral("Submit"), options_.onSubmit,
                                             BrandElevatedButton::Options{.size = QSize(300, 45)}, right);
      submit->setObjectName(QStringLiteral("SubmitButton"));
      submit->setFocusPolicy(Qt::NoFocus);
      rightColumn->addWidget(submit, 0, Qt::AlignHCenter);
    }
    root->addWidget(left, 2);
    root->addWidget(right, 1);
  }
  refresh();
}

QScrollArea* ExamCoursePage::makeScroll() {
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  // Transparent by flags, not by a sheet on the scroll area: that would put every widget of
  // every question shown through style-sheet polishing. The bar keeps the rule it had.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar { background: transparent; }"));
  return scroll;
}

void ExamCoursePage::setContent(QScrollArea* scroll, QWidget* content) {
  scroll->setWidget(content);
  content->setAutoFillBackground(false);  // setWidget turns it on
}

QList<QuestionTile*> ExamCoursePage::tiles() const { return progressBox_ ? tiles_ : QList<QuestionTile*>{}; }

void ExamCoursePage::refresh() {
  ExamCourse& course = *options_.course;
  const int count = course.questions ? int(course.questions->size()) : 0;
  const int index = options_.handler->getCurrentQuestionIndex(options_.subjectIndex);
  const int keepScroll = index == shownIndex_ ? questionScroll_->verticalScrollBar()->value() : 0;
  shownIndex_ = index;
  options_view_ = nullptr;
  if (count == 0 || index < 0 || index >= count) {
    showNoQuestions();
    return;
  }
  const Question& question = (*course.questions)[size_t(index)];
  course.questionAttemptHandler.setVisited(question);
  if (!progressBox_) buildProgress();

  // A new scroll content for the question, as before; the progress block moves into it when
  // narrow and stays in its own pane when wide.
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(8, 8, 8, 8);
  box->addWidget(buildQuestionColumn(question, index, count));
  if (!options_.wide) {
    box->addSpacing(12);
    box->addWidget(progressBox_);
    progressBox_->show();
    box->addSpacing(150);  // the floating buttons cover the bottom
  } else {
    box->addSpacing(100);
  }
  box->addStretch(1);
  // The old content goes later: this may run inside one of its option rows' click.
  if (QWidget* old = questionScroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  setContent(questionScroll_, column);
  questionContent_ = column;
  if (!options_.wide) progressContent_ = column;
  updateProgress(index);
  questionScroll_->verticalScrollBar()->setValue(keepScroll);
}

// The progress block is built once: when wide it stays in the tile pane, when narrow each new
// question content takes it over.
void ExamCoursePage::buildProgress() {
  QWidget* block = buildProgressBlock();
  if (!options_.wide) return;
  auto* right = new QWidget;
  auto* rightBox = new QVBoxLayout(right);
  rightBox->setContentsMargins(8, 8, 8, 8);
  rightBox->addWidget(block);
  rightBox->addSpacing(100);
  rightBox->addStretch(1);
  setContent(tileScroll_, right);
  progressContent_ = right;
}

void ExamCoursePage::showNoQuestions() {
  if (QWidget* old = questionScroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  if (progressContent_ && progressContent_ != questionContent_) progressContent_->deleteLater();
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(8, 8, 8, 8);
  box->addWidget(new QLabel(QStringLiteral("No questions in this subject"), column));
  box->addStretch(1);
  setContent(questionScroll_, column);
  questionContent_ = column;
  progressContent_ = nullptr;
  progressBox_ = nullptr;
  tiles_.clear();
  attempted_ = nullptr;
  heading_ = nullptr;
}

QWidget* ExamCoursePage::buildQuestionColumn(const Question& question, int index, int count) {
  const Exam& exam = *options_.exam;
  const ExamCourse& course = *options_.course;
  const CourseSession* session = course.course_session ? &*course.course_session : nullptr;
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(8);
  heading_ = boldLabel(QStringLiteral("Question %1 of %2").arg(index + 1).arg(count), 18, column);
  heading_->setObjectName(QStringLiteral("QuestionHeading"));
  box->addWidget(heading_);
  if (!options_.wide) {
    if (QWidget* spent = timeSpentDisplay(exam, course, question, column)) box->addWidget(spent);
  }
  for (const QString& text : {question.getInstruction(session), question.getPassage(session)}) {
    if (QWidget* view = displayQuestionHtml(question, text, column)) {
      box->addWidget(view);
      box->addSpacing(6);
    }
  }
  if (QWidget* text = displayQuestionHtml(question, question.question, column)) box->addWidget(text);
  options_view_ = new DisplayAllOptions(
      question, exam, course, [this](const Question& q, const QString& letter) { onOptionSelected(q, letter); }, column);
  box->addWidget(options_view_);
  if (QWidget* explanation = showExplanation(question, exam, course, column)) box->addWidget(explanation);
  return column;
}

QWidget* ExamCoursePage::buildProgressBlock() {
  const ExamCourse& course = *options_.course;
  auto* block = new QWidget;
  auto* box = new QVBoxLayout(block);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(10);
  attempted_ = boldLabel(exam_display::attemptedText(course), 16, block);
  attempted_->setObjectName(QStringLiteral("AttemptedCount"));
  attempted_->setAlignment(Qt::AlignCenter);
  box->addWidget(attempted_);
  auto* tiles = new QWidget(block);
  auto* flow = new FlowLayout(tiles, 8);
  tiles_.clear();
  for (int i = 0; i < int(course.questions->size()); ++i) {
    auto* tile = new QuestionTile(i + 1, false, false, QuestionTile::Mark::None, tiles);
    connect(tile, &QAbstractButton::clicked, this, [this, i] {
      options_.handler->setQuestionIndex(options_.subjectIndex, i, [this] { refresh(); });
    });
    flow->addWidget(tile);
    tiles_.push_back(tile);
  }
  box->addWidget(tiles);
  progressBox_ = block;
  return block;
}

void ExamCoursePage::updateProgress(int index) {
  const Exam& exam = *options_.exam;
  const ExamCourse& course = *options_.course;
  const QString attempted = exam_display::attemptedText(course);
  if (attempted_->text() != attempted) attempted_->setText(attempted);
  const auto& questions = *course.questions;
  for (int i = 0; i < int(tiles_.size()) && i < int(questions.size()); ++i) {
    const Question& q = questions[size_t(i)];
    QuestionTile::Mark mark = QuestionTile::Mark::None;
    switch (exam_display::attemptMark(exam, course, q)) {
      case exam_display::AttemptMark::Correct: mark = QuestionTile::Mark::Correct; break;
      case exam_display::AttemptMark::Wrong: mark = QuestionTile::Mark::Wrong; break;
      case exam_display::AttemptMark::None: break;
    }
    tiles_[i]->setState(i == index, course.questionAttemptHandler.isAttempted(q), mark);
  }
}

void ExamCoursePage::answer(const QString& letter) {
  const Question* question = options_.handler->currentQuestion(options_.subjectIndex);
  if (question) onOptionSelected(*question, letter);
}

void ExamCoursePage::onOptionSelected(const Question& question, const QString& letter) {
  if (options_.exam->isReview()) return;
  // The answer belongs to this page's subject, whatever the controller held before.
  if (options_.answerQuestion) {
    if (options_.answerQuestion->examCourse() != options_.course) options_.answerQuestion->initCourse(options_.course);
    options_.course->questionAttemptHandler.setVisited(question);
    options_.answerQuestion->onOptionSelected(question, letter);
  } else {
    options_.course->questionAttemptHandler.setVisited(question);
    options_.course->questionAttemptHandler.setAttempt(question, letter);
  }
  refresh();
  if (options_.onProgress) options_.onProgress();
}

}  // namespace wf
