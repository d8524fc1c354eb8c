#include "fragments/exam/exam_course_page.h"

#include "components/brand_buttons.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "fragments/exam/flow_layout.h"
#include "fragments/exam/passage_pane.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "support/exam/answer_question.h"
#include "support/exam_sitting/question_display_rules.h"
#include "support/html/html_text_view.h"
#include "support/responsive/operations.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

ExamCoursePage::ExamCoursePage(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("ExamCoursePage%1").arg(options_.subjectIndex));
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(12);
  questionScroll_ = makeScroll(true);
  auto submitButton = [this](QSize size, QWidget* parent) {
    auto* submit = new BrandElevatedButton(QStringLiteral("Submit"), options_.onSubmit,
                                           BrandElevatedButton::Options{.size = size}, parent);
    submit->setObjectName(QStringLiteral("SubmitButton"));
    submit->setFocusPolicy(Qt::NoFocus);
    return submit;
  };
  if (!options_.wide) {
    root->addWidget(questionScroll_);
  } else {
    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(questionScroll_, 1);
    auto* nav = new QHBoxLayout;
    nav->addWidget(new QuestionNavButton(
        QStringLiteral("chevron_left"), true, [this] { options_.handler->prev(options_.subjectIndex); }, left));
    nav->addSpacing(50);
    nav->addWidget(new QuestionNavButton(
        QStringLiteral("chevron_right"), true, [this] { options_.handler->next(options_.subjectIndex); }, left));
    nav->addStretch(1);
    leftColumn->addLayout(nav);
    if (options_.stacked) {
      // Narrower than 300, so the row fits the 480 that a 600-wide window leaves.
      if (options_.onSubmit) nav->addWidget(submitButton(QSize(240, 45), left));
      root->addWidget(left);
    } else {
      tileScroll_ = makeScroll(false);
      auto* right = new QWidget(this);
      auto* rightColumn = new QVBoxLayout(right);
      rightColumn->setContentsMargins(0, 0, 0, 0);
      rightColumn->addWidget(tileScroll_, 1);
      if (options_.onSubmit) rightColumn->addWidget(submitButton(QSize(300, 45), right), 0, Qt::AlignHCenter);
      root->addWidget(left, 2);
      root->addWidget(right, 1);
    }
  }
  refresh();
}

QScrollArea* ExamCoursePage::makeScroll(bool questions) {
  // Transparent by flags, not by a sheet on the scroll area: that would put every widget of
  // every question shown through style-sheet polishing. The question pane keeps its bar's room:
  // its texts then have one width, laid out once, whether or not a question scrolls.
  QScrollArea* scroll = scrollArea(nullptr, this, {.reserveBar = questions});
  scroll->setFocusPolicy(Qt::NoFocus);
  Operations::scrollConfig(scroll);  // a mouse drag scrolls the pane; clicks stay instant
  return scroll;
}

void ExamCoursePage::setContent(QScrollArea* scroll, QWidget* content) { setScrollContent(scroll, content); }

QList<QuestionTile*> ExamCoursePage::tiles() const { return progressBox_ ? tiles_ : QList<QuestionTile*>{}; }

QList<int> ExamCoursePage::keptViews() const {
  QList<int> kept;
  for (const auto& entry : views_) kept << entry.first;
  return kept;
}

void ExamCoursePage::refresh() {
  ExamCourse& course = *options_.course;
  const int count = course.questions ? int(course.questions->size()) : 0;
  const int index = options_.handler->getCurrentQuestionIndex(options_.subjectIndex);
  const int before = shownIndex_;
  shownIndex_ = index;
  options_view_ = nullptr;
  if (count == 0 || index < 0 || index >= count) {
    showNoQuestions();
    return;
  }
  const Question& question = (*course.questions)[size_t(index)];
  course.questionAttemptHandler.setVisited(question);
  if (!progressBox_) buildProgress();
  if (!holderBox_) buildHolder();

  QWidget* old = nullptr;
  if (auto it = views_.find(before); it != views_.end()) old = it->second.column;
  QuestionView& view = viewFor(index);
  view.used = ++uses_;
  if (old && old != view.column) old->hide();
  showColumn(view.column);
  heading_ = view.heading;
  options_view_ = view.options;
  if (before >= 0 && index != before) lastStep_ = index > before ? 1 : -1;
  // The holder takes the new view's height now, so the first frame shows it in place (not
  // while hidden: sizes then are not yet the page's, and the texts would be laid out twice).
  if (isVisible()) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  updateProgress(index);
  if (index != before) questionScroll_->verticalScrollBar()->setValue(0);
  dropOldViews();
  preparing_ = false;  // the neighbours are looked at again once this view has painted
}

