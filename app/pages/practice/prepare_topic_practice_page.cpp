/*
 * Builds the page where a student chooses question ranges per topic and exam options, then starts
 * a practice exam. The constructor lays the page out in its waiting state and queues the read; a
 * background job gathers questions and passages, and its callbacks store the result and call
 * build() again. The widgets are disposable: range choices live in ranges_ and exam options in the
 * shared controller, so both outlast a rebuild. Selectors write straight into ranges_ through a
 * pointer, and startExam() later joins those ranges with the loaded questions.
 */
#include "pages/practice/prepare_topic_practice_page.h"

#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "dto/app_global_provider.h"
#include "models/exam/exam.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/file_reader/content_error.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/load_session_passages.h"
#include "support/file_reader/load_topic_questions.h"
#include "support/responsive/operations.h"
#include "support/responsive/responsive_prop.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <random>

namespace wf {

// ---- SelectorTile

SelectorTile::SelectorTile(bool ticked, const QString& label, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), ticked_(ticked) {
  setObjectName("SelectorTile");
  setText(label);
  setCursor(Qt::PointingHandCursor);
  FocusRing::attach(this, {.radius = 4});
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // An empty onTap is allowed: the tile can still be clicked, and nothing happens.
  connect(this, &QAbstractButton::clicked, this, [onTap] {
    if (onTap) onTap();
  });
}

// With the fixed vertical policy the height stays at 40, while the width of 200 is only a wish
// that the layout may stretch.
QSize SelectorTile::sizeHint() const { return {200, 40}; }

// Draws the whole tile without the base class. The tick is set once in the constructor, so a
// changed choice is shown by a new tile and not by repainting this one.
void SelectorTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse()) p.fillRect(rect(), QColor(0, 0, 0, 12));
  p.setFont(Icons::materialFont(24));
  p.setPen(fixed::deepOrange500());
  // Centred vertically: at a height of 40 the glyph runs from 8 to 32. It also ends at x = 32,
  // which leaves 12 pixels before the label at 44.
  const QRect glyph(8, (height() - 24) / 2, 24, 24);
  p.drawText(glyph, Qt::AlignCenter, Icons::material(ticked_ ? "check_box" : "check_box_outline_blank"));
  QFont f = font();
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(ReadableColour::readable(PartnerParams::instance().primary600(), Qt::white));
  p.drawText(rect().adjusted(44, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- TopicQuestionRangeSelector

TopicQuestionRangeSelector::TopicQuestionRangeSelector(Topic topic, int questionCount,
                                                       std::vector<QuestionRange>* ranges, QWidget* parent)
    : QWidget(parent), topic_(std::move(topic)), count_(questionCount), ranges_(ranges) {
  // The range list is borrowed, not owned, so it has to outlive this widget and stay at the same
  // address.
  setObjectName("TopicQuestionRangeSelector");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(8, 8, 8, 8);
  column_->setSpacing(0);
  rebuild();
}

// Searches the layout and not the child widgets, because rebuild() takes old tiles out of the
// layout at once while they remain children until deleted. The pointer returned is good only until
// the next rebuild.
SelectorTile* TopicQuestionRangeSelector::allTile() const {
  for (int i = 0; i < column_->count(); ++i)
    if (auto* t = qobject_cast<SelectorTile*>(column_->itemAt(i)->widget()); t && t->objectName() == "AllTile")
      return t;
  return nullptr;
}

// In layout order, which is the order TopicRangeChoice::blocks() gave; the pointers go stale on a
// rebuild, as with allTile().
QList<SelectorTile*> TopicQuestionRangeSelector::blockTiles() const {
  QList<SelectorTile*> out;
  for (int i = 0; i < column_->count(); ++i)
    if (auto* t = qobject_cast<SelectorTile*>(column_->itemAt(i)->widget()); t && t->objectName() == "BlockTile")
      out << t;
  return out;
}

// Discards the title and tiles and makes them anew from *ranges_, so that ticks are derived from
// the list and cannot drift from it. One tap can change several tiles, for example the whole-topic
// tile and the blocks.
void TopicQuestionRangeSelector::rebuild() {
  // takeAt() returns null once the column is empty, which ends the loop. It hands over the layout
  // item but does not delete the widget inside, so the two are disposed of separately.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Hidden first, since deleteLater() acts only back in the event loop and the old tile would
      // otherwise stay visible among the new ones.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  column_->addWidget(textLabel(
      topic_.title,
      {.px = 16, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .name = "SelectorTopicTitle"}, this));
  // Later taps run after this pass, so a tile never rebuilds itself while it is being clicked.
  auto later = [this](std::function<void()> change) {
    return [this, change] {
      change();
      // With this as the context object, the queued call is dropped if the selector is destroyed
      // first.
      QTimer::singleShot(0, this, &TopicQuestionRangeSelector::rebuild);
    };
  };
  auto* all =
      new SelectorTile(TopicRangeChoice::isAllChosen(*ranges_), TopicRangeChoice::allLabel(count_), later([this] {
                         // A false result brings up the message; the queued rebuild follows either
                         // way.
                         if (!TopicRangeChoice::toggleAll(*ranges_, count_))
                           Helpers::showMessage(this, PrepareTopicPracticePage::kNoQuestions);
                       }),
                       this);
  all->setObjectName("AllTile");
  column_->addWidget(all);
  for (const TopicRangeChoice::Tile& tile : TopicRangeChoice::blocks(count_)) {
    // The range is copied into the callback, because tile refers to an element of a temporary list
    // that is gone after the loop.
    auto* block =
        new SelectorTile(TopicRangeChoice::isBlockTicked(*ranges_, tile.range.start), tile.label,
                         later([this, range = tile.range] { TopicRangeChoice::toggleBlock(*ranges_, range); }), this);
    block->setObjectName("BlockTile");
    block->setProperty("start", tile.range.start);
    column_->addWidget(block);
  }
  // On a rebuild the selector may already be on screen, and a child added then starts hidden. Each
  // item in the column was added as a widget, so widget() is not null here.
  for (int i = 0; i < column_->count(); ++i) column_->itemAt(i)->widget()->show();
}

