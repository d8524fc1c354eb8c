/*
 * Builds three pages that lead from all subjects to the topics of one, and on to the figures of a
 * single topic. The first two read their data in the background, keep it in a member and let the
 * list build its rows from that by index; a tapped row hands the next page its argument in a
 * shared pointer. The topic page reads nothing on opening: it lays out the counts passed to it,
 * narrow or wide. Clearing history and finding failed questions run in the background, and a
 * clearing that succeeds closes its page.
 */
#include "pages/performance/performance_pages.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "database/question_attempt_db.h"
#include "dialogs/message_dialog.h"
#include "pages/performance/performance_gauges.h"
#include "pages/select_exam_course/course_row_display.h"
#include "support/performance_analysis/performance_figures.h"
#include "support/performance_analysis/retake_exam.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/operations.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/responsive_layout.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

namespace {

const PartnerParams& colours() { return PartnerParams::instance(); }

// A missing title and an empty one both fall back to the course code.
QString courseName(const Course& c) {
  return c.course_title && !c.course_title->isEmpty() ? *c.course_title : c.course_code;
}

// Gives rich text, where plain spaces would collapse, hence the pairs of &nbsp;. An empty colour
// leaves its part in the label's own colour. Score here is the number of correct attempts, not a
// percentage: 40 questions, 10 attempts and 7 correct read as Total: 40, Attempted: 10, Score: 7.
QString countsLine(const UserPerformance& p, const QString& attemptedColour = {}, const QString& scoreColour = {}) {
  auto span = [](const QString& text, const QString& colour) {
    return colour.isEmpty() ? text.toHtmlEscaped()
                            : "<span style=\"color:" + colour + "\">" + text.toHtmlEscaped() + "</span>";
  };
  return "Total: " + QString::number(p.numOfQuestions) + "&nbsp;&nbsp;" +
         span("Attempted: " + QString::number(p.numOfAttempts), attemptedColour) + "&nbsp;&nbsp;" +
         span("Score: " + QString::number(p.numOfCorrectAttempts), scoreColour);
}

// Serves both lists: dark is the subject card with its gradient and coloured counts, the other the
// topic card with a translucent tint. What comes back is a holder around the card, whose margins
// make the gap between rows.
QWidget* performanceRow(const QString& icon, const QString& title, const UserPerformance& p, bool dark,
                        std::function<void()> onTap) {
  QBrush fill;
  if (dark) {
    QLinearGradient gradient(0, 0, 1, 1);
    // In this mode the points 0,0 and 1,1 are the corners of the card, so the gradient runs from
    // top left to bottom right at any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, pairs::kNarrowBar.fillColour());
    gradient.setColorAt(1, colours().primary900());
    fill = gradient;
  } else {
    QColor c = colours().primary100();
    // 150 of 255 is about 59 % opacity, so the background shows through the light card.
    c.setAlpha(150);
    fill = c;
  }
  auto* card = new TapCard({.fill = fill, .radius = 10}, std::move(onTap));
  card->setObjectName("PerformanceRow");
  const QColor text = dark ? Qt::white : fixed::ink();
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  row->addWidget(new IconView(icon, 30, dark ? Qt::white : fixed::grey800()));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(textLabel(title, {.px = dark ? 22 : 18, .weight = QFont::Bold, .colour = text, .wrap = true}));
  QLabel* counts = textLabel({}, {.px = 13, .colour = text, .wrap = true});
  // Set outright so that the spans and &nbsp; of countsLine are read as markup, whichever form of
  // the line is used.
  counts->setTextFormat(Qt::RichText);
  // accent 400 on the dark card reads too faintly in some editions: the nearest accent that reads.
  const QColor attempted = ReadableColour::onBackground(colours().accent400(), pairs::kNarrowBar.fillColour(),
                                                        ReadableColour::accentShades(colours()));
  counts->setText(dark ? countsLine(p, attempted.name(), colours().primary100().name()) : countsLine(p));
  counts->setObjectName("CountsLine");
  texts->addWidget(counts);
  row->addLayout(texts, 1);
  const int score = PerformanceFigures::of(p).score;
  // accent 300 on its accent 50 track is hardly seen in some editions: the nearest accent that
  // stands out from the track.
  const QColor arc = ReadableColour::onBackground(colours().accent300(), colours().accent50(),
                                                  ReadableColour::accentShades(colours()), ReadableColour::kLargeText);
  // The ring takes a fraction and its text a percentage: a score of 70 fills 0.7 of the ring and
  // reads 70%.
  auto* ring =
      dark ? new RingGauge(score / 100.0, 45, 5, arc, colours().accent50(), QString::number(score) + "%", 11)
           : new RingGauge(score / 100.0, 45, 5, fixed::grey800(), fixed::grey300(), QString::number(score) + "%", 11);
  ring->setObjectName("ScoreRing");
  // The ring's default text colour is nearly black and would hardly show on the dark card.
  if (dark) ring->setTextColour(Qt::white);
  row->addWidget(ring);
  auto* holder = new QWidget;
  auto* margin = new QVBoxLayout(holder);
  margin->setContentsMargins(6, 5, 6, 5);
  margin->addWidget(card);
  return holder;
}

QToolButton* deleteAction() {
  auto* button = new QToolButton;
  // TopicPerformancePage finds the button by this name to connect it, so a new name has to be
  // changed there too.
  button->setObjectName("ClearSubjectHistory");
  // An app bar's action: the bar it lands on tells the ring its fill.
  FocusRing::attach(button, {.radius = 6, .under = pairs::kNarrowBar.fillColour()});
  button->setAutoRaise(true);
  // The icon is text: it needs the Material font set here to appear as a picture.
  button->setFont(Icons::materialFont(24));
  button->setText(Icons::material("delete"));
  button->setStyleSheet(QString("color: %1;").arg(pairs::kDangerOnBar.textColour().name()));
  button->setToolTip("Clear History");
  button->setMinimumSize(40, 40);  // a finger's tap
  return button;
}

// Fills a body that has no layout yet; Qt does not install a second layout on a widget that
// already has one. The returned switch is what the page's read and show steps work on.
StatusSwitch* readStatus(QWidget* body, const QString& loadingText) {
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  auto* status = new StatusSwitch({.loadingText = loadingText});
  column->addWidget(status);
  return status;
}

QWidget* scrolling(QWidget* content) {
  QScrollArea* area = scrollArea(content, nullptr, {.sideways = true});
  Operations::scrollConfig(area);  // "scrollable by any pointer kind": a mouse drag too
  return area;
}

}  // namespace