// While the page is hidden its panes do not have their sizes yet: shown then, the view would lay
// its texts out at the sizes a widget has before it is placed, and again at each size on the way
// to its own. It shows with the page instead, at the holder's width.
void ExamCoursePage::showColumn(QWidget* column) {
  if (!isVisible() || !column->isHidden()) return;
  const QMargins margins = holderBox_->contentsMargins();
  const int width = std::max(1, questionContent_->width() - margins.left() - margins.right());
  column->resize(width, column->heightForWidth(width));
  column->show();
}

void ExamCoursePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto it = views_.find(shownIndex_); it != views_.end() && it->second.column->isHidden()) {
    showColumn(it->second.column);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
}

QString ExamCoursePage::lookOf(const Question& question) const {
  const Exam& exam = *options_.exam;
  const ExamCourse& course = *options_.course;
  const QuestionActivity* activity = course.questionAttemptHandler.getActivity(question);
  QString look =
      exam.mode + QLatin1Char('|') + (activity && activity->attempt ? *activity->attempt : QStringLiteral("-"));
  if (!options_.wide) {
    if (const auto spent = exam_display::timeSpentText(exam, course, question)) look += QLatin1Char('|') + *spent;
  }
  return look;
}

ExamCoursePage::QuestionView& ExamCoursePage::viewFor(int index) {
  const ExamCourse& course = *options_.course;
  const Question& question = (*course.questions)[size_t(index)];
  const QString look = lookOf(question);
  if (auto it = views_.find(index); it != views_.end()) {
    if (it->second.look == look) return it->second;
    dropView(index);
  }
  auto* column = new QWidget(questionContent_);
  column->hide();
  QuestionView view = buildQuestionColumn(question, index, int(course.questions->size()), column);
  view.look = look;
  holderBox_->insertWidget(holderBox_->count() - holderTail_, column);
  view.heading->installEventFilter(this);
  return views_[index] = view;
}

void ExamCoursePage::dropView(int index) {
  auto it = views_.find(index);
  if (it == views_.end()) return;
  // Out of the holder now, deleted later: this may run inside one of its option rows' click.
  QWidget* column = it->second.column;
  column->hide();
  column->setParent(nullptr);
  column->deleteLater();
  views_.erase(it);
}

void ExamCoursePage::dropOldViews() {
  while (int(views_.size()) > kKeptViews) {
    auto oldest = views_.end();
    for (auto it = views_.begin(); it != views_.end(); ++it)
      if (it->first != shownIndex_ && (oldest == views_.end() || it->second.used < oldest->second.used)) oldest = it;
    if (oldest == views_.end()) return;
    dropView(oldest->first);
  }
}

bool ExamCoursePage::eventFilter(QObject* watched, QEvent* event) {
  // Once the shown question has painted, its neighbours are built while the candidate reads.
  if (event->type() == QEvent::Paint && watched == heading_ && !preparing_) {
    preparing_ = true;
    QTimer::singleShot(0, this, [this, round = ++prepareRound_] { prepareNeighbour(round); });
  }
  return QWidget::eventFilter(watched, event);
}

// Builds one missing neighbour of the shown question (the one in the direction of the last
// move first) and lays it out at the pane's width; the next one on a later turn.
void ExamCoursePage::prepareNeighbour(int round) {
  if (!preparing_ || round != prepareRound_ || !holderBox_ || !options_.course->questions) return;
  const int count = int(options_.course->questions->size());
  for (const int step : {lastStep_, -lastStep_}) {
    const int index = shownIndex_ + step;
    if (index < 0 || index >= count) continue;
    const auto it = views_.find(index);
    if (it != views_.end() && it->second.look == lookOf((*options_.course->questions)[size_t(index)])) continue;
    QuestionView& view = viewFor(index);
    view.used = ++uses_;
    if (auto shown = views_.find(shownIndex_); shown != views_.end()) {
      const QRect place = shown->second.column->geometry();
      view.column->ensurePolished();
      view.column->setGeometry(
          QRect(place.topLeft(), QSize(place.width(), view.column->heightForWidth(place.width()))));
      view.column->layout()->activate();
      // Laid out now, while idle, not when the move paints it (a text as wide as its width or
      // narrower was measured without a layout).
      for (const html::HtmlTextView* text : view.column->findChildren<html::HtmlTextView*>())
        if (text->isVisibleTo(view.column)) text->prepareLayout();
      const auto* shownPane = shown->second.column->findChild<QScrollArea*>(QStringLiteral("PassagePane"));
      auto* pane = view.column->findChild<QScrollArea*>(QStringLiteral("PassagePane"));
      if (shownPane && pane) static_cast<PassagePane*>(pane)->prepareLike(*static_cast<const PassagePane*>(shownPane));
    }
    dropOldViews();
    QTimer::singleShot(0, this, [this, round] { prepareNeighbour(round); });
    return;
  }
}