// ---- PrepareTopicPracticePage

namespace {

// Falls back to the course code when the title is absent or empty, so an empty title never leaves
// the heading blank while there is a code.
QString pageTitle(const Course& course) {
  return course.course_title && !course.course_title->isEmpty() ? *course.course_title : course.course_code;
}

QScrollArea* scrollOf(QWidget* content, const QString& name) {
  QScrollArea* scroll = scrollArea(content, nullptr, {.transparent = false});
  scroll->setObjectName(name);
  Operations::scrollConfig(scroll);
  return scroll;
}

}  // namespace

// The argument must not be null. The base class is initialised first, so the title is read from
// arg before arg is moved into arg_.
PrepareTopicPracticePage::PrepareTopicPracticePage(std::shared_ptr<SelectPracticeTopicArg> arg, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = pageTitle(arg->course)}, parent),
      arg_(std::move(arg)),
      controller_(std::make_shared<PrepareExamController>()) {
  setObjectName("PrepareTopicPracticePage");
  // Set before build(), so that the form is created over a controller that already holds this
  // duration.
  controller_->duration = 120;
  column_ = new QVBoxLayout(body());
  column_->setContentsMargins(0, 0, 0, 0);
  build();
  // Queued, so the read starts only after the constructor has returned and the creator has had a
  // chance to connect to loaded().
  QTimer::singleShot(0, this, &PrepareTopicPracticePage::loadQuestionsForTopics);
}

