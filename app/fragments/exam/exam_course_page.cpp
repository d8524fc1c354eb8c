#include "fragments/exam/exam_course_page.h"

#include "components/brand_buttons.h"
#include "components/first_use_work.h"
#include "components/icons.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "fragments/exam/exam_bar_parts.h"
#include "fragments/exam/flow_layout.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "support/exam/answer_question.h"
#include "support/exam_sitting/question_display_rules.h"
#include "support/html/html_document_builder.h"
#include "support/html/html_text_view.h"
#include "support/responsive/operations.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

namespace wf {

namespace {

// A passage in a pane of its own that scrolls inside: it takes the room the question pane has
// left once the question and its options are in view (at least a few lines), so on a first
// look the question and every option are on screen and the passage is all there.
class PassagePane : public QScrollArea {
 public:
  static constexpr int kMinHeight = 96;  // about three lines
  static constexpr int kBorder = 1;
  static constexpr QSize kPadding{6, 2};

  PassagePane(QWidget* text, QScrollArea* questionPane, int reserveBelow, QWidget* parent)
      : QScrollArea(parent), questionPane_(questionPane), reserveBelow_(reserveBelow) {
    setObjectName(QStringLiteral("PassagePane"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBars(this, true);  // one width for the passage, laid out once
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A box of its own, so the passage's last visible line does not run into the question. It
    // is painted here, not by a sheet, which would put the passage's views through style-sheet
    // polishing: the frame's width is the room of the border and of the padding above and below
    // (the bar sits inside it), the viewport's side margins the rest of the padding at the sides.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kBorder + kPadding.height());
    const int sides = kPadding.width() - kPadding.height();
    setViewportMargins(sides, 0, sides, 0);
    makeSeeThrough(this);
    // The holder's layout gives the scroll area the text's height for its width. It goes in
    // once the pane has its width: set any earlier, the text would be laid out at a width it
    // never shows at.
    holder_ = new QWidget(viewport());
    holder_->hide();
    holder_->setAutoFillBackground(false);
    auto* box = new QVBoxLayout(holder_);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(text);
    Operations::scrollConfig(this);
    if (questionPane_) questionPane_->viewport()->installEventFilter(this);
    setFixedHeight(kMinHeight);
  }
  // Lays the text out ahead, while hidden, at the width `shown`'s text has: the panes of one
  // subject's questions are all as wide.
  void prepareLike(const PassagePane& shown) {
    if (widget() || !shown.widget()) return;
    const int width = shown.viewport()->width();
    holder_->resize(width, holder_->heightForWidth(width));
  }
  // The widget whose bottom must stay in view under the passage (the options).
  void keepInView(QWidget* last) {
    last_ = last;
    if (last) last->installEventFilter(this);
    fitLater();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    if (!widget() && isVisible()) takeText();
    QScrollArea::resizeEvent(event);
    fitLater();
  }
  // A kept question view shown again: the pane's room may have changed while it was hidden.
  void showEvent(QShowEvent* event) override {
    if (!widget()) takeText();
    QScrollArea::showEvent(event);
    fitLater();
  }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Paint) return QScrollArea::event(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), kBorder));
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return true;
  }
  void wheelEvent(QWheelEvent* event) override {
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    QScrollArea::wheelEvent(event);
    if (bar->value() != before || event->angleDelta().y() == 0 || !questionPane_) return;
    // At its end the wheel scrolls the question pane. Handed on here, not left to go up: the
    // window system sends the rest of a touchpad's stroke to the widget that took its start.
    QCoreApplication::sendEvent(questionPane_->verticalScrollBar(), event);
    event->accept();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only moves and resizes matter; checking the type first also keeps the pane pointer
    // untouched while the question pane is being destroyed.
    if (event->type() != QEvent::Resize && event->type() != QEvent::Move) return QScrollArea::eventFilter(watched, event);
    const bool outer = event->type() == QEvent::Resize && questionPane_ && watched == questionPane_->viewport();
    const bool options = watched == last_;
    if (outer || options) fitLater();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  void takeText() {
    // Sized first, so setting it asks the text for its height at this width only.
    holder_->resize(std::max(1, viewport()->width()), holder_->height());
    setScrollContent(this, holder_);
  }
  // After the layout has placed everything.
  void fitLater() {
    if (fitQueued_) return;
    fitQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
  }
  void fit() {
    fitQueued_ = false;
    if (!isVisible() || !widget()) return;  // measured when shown
    const int width = viewport()->width() > 0 ? viewport()->width() : 300;
    const int chrome = std::max(0, this->height() - viewport()->height());  // border and padding
    const int text = widget()->heightForWidth(width);
    const int wanted = text > 0 ? text + chrome : -1;
    int room = wanted;
    QWidget* content = questionPane_ ? questionPane_->widget() : nullptr;
    if (content && content->isAncestorOf(this) && last_ && content->isAncestorOf(last_)) {
      const int top = mapTo(content, QPoint(0, 0)).y();
      const int below = last_->mapTo(content, QPoint(0, last_->height())).y() - (top + height());
      room = questionPane_->viewport()->height() - top - std::max(0, below) - reserveBelow_;
    }
    const int height = std::max(1, std::min(wanted > 0 ? wanted : kMinHeight, std::max(kMinHeight, room)));
    if (height == this->height() && maximumHeight() == height) return;
    setFixedHeight(height);
    // Move the question and options now, so no frame shows the passage over them.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (w->layout()) w->layout()->activate();
      if (w == content) break;
    }
  }
  QPointer<QScrollArea> questionPane_;
  QWidget* holder_ = nullptr;
  QPointer<QWidget> last_;
  int reserveBelow_;
  bool fitQueued_ = false;
};

}  // namespace