// The question pane's content, built once: the kept views (one shown), then, when narrow or
// stacked, the progress block and room at the end.
void ExamCoursePage::buildHolder() {
  auto* holder = new QWidget;
  holderBox_ = new QVBoxLayout(holder);
  holderBox_->setContentsMargins(8, 8, 8, 8);
  if (!sideBySide()) {
    holderBox_->addSpacing(12);
    holderBox_->addWidget(progressBox_);
    holderBox_->addSpacing(options_.wide ? 100 : 150);
  } else {
    holderBox_->addSpacing(100);
  }
  holderBox_->addStretch(1);
  holderTail_ = holderBox_->count();
  if (QWidget* old = questionScroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  setContent(questionScroll_, holder);
  questionContent_ = holder;
  if (!sideBySide()) progressContent_ = holder;
}

// The progress block is built once: side by side it stays in the tile pane, else it sits in
// the question pane under the question.
void ExamCoursePage::buildProgress() {
  QWidget* block = buildProgressBlock();
  if (!sideBySide()) return;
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
  views_.clear();  // their columns went with the old content
  holderBox_ = nullptr;
  holderTail_ = 0;
  auto* column = new QWidget;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(8, 8, 8, 8);
  box->addWidget(textLabel(QStringLiteral("No questions in this subject"), {}, column));
  box->addStretch(1);
  setContent(questionScroll_, column);
  questionContent_ = column;
  progressContent_ = nullptr;
  progressBox_ = nullptr;
  tiles_.clear();
  attempted_ = nullptr;
  heading_ = nullptr;
}

ExamCoursePage::QuestionView ExamCoursePage::buildQuestionColumn(const Question& question, int index, int count,
                                                                 QWidget* column) {
  const Exam& exam = *options_.exam;
  const ExamCourse& course = *options_.course;
  const CourseSession* session = course.passageSession(question);
  QuestionView view;
  view.column = column;
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(8);
  view.heading = textLabel(QStringLiteral("Question %1 of %2").arg(index + 1).arg(count),
                           {.px = 18, .weight = QFont::Bold}, column);
  view.heading->setObjectName(QStringLiteral("QuestionHeading"));
  box->addWidget(view.heading);
  if (!options_.wide) {
    if (QWidget* spent = timeSpentDisplay(exam, course, question, column)) box->addWidget(spent);
  }
  if (QWidget* instruction = displayQuestionHtml(question, question.getInstruction(session), column)) {
    box->addWidget(instruction);
    box->addSpacing(6);
  }
  PassagePane* passagePane = nullptr;
  if (QWidget* passage = displayQuestionHtml(question, question.getPassage(session), nullptr)) {
    passagePane = new PassagePane(passage, questionScroll_, 8, column);
    box->addWidget(passagePane);
    box->addSpacing(6);
  }
  if (QWidget* text = displayQuestionHtml(question, question.question, column)) box->addWidget(text);
  view.options = new DisplayAllOptions(
      question, exam, course, [this](const Question& q, const QString& letter) { onOptionSelected(q, letter); },
      column);
  box->addWidget(view.options);
  if (passagePane) passagePane->keepInView(view.options);
  if (QWidget* explanation = showExplanation(question, exam, course, column)) box->addWidget(explanation);
  return view;
}

QWidget* ExamCoursePage::buildProgressBlock() {
  const ExamCourse& course = *options_.course;
  auto* block = new QWidget;
  auto* box = new QVBoxLayout(block);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(10);
  attempted_ = textLabel(exam_display::attemptedText(course), {.px = 16, .weight = QFont::Bold}, block);
  attempted_->setObjectName(QStringLiteral("AttemptedCount"));
  attempted_->setAlignment(Qt::AlignCenter);
  box->addWidget(attempted_);
  auto* tiles = new QWidget(block);
  auto* flow = new FlowLayout(tiles, 8);
  tiles_.clear();
  for (int i = 0; i < int(course.questions->size()); ++i) {
    auto* tile = new QuestionTile(i + 1, false, false, QuestionTile::Mark::None, tiles);
    connect(tile, &QAbstractButton::clicked, this,
            [this, i] { options_.handler->setQuestionIndex(options_.subjectIndex, i, [this] { refresh(); }); });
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