// ---- every subject

CoursePerformancePage::CoursePerformancePage(QWidget* parent)
    : PlatformLayout({.body = new QWidget,
                      .title = "Subject Coverage",
                      .subtitle = "Check how far you have gone in different subjects"},
                     parent) {
  setObjectName("CoursePerformancePage");
  // The body handed to the base class is an empty widget and gets its content here. status_ must
  // be set before read, which uses it at once.
  status_ = readStatus(body(), "Analyzing subject performances");
  read();
}

// Serves as first read and as retry: the failed state is given this same method, so it goes back
// to the loading state before it starts.
void CoursePerformancePage::read() {
  status_->showLoading();
  BackgroundOp::follow(this, loadCoursePerformance(), [this](const CoursePerformanceData& data) { show(data); },
                       {"Your subject performances could not be read",
                        [this](const QString& message) { status_->showFailed(message, [this] { read(); }); }});
}

void CoursePerformancePage::show(const CoursePerformanceData& data) {
  // Headers and courses share one flat list. It is filled before the view is made, because the
  // view's builder reads items_ by index, and it must keep its size while that view is in use.
  items_ = buildCoursePerformanceItems(data.courses, data.analysis, PrefsHandler::getUser());
  loaded_ = true;
  status_->showContent(
      PlatformWidgets::platformListType([this](int i) { return itemWidget(i); }, int(items_.size()), 2));
}