// Reads on a background job that works only on copies taken here, never on the page's members; the
// two callbacks alone write the result to the page. Both finish by emitting loaded(), so the
// signal means that loading has ended, not that it succeeded.
void PrepareTopicPracticePage::loadQuestionsForTopics() {
  loading_ = true;
  std::vector<Topic> topics;
  for (const auto& [id, topic] : arg_->topics) topics.push_back(topic);
  // The topics one after the other, each reading its own sessions' files.
  BackgroundOp::run(
      this,
      [files = FileReader::forMain().files(), topics, courseId = arg_->course.id] {
        Read read;
        std::vector<Question> all;
        for (const Topic& topic : topics) {
          // Each topic gets an entry even when nothing is found for it, which selectorsBox()
          // relies on. The unreadable sessions of all topics gather in one list.
          read.questions[topic.id] = LoadTopicQuestions::gather(files, topic, kQuestionsPerTopic, &read.unreadable);
          all.insert(all.end(), read.questions[topic.id].begin(), read.questions[topic.id].end());
        }
        // Nothing to practise, and not for want of questions: the failure, not an empty choice.
        if (all.empty() && !read.unreadable.isEmpty())
          throw ContentError(QStringLiteral("No question file of these topics could be read"));
        // A practice subject has no session of its own: each question's session brings its passages.
        read.passages = LoadSessionPassages().collect(courseId, std::nullopt, all, files);
        return read;
      },
      [this](Read read) {
        loaded_ = std::move(read.questions);
        unreadableSessions_ = std::move(read.unreadable);
        passages_ = std::move(read.passages);
        // Cleared before build(), because selectorsView() reads it to choose between waiting and
        // content.
        loading_ = false;
        build();
        emit loaded();
      },
      {"Topic questions could not be loaded", [this](const QString&) {
         loading_ = false;
         // Set before build(), so that the rebuilt page shows the failure view.
         failed_ = true;
         build();
         emit loaded();
       }});
}

// Looks only inside the current content_, so selectors of an older content still awaiting deletion
// are not returned. The list is empty until the topics have loaded.
QList<TopicQuestionRangeSelector*> PrepareTopicPracticePage::selectors() const {
  QList<TopicQuestionRangeSelector*> out;
  if (content_)
    for (auto* s : content_->findChildren<TopicQuestionRangeSelector*>()) out << s;
  return out;
}

// Failure is tested first, because loading_ is false then too and would otherwise lead to an empty
// selector box.
QWidget* PrepareTopicPracticePage::selectorsView() {
  auto* status = new StatusSwitch({.blockHeight = 200});  // on the wait until the topics are read
  if (failed_) status->showFailedView(new LoadFailureView(kFailureTitle, kFailureDetail));
  else if (!loading_) status->showContent(selectorsBox());
  return status;
}

QWidget* PrepareTopicPracticePage::selectorsBox() {
  auto* box = new QWidget;
  box->setObjectName("TopicSelectors");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  // Some files failed but at least one question was read, since a total failure throws in the
  // loader; the note stands above the selectors that remain usable.
  if (!unreadableSessions_.isEmpty()) {
    auto* note = new AlertMessage(AlertMessageType::info, kSomeLeftOut, true);
    note->setObjectName("LeftOutQuestions");
    column->addWidget(note);
  }
  const QColor line = PartnerParams::instance().primary100();
  bool first = true;
  // Follows the argument's topic order; loaded_ is a map sorted by topic id and serves only for
  // lookup.
  for (const auto& [id, topic] : arg_->topics) {
    auto q = loaded_.find(id);
    // Skips a topic without an entry. One that was read but has no questions does have an entry,
    // and gets a selector with a count of 0.
    if (q == loaded_.end()) continue;
    // The rule goes before each topic but the first, so three topics get two rules.
    if (!first) {
      auto* rule = new QFrame;
      rule->setFixedHeight(1);
      rule->setStyleSheet(QString("background: %1;").arg(line.name()));
      column->addWidget(rule);
    }
    first = false;
    // Indexing creates an empty range list the first time and finds the earlier choice on a
    // rebuild. A std::map never moves its elements on insertion, so pointers given to earlier
    // selectors stay valid.
    column->addWidget(new TopicQuestionRangeSelector(topic, int(q->second.size()), &ranges_[id]));
  }
  column->addStretch(1);
  return box;
}