namespace {

// What the first-use steps share: a sitting of one made-up question (no widget).
struct FirstUseSitting {
  std::shared_ptr<Exam> exam;
  ExamCoursePtr subject;
  Question question;
  QString passage;
};

std::shared_ptr<FirstUseSitting> firstUseSitting() {
  auto sitting = std::make_shared<FirstUseSitting>();
  Question& question = sitting->question;
  question.id = -1;
  question.question = QStringLiteral(
      "<p><b>Simplify</b> <math><msup><mn>8</mn><mfrac><mn>2</mn><mn>3</mn></mfrac></msup><mo>&#xD7;</mo>"
      "<msqrt><mn>27</mn></msqrt></math>, x<sup>2</sup> and H<sub>2</sub>O <i>here</i>.</p>");
  question.option_a = QStringLiteral("<math><mfrac><mn>4</mn><mn>3</mn></mfrac></math>");
  question.option_b = QStringLiteral("12");
  question.option_c = QStringLiteral("<p>a few words</p>");
  question.option_d = QStringLiteral("<math><msup><mi>x</mi><mn>2</mn></msup></math>");
  question.answer = QStringLiteral("A");
  question.answer_meta = QStringLiteral("<p>Because <math><mroot><mn>8</mn><mn>3</mn></mroot><mo>=</mo><mn>2</mn></math>.</p>");
  sitting->passage = QStringLiteral(
      "<p>The rains came late that year, and the farmers of the valley met under the old tree to decide what "
      "they would do.</p><p>They <i>agreed</i> to dig together.</p>");
  Course course;
  course.course_code = QStringLiteral("ABC");
  sitting->subject = ExamCourse::make(course, std::nullopt, std::nullopt, std::nullopt, 1, {.questions = std::vector{question}});
  // Review shows the most: the marks, the explanation and, when narrow, the time spent.
  sitting->exam =
      std::make_shared<Exam>(1, std::vector{sitting->subject}, QString(), ExamOptions{.mode = QStringLiteral("review")});
  sitting->exam->prepareForStart();
  sitting->subject->questionAttemptHandler.setAttempt(question, QStringLiteral("B"));
  return sitting;
}

// The pieces are laid out at the narrow question pane's width.
constexpr int kPieceWidth = 374;

void renderPiece(const FirstUseWork::Build& build) { FirstUseWork::renderPiece(kPieceWidth, build); }

// The pieces, one a step: each stays a few milliseconds even when nothing of it has been used
// before (a font size is loaded once, a few at most to a step).
std::vector<FirstUseStep> firstUsePieces(const std::shared_ptr<FirstUseSitting>& sitting) {
  auto html = [sitting](const QString& text) -> std::function<void()> {
    return [sitting, text] {
      renderPiece([&](QWidget* host, QVBoxLayout* box) { box->addWidget(displayQuestionHtml(sitting->question, text, host)); });
    };
  };
  auto label = [](const QString& text, TextStyle style) -> std::function<void()> {
    return [text, style] { renderPiece([&](QWidget* host, QVBoxLayout* box) { box->addWidget(textLabel(text, style, host)); }); };
  };
  auto tiles = [](std::vector<std::tuple<bool, bool, QuestionTile::Mark>> looks) -> std::function<void()> {
    return [looks] {
      renderPiece([&](QWidget* host, QVBoxLayout* box) {
        auto* row = new QWidget(host);
        auto* flow = new FlowLayout(row, 8);
        int number = 0;
        for (const auto& [current, answered, mark] : looks) flow->addWidget(new QuestionTile(++number, current, answered, mark, row));
        box->addWidget(row);
      });
    };
  };
  const Question& question = sitting->question;
  // Every letter, figure and common sign, so that their glyphs are drawn once.
  const QString glyphs = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,;:!?'\"()-");
  using Mark = QuestionTile::Mark;
  return {
      // The icon font first: registering a font drops every font loaded before it.
      {QStringLiteral("icon font"), [] { (void)Icons::materialFont(24); }},
      // The text views: their font alone, a first view, its glyphs, then bold and italic and the
      // scripts' size.
      {QStringLiteral("text font"), [] {
         QFont text;
         text.setPixelSize(19);
         (void)QFontMetrics(text).height();
       }},
      {QStringLiteral("first text view"), html(QStringLiteral("<p>Read the passage.</p>"))},
      {QStringLiteral("glyphs"), html(QStringLiteral("<p>%1</p>").arg(glyphs))},
      {QStringLiteral("bold glyphs"), html(QStringLiteral("<p><b>%1</b></p>").arg(glyphs))},
      {QStringLiteral("italic glyphs"), html(QStringLiteral("<p><i>%1</i></p>").arg(glyphs))},
      {QStringLiteral("scripts"), html(QStringLiteral("<p>x<sup>2</sup> and H<sub>2</sub>O</p>"))},
      // Formulas of a few heights (the maths font is loaded by the worker).
      {QStringLiteral("a formula"), html(QStringLiteral("<math><mi>x</mi></math>")), true},
      {QStringLiteral("option formula"), html(question.option_a)},
      {QStringLiteral("question formula"), html(question.question)},
      {QStringLiteral("explanation formula"), html(*question.answer_meta)},
      // The exam page's bars: the narrow title, the wide clock title, the subject tabs of both
      // bars with their sheets, and the menu icons; then the headings and counts.
      {QStringLiteral("bar title"), label(QStringLiteral("Exam"), {.px = 20, .weight = QFont::Medium})},
      {QStringLiteral("clock title"), [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           PartSheets sheets;
           const ExamClockTitle title = makeExamClockTitle(host, sheets);
           title.clock->setText(QStringLiteral("01:59:58"));
           for (const auto& [part, sheet] : sheets) part->setStyleSheet(sheet);
           box->addWidget(title.widget);
         });
       }},
      {QStringLiteral("subject tabs"), [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           for (const QString& sheet : {narrowSubjectTabsSheet(), wideSubjectTabsSheet()}) {
             QTabBar* tabs = makeSubjectTabs(*sitting->exam, host);
             tabs->setStyleSheet(sheet);
             box->addWidget(tabs);
           }
         });
       }},
      {QStringLiteral("menu icon"), [] { (void)Icons::glyphIcon(QStringLiteral("bookmark"), 20, Qt::black); }},
      {QStringLiteral("question heading"), label(QStringLiteral("Question 1 of 40"), {.px = 18, .weight = QFont::Bold})},
      {QStringLiteral("attempted count"), label(QStringLiteral("0/40 Attempted"), {.px = 16, .weight = QFont::Bold})},
      {QStringLiteral("time spent"), [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           if (QWidget* spent = timeSpentDisplay(*sitting->exam, *sitting->subject, sitting->question, host))
             box->addWidget(spent);
         });
       }},
      {QStringLiteral("options"), [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new DisplayAllOptions(sitting->question, *sitting->exam, *sitting->subject,
                                                [](const Question&, const QString&) {}, host));
         });
       }},
      {QStringLiteral("explanation"), [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           if (QWidget* explanation = showExplanation(sitting->question, *sitting->exam, *sitting->subject, host))
             box->addWidget(explanation);
         });
       }},
      {QStringLiteral("passage pane"), [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new PassagePane(displayQuestionHtml(sitting->question, sitting->passage, nullptr), nullptr, 8, host));
         });
       }},
      // The icon font at the sizes the page draws it (the icons' names are read by the worker).
      {QStringLiteral("wide navigation button"), [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), true, {}, host));
         });
       },
       true},
      {QStringLiteral("narrow navigation button"), [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), false, {}, host));
         });
       }},
      // The number tiles in each of their looks.
      {QStringLiteral("current tiles"), tiles({{true, false, Mark::None}, {false, true, Mark::None}, {false, false, Mark::None}})},
      {QStringLiteral("marked tiles"), tiles({{false, true, Mark::Correct}, {false, true, Mark::Wrong}})},
      // The other buttons.
      {QStringLiteral("buttons"), [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           auto* row = new QHBoxLayout;
           for (const bool wide : {true, false})
             for (const char* icon : {"chevron_left", "send"})
               row->addWidget(new QuestionNavButton(QString::fromLatin1(icon), wide, {}, host));
           box->addLayout(row);
           box->addWidget(new BrandElevatedButton(QStringLiteral("Submit"), [] {},
                                                  BrandElevatedButton::Options{.size = QSize(300, 45)}, host));
         });
       }},
  };
}

}  // namespace

void ExamCoursePage::prepareFirstUse(std::function<void()> done) {
  // What needs no widget and no font of the UI thread is read on the pool meanwhile: the maths
  // font and the icons' names.
  FirstUseWork::start(
      kFirstUseName, firstUsePieces(firstUseSitting()),
      [] {
        html::HtmlDocumentBuilder::prepareMathFont();
        (void)Icons::material(QStringLiteral("check"));
      },
      std::move(done));
}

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
    nav->addWidget(new QuestionNavButton(QStringLiteral("chevron_left"), true,
                                         [this] { options_.handler->prev(options_.subjectIndex); }, left));
    nav->addSpacing(50);
    nav->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), true,
                                         [this] { options_.handler->next(options_.subjectIndex); }, left));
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

void ExamCoursePage::setContent(QScrollArea* scroll, QWidget* content) {
  setScrollContent(scroll, content);
}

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
  QString look = exam.mode + QLatin1Char('|') + (activity && activity->attempt ? *activity->attempt : QStringLiteral("-"));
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
      view.column->setGeometry(QRect(place.topLeft(), QSize(place.width(), view.column->heightForWidth(place.width()))));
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
      question, exam, course, [this](const Question& q, const QString& letter) { onOptionSelected(q, letter); }, column);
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