// A header on mobile needs a title, and an item that is no header must hold a course and its
// counts, because they are dereferenced without a test.
QWidget* CoursePerformancePage::itemWidget(int index) const {
  const ListItemDto& item = items_[std::size_t(index)];
  if (item.isHeader()) {
    auto* holder = new QWidget;
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(8, 12, 8, 4);
    // On mobile each header shows its own title. Otherwise the header at index 0 reads Subjects,
    // and a later one has an empty label and serves as a gap between groups.
    if (ResponsiveProp::current().isMobile()) {
      box->addWidget(
          textLabel(*item.title, {.px = 18, .weight = QFont::Bold, .pair = &pairs::kPrimaryOnWhite, .wrap = true}));
    } else {
      box->addWidget(textLabel(index == 0 ? QStringLiteral("Subjects") : QString(),
                               {.px = 30, .colour = fixed::ink(), .wrap = true, .align = Qt::AlignCenter}));
    }
    return holder;
  }
  // The tap handler keeps this copy alive, so it does not depend on items_ once the row is built,
  // and passes the same pointer on as the next page's argument.
  auto course = std::make_shared<Course>(*item.course);
  return performanceRow(CourseRowDisplay::iconFor(course->course_code), course->course_code, *item.userPerformance,
                        true, [course] { Navigator::pushOnRoot("topic-performance-page", course); });
}

// ---- the topics of a subject

TopicPerformancePage::TopicPerformancePage(std::shared_ptr<Course> course, QWidget* parent)
    : PlatformLayout({.body = new QWidget,
                      .title = courseName(*course),
                      .subtitle = "Check your performance across all topics",
                      .actions = {deleteAction()}},
                     parent),
      course_(*course) {
  setObjectName("TopicPerformancePage");
  // The button is made among the base class's arguments, before this page's own part is
  // constructed, so the connection has to wait until here. The lookup works on the widget tree and
  // gives null if the button is not in it.
  if (auto* clear = findChild<QToolButton*>("ClearSubjectHistory"))
    connect(clear, &QToolButton::clicked, this, &TopicPerformancePage::deleteCoursePerformances);
  status_ = readStatus(body(), "Evaluating " + course_.course_code + " topic performances");
  read();
}

void TopicPerformancePage::read() {
  status_->showLoading();
  BackgroundOp::follow(this, loadTopicPerformance(course_.id),
                       [this](TopicPerformanceData data) { show(std::move(data)); },
                       {"Your topic performances could not be read",
                        [this](const QString& message) { status_->showFailed(message, [this] { read(); }); }});
}

void TopicPerformancePage::show(TopicPerformanceData data) {
  // Stored before the view is made, as topicRow looks up both the topic and its counts in data_ by
  // the row's index.
  data_ = std::move(data);
  loaded_ = true;
  status_->showContent(
      PlatformWidgets::platformListType([this](int i) { return topicRow(i); }, int(data_.topics.size())));
}

QWidget* TopicPerformancePage::topicRow(int index) const {
  const Topic& topic = data_.topics[std::size_t(index)];
  const UserPerformance* found = data_.analysis.find(topic.id);
  // A topic added after the analysis was cached has no counts yet: show its bank size only.
  const UserPerformance performance = found ? *found : UserPerformance(0, 0, topic.questions_count);
  // The course, topic and counts are copied together, so the detail page shows the same numbers as
  // the row that was tapped, even if data_ is replaced later.
  auto arg = std::make_shared<CourseTopicPerformance>(CourseTopicPerformance{course_, topic, performance});
  return performanceRow(CourseRowDisplay::iconFor(course_.course_code), topic.title, performance, false,
                        [arg] { Navigator::pushOnRoot("topic-performance-detail-page", arg); });
}

