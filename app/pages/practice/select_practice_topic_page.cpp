/*
 * Lets the student tick topics of one course and hands them to the preparation page. The
 * constructor shows a status area and queues loadData(), which reads the course's topics and, when
 * a class is given, a second list that narrows them. The outcome goes to showTopics() or to a
 * failure view, and both paths emit loaded(). Ticks are kept in selected_, apart from the row
 * widgets, and start() copies them into the shared argument that the next page receives.
 */
#include "pages/practice/select_practice_topic_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QTimer>

#include <algorithm>
#include <set>

namespace wf {
namespace {

// Lives as long as the program, so that topics() can return a reference even before anything has
// been read.
static const std::vector<Topic> kNoTopics;

}  // namespace

// The base class reads the course code from arg before arg is moved into arg_, so arg must not be
// null.
SelectPracticeTopicPage::SelectPracticeTopicPage(std::shared_ptr<SelectPracticeTopicArg> arg, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = kTitle, .subtitle = "Topics from " + arg->course.course_code},
                     parent),
      arg_(std::move(arg)) {
  setObjectName("SelectPracticeTopicPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_);
  QTimer::singleShot(0, this, &SelectPracticeTopicPage::loadData);
}

// Empty both before the read and when the course has no topics; only topics_ itself tells the two
// apart.
const std::vector<Topic>& SelectPracticeTopicPage::topics() const { return topics_ ? *topics_ : kNoTopics; }

// Keeps the order of topics, not that of links, and a repeated link adds nothing: topics 4, 7, 9
// with links to 9, 4, 4 give 4, 9. Links to topics outside the list are ignored.
std::vector<Topic> SelectPracticeTopicPage::topicsForClass(const std::vector<Topic>& topics,
                                                           const std::vector<TopicClassification>& links) {
  std::set<int> ids;
  for (const TopicClassification& link : links) ids.insert(link.topic_id);
  std::vector<Topic> out;
  std::copy_if(topics.begin(), topics.end(), std::back_inserter(out), [&](const Topic& t) { return ids.count(t.id); });
  return out;
}

// Reads in two steps, the second started from the callback of the first, because the class links
// are used to filter topics that must already be there. It may run again after a failed first
// step.
void SelectPracticeTopicPage::loadData() {
  // The main folder, whatever content type the argument names.
  const FileReaderJson reader = FileReader::forMain();
  const std::optional<Classification> classification = arg_->classification;
  BackgroundOp::follow(
      this, reader.getTopics(arg_->course.id),
      [this, reader, classification](std::vector<Topic> topics) {
        // Without a class the full topic list is shown and no second read takes place.
        if (!classification) {
          showTopics(std::move(topics));
          return;
        }
        BackgroundOp::follow(
            this, reader.listTopicClasses(classification->id),
            [this, topics](std::vector<TopicClassification> links) { showTopics(topicsForClass(topics, links)); },
            {"Class topics could not be loaded", [this](const QString&) { showFailure(); }});
      },
      {kFailureTitle, [this](const QString& message) {
         // Read again on "Try again": a file that could not be read may read now.
         failed_ = true;
         status_->showFailed(message, [this] {
           // Clears the old failure and shows the wait before reading again, so the page does not
           // report a failure while a new attempt is running.
           failed_ = false;
           status_->showLoading();
           loadData();
         });
         emit loaded();
       }});
}

// Ends the second step's failure path. It emits loaded() as success does, so listeners have to
// check the state to tell the two apart.
void SelectPracticeTopicPage::showFailure() {
  failed_ = true;
  status_->showFailedView(new LoadFailureView(kFailureTitle, kFailureDetail));
  emit loaded();
}

QString SelectPracticeTopicPage::noTopicsText(const Course& course,
                                              const std::optional<Classification>& classification) {
  if (classification) {
    // "SS 1" kept on one line.
    const QString title = QString(classification->title).replace(u' ', QChar::Nbsp);
    // Both values go in with one arg() call, so a percent sign followed by a digit inside the
    // course code is not taken for the second placeholder.
    return QStringLiteral("%1 has no topics for %2 yet. Go back and choose another subject.")
        .arg(course.course_code, title);
  }
  return QStringLiteral("%1 has no topics yet. Go back and choose another subject.").arg(course.course_code);
}

void SelectPracticeTopicPage::showTopics(std::vector<Topic> topics) {
  // Stored before the list is built, because item() takes its topics from here by index.
  topics_ = std::move(topics);
  if (topics_->empty()) {
    // Nothing to tick: no "Start" that would open a page with nothing to practise.
    status_->showEmpty(noTopicsText(arg_->course, arg_->classification));
    emit loaded();
    return;
  }
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 8);
  column->addWidget(PlatformWidgets::platformListType([this](int i) { return item(i); }, int(topics_->size()), 3), 1);
  auto* start = new BrandElevatedButton(QStringLiteral("Start"), [this] { this->start(); }, {.size = QSize(300, 40)});
  start->setObjectName("StartButton");
  column->addWidget(start, 0, Qt::AlignHCenter);
  status_->showContent(content);
  emit loaded();
}