// Rebuilds only when the width class changes between mobile and wide, not on each resize.
// builtMobile_ is unset until the first build, which keeps earlier resize events from building.
void PrepareTopicPracticePage::resizeEvent(QResizeEvent* event) {
  PlatformLayout::resizeEvent(event);
  if (builtMobile_ && *builtMobile_ != ResponsiveProp::current().isMobile()) build();
}

// Replaces the whole content, for a first layout, a finished read or a change of width class.
// Scroll positions and widgets are lost, but the choices are kept outside them.
void PrepareTopicPracticePage::build() {
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  const bool mobile = ResponsiveProp::current().isMobile();
  builtMobile_ = mobile;
  content_ = new QWidget;
  content_->setObjectName("PrepareTopicContent");
  form_ = new PrepareExamComponent(controller_, AppGlobalProvider::instance().user());
  auto start = [this](QSize size) {
    auto* b = new BrandElevatedButton(QStringLiteral("Start"), [this] { startExam(); }, {.size = size});
    b->setObjectName("StartButton");
    return b;
  };
  // One scroll area holds selectors and form together; the button sits outside it and so stays in
  // view while they scroll.
  if (mobile) {
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 8);
    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->addWidget(selectorsView());
    innerColumn->addWidget(form_);
    innerColumn->addStretch(1);
    column->addWidget(scrollOf(inner, "PrepareTopicScroll"), 1);
    column->addWidget(start(QSize(330, 45)), 0, Qt::AlignHCenter);
  } else {
    // Form and selectors scroll separately, each with half of the width by equal stretch factors.
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 8);
    auto* formBox = new QWidget;
    auto* formColumn = new QVBoxLayout(formBox);
    formColumn->addWidget(form_);
    formColumn->addStretch(1);
    row->addWidget(scrollOf(formBox, "PrepareTopicFormScroll"), 1);
    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(scrollOf(selectorsView(), "PrepareTopicSelectorScroll"), 1);
    rightColumn->addWidget(start(QSize(300, 40)), 0, Qt::AlignHCenter);
    row->addWidget(right, 1);
  }
  column_->addWidget(content_);
  content_->show();
}

// Turns the chosen ranges into an exam. Pressed before the read has ended, it finds loaded_ still
// empty, and an empty selection gives a message and leaves the page as it is.
void PrepareTopicPracticePage::startExam() {
  std::vector<Question> questions = gatherQuestions(arg_->topics, loaded_, ranges_);
  if (questions.empty()) {
    Helpers::showMessage(this, kNothingChosen);
    return;
  }
  ExamCoursePtr course = ExamCourse::required(int(questions.size()), arg_->course);
  // These are the passages of all the loaded questions, not just of the chosen ones.
  course->sessionPassages = passages_;
  const PrepareExamController& ctrl = *controller_;
  auto exam = std::make_shared<Exam>(
      ctrl.duration, std::vector<ExamCoursePtr>{course}, ctrl.usernameOrDefault(),
      ExamOptions{.contentType = QStringLiteral("main"), .examType = QStringLiteral("topic-practice")});
  // Has to come before the test of exam->shuffle, so that the test sees the student's option.
  exam->updateFromController(ctrl);
  if (exam->shuffle) {
    // Mixes the questions across topics, with a fresh seed at each start; without shuffling they
    // keep the order in which they were gathered.
    std::shuffle(questions.begin(), questions.end(), std::mt19937(std::random_device{}()));
  }
  // Moved in last, after the size was read and the order settled, because the local list must not
  // be used afterwards.
  course->questions = std::move(questions);
  if (Navigator* nav = Navigator::instance()) nav->pushReplacementNamed("/exam-page", exam);
}

}  // namespace wf