void TopicPerformancePage::deleteCoursePerformances() {
  // One copy serves the question, the deletion and the message, so all three speak of the same
  // course.
  const Course course = course_;
  ConfirmDialog::show(
      "Clear History?", "Do you want to delete all question attempts made on " + course.course_code,
      [this, course] {
        // Runs once the dialog calls its handler. The number handed back is not looked at, so a
        // subject without attempts ends with the same message and also closes the page.
        BackgroundOp::follow(this, QuestionAttemptDb().deleteByCourse(course.id),
                             [this, course](int) {
                               // The message comes before the close because it uses this page as
                               // its context.
                               Helpers::showMessage(this, course.course_code + " performance history cleared");
                               Navigator::closePageOf(this);
                             },
                             {"The performance history could not be cleared"});
      },
      this);
}

// ---- one topic

TopicPerformanceDetailPage::TopicPerformanceDetailPage(std::shared_ptr<CourseTopicPerformance> arg, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = courseName(arg->course), .subtitle = arg->topic.title}, parent),
      arg_(std::move(arg)) {
  // The base class is initialised before arg_, so the title and subtitle are read from arg before
  // it is moved into the member.
  setObjectName("TopicPerformanceDetailPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  // Takes two builders instead of two finished widgets. A builder makes new widgets on each call,
  // so nothing outside it should hold on to an earlier layout's parts; retake_ is set anew each
  // time.
  column->addWidget(new PlatformView([this] { return buildNarrow(); }, [this] { return buildWide(); }));
}

// A width of 0 leaves the box free to take its column's width, as the narrow layout asks; the wide
// one passes 390.
QWidget* TopicPerformanceDetailPage::overview(int width) const {
  const UserPerformance& p = arg_->userPerformance;
  const PerformanceFigures f = PerformanceFigures::of(p);
  auto* box = new QWidget;
  if (width > 0) box->setFixedWidth(width);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      textLabel("Overview", {.px = 24, .weight = QFont::Bold, .pair = &pairs::kPrimaryHeadingOnWhite, .wrap = true}));
  // The order here is the order on screen. The unanswered count comes from PerformanceFigures, the
  // other three straight from the stored counts.
  const std::pair<QString, int> lines[] = {{"Total Questions", p.numOfQuestions},
                                           {"Questions Attempted", p.numOfAttempts},
                                           {"Questions Not Attempted", f.notAttempted},
                                           {"Correct Answers", p.numOfCorrectAttempts}};
  for (const auto& [name, value] : lines) {
    auto* row = new QHBoxLayout;
    QLabel* n = textLabel(name, {.px = 15, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true});
    // Wrapping is switched off again so that the name stays on one line. The stretch gives it the
    // spare width, which moves the number to the right edge.
    n->setWordWrap(false);
    row->addWidget(n, 1);
    QLabel* v =
        textLabel(QString::number(value),
                  {.px = 15, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .align = Qt::AlignRight});
    v->setWordWrap(false);
    // Built from the caption, for example Overview Correct Answers, so that each value can be
    // looked up by itself.
    v->setObjectName("Overview " + name);
    row->addWidget(v);
    column->addLayout(row);
  }
  return box;
}

QWidget* TopicPerformanceDetailPage::retakeButtonWidget() {
  // Both layouts call this, and retake_ then points to the button made last. fetching_ is passed
  // in so that a button built in the middle of a fetch knows of it.
  retake_ = BrandElevatedButton::accent(
      "Retake", [this] { retake(); }, fetching_, QSize(300, 40));
  retake_->setObjectName("RetakeButton");
  return retake_;
}