// Builds one row; index must be within topics_, which must already be set. The tap callback keeps
// its own copy of the topic.
QWidget* SelectPracticeTopicPage::item(int index) {
  const Topic topic = (*topics_)[std::size_t(index)];
  const PartnerParams& colours = PartnerParams::instance();
  // The card's callback is made before the icon exists, so it captures this shared holder, which
  // is filled in further down. The QPointer inside turns null if the icon is deleted, and the
  // callback tests for that.
  auto mark = std::make_shared<QPointer<IconView>>();
  auto* card = new TapCard({.fill = colours.primary50(), .radius = 10, .outerMargin = 4}, [this, topic, mark] {
    toggle(topic);
    if (*mark) (*mark)->setGlyph(selected_.contains(topic.id) ? "check_box" : "check_box_outline_blank");
  });
  card->setObjectName("TopicRow");
  card->setProperty("topicId", topic.id);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(14, 12, 14, 12);
  line->setSpacing(12);
  // The first glyph comes from selected_, so a row built again shows its tick.
  auto* box = new IconView(selected_.contains(topic.id) ? "check_box" : "check_box_outline_blank", 24,
                           pairs::kPrimaryIconOnLight.textColour());
  box->setObjectName("TopicCheckBox");
  // Mouse events pass through to the card, so a tap on the box toggles the topic like a tap
  // anywhere else on the row.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  QLabel* title =
      textLabel(topic.title, {.colour = fixed::ink(), .wrap = true, .name = "TopicTitle", .passClicks = true});
  if (PlatformWidgets::platformWidgetParameters(true, false)) {
    line->addWidget(box);
    line->addWidget(title, 1);
  } else {
    line->addWidget(title, 1);
    line->addWidget(box);
  }
  *mark = box;
  return card;
}

// One call both tests and unticks: only when remove() finds nothing to take out is the topic
// added.
void SelectPracticeTopicPage::toggle(const Topic& topic) {
  // Ticked again after an untick, the topic goes last.
  if (!selected_.remove(topic.id)) selected_.put(topic.id, topic);
}

// Goes on only if something is ticked and at least one ticked topic lists a question; otherwise a
// message says which is missing.
void SelectPracticeTopicPage::start() {
  if (selected_.empty()) {
    Helpers::showMessage(this, kNoTicked);
    return;
  }
  // One topic with questions is enough: of two ticked topics, one without ids and one with 12, the
  // practice can go ahead. Absent ids count the same as an empty list.
  const bool anyQuestion = std::any_of(selected_.begin(), selected_.end(), [](const auto& entry) {
    const Topic& topic = entry.second;
    return topic.question_ids && !topic.question_ids->empty();
  });
  if (!anyQuestion) {
    Helpers::showMessage(this, kNoQuestions);
    return;
  }
  // A copy, which replaces the topics of any earlier start; ticks changed later reach the argument
  // only at the next start.
  arg_->topics = selected_;
  Navigator::pushOnRoot("/prepare-topic-practice-page", arg_);
}

}  // namespace wf