QWidget* TopicPerformanceDetailPage::buildNarrow() {
  const PerformanceFigures f = PerformanceFigures::of(arg_->userPerformance);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(14);
  auto* passed = new QWidget;
  // A box without a layout, so the text can lie over the gauge. The gauge starts at 25 and is 140
  // high, so the box cuts off its lowest 25 px; the half circle ends at 25 + 70 = 95 and loses
  // nothing.
  passed->setFixedSize(150, 140);
  // A score of 70 is passed as 0.7 and fills 126 of the 180 degrees.
  auto* gauge = new HalfCircleGauge(f.score / 100.0, 140, colours().accent500(), colours().primary500(), passed);
  gauge->move(0, 25);
  QLabel* passedText =
      textLabel(QString::number(f.score) + "% \nPassed",
                {.px = 17, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .align = Qt::AlignCenter});
  // As the child added last, the label lies above the gauge. setParent moves a widget to 0,0, so
  // the geometry is set after it.
  passedText->setParent(passed);
  passedText->setObjectName("PassedText");
  passedText->setGeometry(0, 50, 150, 50);
  column->addWidget(passed, 0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(overview(0));
  // Full fraction and one colour for arc and track make a plain closed ring: here the failed share
  // is told by the text alone, while the arc in the wide layout follows the percentage.
  auto* failed = new RingGauge(1.0, 120, 20, colours().primary500(), colours().primary500(),
                               QString::number(f.failed) + "% \nFailed", 17);
  failed->setObjectName("FailedText");
  column->addWidget(failed, 0, Qt::AlignHCenter);
  column->addWidget(retakeButtonWidget(), 0, Qt::AlignHCenter);
  // Going back from here leaves the topic as the wide layout's button does.
  auto* back = new BrandOutlinedButton(
      "Back to Study", [this] { Navigator::closePageOf(this); }, QSize(300, 40));
  back->setObjectName("BackToStudy");
  column->addWidget(back, 0, Qt::AlignHCenter);
  auto* clear = new BrandElevatedButton("Clear All", [this] { clearTopic(); }, {.size = QSize(300, 40)});
  clear->setObjectName("ClearAll");
  column->addWidget(clear, 0, Qt::AlignHCenter);
  column->addWidget(textLabel("Your performance history on " + arg_->topic.title + " will be cleared",
                              {.px = 13, .colour = fixed::grey700(), .wrap = true, .align = Qt::AlignCenter}));
  // Takes the height left over, so the parts stay together at the top in a tall window.
  column->addStretch(1);
  return scrolling(content);
}

// Splits the same parts into two halves of equal width: the passed gauge, the counts and clearing
// on the left, which scrolls, and the failed gauge, retaking and going back on the right.
QWidget* TopicPerformanceDetailPage::buildWide() {
  const PerformanceFigures f = PerformanceFigures::of(arg_->userPerformance);
  auto* halves = new QWidget;
  auto* row = new QHBoxLayout(halves);
  row->setContentsMargins(24, 24, 24, 24);

  auto* left = new QWidget;
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setSpacing(16);
  auto* passed = new QWidget;
  // The gauge is 150 wide in a box of 200, so x = 25 centres it, and the text uses the same x and
  // width. At 130 high it passes the box's lower edge by 5 px, where it paints nothing.
  passed->setFixedSize(200, 150);
  auto* gauge = new HalfCircleGauge(f.score / 100.0, 130, colours().accent500(), colours().primary500(), passed);
  gauge->move(25, 25);
  QLabel* passedText =
      textLabel(QString::number(f.score) + "% \nPassed",
                {.px = 17, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .align = Qt::AlignCenter});
  passedText->setParent(passed);
  passedText->setObjectName("PassedText");
  passedText->setGeometry(25, 50, 150, 50);
  leftColumn->addWidget(passed, 0, Qt::AlignHCenter);
  leftColumn->addWidget(overview(390), 0, Qt::AlignHCenter);
  auto* clear = new BrandElevatedButton("Clear All", [this] { clearTopic(); }, {.size = QSize(300, 40)});
  clear->setObjectName("ClearAll");
  leftColumn->addWidget(clear, 0, Qt::AlignHCenter);
  QLabel* note = textLabel("Your performance history on " + arg_->topic.title + " will be cleared",
                           {.px = 13, .colour = fixed::grey700(), .wrap = true, .align = Qt::AlignCenter});
  note->setFixedWidth(300);
  // A wrapped label's height depends on its width. The minimum is worked out for the 300 px set
  // above, so that a long topic title does not get its last lines cut off by the column.
  note->setMinimumHeight(note->heightForWidth(300));
  leftColumn->addWidget(note, 0, Qt::AlignHCenter);
  leftColumn->addStretch(1);
  row->addWidget(scrolling(left), 1);

  auto* right = new QWidget;
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setSpacing(16);
  // This gauge takes the percentage itself and works out its filled share in filledFraction,
  // unlike the passed gauge, which is given a fraction.
  auto* failed = new FailedCircleGauge(arg_->userPerformance.failedAttemptPercent(), 250,
                                       QString::number(f.failed) + "% \nFailed");
  failed->setObjectName("FailedText");
  rightColumn->addWidget(failed, 0, Qt::AlignHCenter);
  rightColumn->addWidget(retakeButtonWidget(), 0, Qt::AlignHCenter);
  // Stands before the button, so Back to Study is pushed to the bottom of the right half.
  rightColumn->addStretch(1);
  auto* back = new BrandOutlinedButton(
      "Back to Study", [this] { Navigator::closePageOf(this); }, QSize(300, 40));
  back->setObjectName("BackToStudy");
  rightColumn->addWidget(back, 0, Qt::AlignHCenter);
  row->addWidget(right, 1);
  return halves;
}

void TopicPerformanceDetailPage::clearTopic() {
  // Copied before the dialog opens, so its handlers hold their own values and do not reach through
  // arg_.
  const int courseId = arg_->course.id, topicId = arg_->topic.id;
  const QString title = arg_->topic.title;
  ConfirmDialog::show(
      "Clear History?", "Do you want to delete all question attempts made on " + title,
      [this, courseId, topicId, title] {
        // Closes the page on success only; after a failure it stays open with its counts and the
        // button can be used again.
        BackgroundOp::follow(this, QuestionAttemptDb().deleteByCourseTopic(courseId, topicId),
                             [this, title](int) {
                               Helpers::showMessage(this, title + " performance history cleared");
                               Navigator::closePageOf(this);
                             },
                             {"The performance history could not be cleared"});
      },
      this);
}

void TopicPerformanceDetailPage::retake() {
  // A second tap while the read is running is dropped, so the retake page is not opened twice.
  if (fetching_) return;
  fetching_ = true;
  if (retake_) retake_->setLoading(true);
  // Both outcomes must call this: with fetching_ left true, Retake would ignore later taps. It
  // looks at retake_ when it runs, so after a change of layout it is the newer button that stops
  // loading.
  auto settle = [this] {
    fetching_ = false;
    if (retake_) retake_->setLoading(false);
  };
  BackgroundOp::follow(this, QuestionAttemptDb().fetchFailAttemptsByCourseTopic(arg_->course.id, arg_->topic.id),
                       [this, settle](const std::vector<QuestionAttempt>& failed) {
                         // Runs before anything else, so the button is ready again both when the
                         // page stays and when the user comes back to it.
                         settle();
                         // With nothing to retake the page stays where it is, and the exam page is
                         // not opened on an empty list.
                         if (failed.empty()) {
                           Helpers::showMessage(this, "There are no failed questions to retake");
                           return;
                         }
                         Navigator::pushOnRoot("/prepare-retake-exam-page",
                                               RetakeExamDto::make(arg_->course, failed, arg_->topic));
                       },
                       {"Your failed questions could not be read", [this, settle](const QString& message) {
                          settle();
                          Helpers::showMessage(this, message);
                        }});
}

}  // namespace wf
