/*
 * Shows the result of one subject: a score panel, a table of its topics and a bar chart of earlier
 * results. The page gives PlatformView two builders for the same fragment, one narrow and one
 * wide, and only the narrow form has the chart. The table and the chart each start a background
 * read in their constructor. The table is drawn at once and filled again when the topic titles
 * arrive, while the chart waits for its results and emits loaded() on success and on failure
 * alike. Drawing is left to a separately loaded module, and a message takes the chart's place when
 * that cannot be loaded.
 */
#include "pages/result_details/subject_result_detail_page.h"

#include "components/alert_message.h"
#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/rounded_box.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/wrapping_item_delegate.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "database/exam_course_result_db.h"
#include "fragments/exam/exam_props.h"
#include "layout/platform_layout.h"
#include "pages/result_details/history_chart_module.h"
#include "support/exam/exam_numbers.h"
#include "support/exam/my_duration.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/responsive_layout.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

namespace {

QString named(int seconds) { return MyDuration::secs(seconds).durationStringNamed(); }

QWidget* legend(bool wide, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  // With the stretch at the end, this centres the legend in the narrow form; the wide form keeps
  // it at the left.
  if (!wide) row->addStretch();
  // Sample percentages, one from each grade. The colours come from the same function as the grade
  // chip's, and gradeWord() gives these same words for 100, 70 and 40.
  const QList<QPair<double, QString>> entries{{100, "Excellent"}, {70, "Good"}, {40, "Poor"}};
  for (const auto& [value, word] : entries) {
    auto* square = new RoundedBox(ExamProps::performanceColour(value), 0, std::nullopt, w);
    square->setFixedSize(12, 12);
    row->addWidget(square);
    row->addWidget(textLabel(word, {}, w));
    row->addSpacing(8);
  }
  row->addStretch();
  return w;
}

QWidget* scoreLabel(const QColor& dot, const QString& label, const QString& value, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  auto* d = new RoundedBox(dot, 5, std::nullopt, w);
  d->setFixedSize(10, 10);
  row->addWidget(d);
  auto* l = new ElidedLabel(label, w);  // cut with "…" when the line is short
  applyTextStyle(l, {.pair = &pairs::kBand});
  l->setMinimumWidth(40);
  // The label's own text width is ignored, so it takes what the value leaves over and is cut
  // before the value is.
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(l, 1);
  // The value label carries the caption as its object name, which tells the three figures of the
  // panel apart.
  row->addWidget(textLabel(value, {.weight = QFont::Bold, .pair = &pairs::kBand, .name = label}, w));
  return w;
}

}  // namespace

// ---- topic table ----

QString TopicResultDisplay::percentText(const TopicResult& result) {
  // A topic without questions divides by 1, so 0 correct gives 0 and not an undefined result. With
  // 3 correct of 4 the percentage is 75. Unlike the chart's values, this one is not passed through
  // roundToDecimal().
  const double divisor = result.numOfQuestions == 0 ? 1.0 : double(result.numOfQuestions);
  return realText(double(result.correctQuestions.size()) / divisor * 100.0);
}

TopicResultDisplay::TopicResultDisplay(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse, bool wide, QWidget* parent)
    : QWidget(parent), examCourse_(std::move(examCourse)) {
  setObjectName(QStringLiteral("TopicResultDisplay"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      textLabel(QStringLiteral("Assessment by Topic"), {.px = wide ? 20 : 16, .weight = QFont::Bold}, this));
  if (wide) column->addWidget(textLabel(QStringLiteral("Here is your strength on different topics"), {}, this));
  table_ = new QTableWidget(this);
  table_->setColumnCount(4);
  table_->setHorizontalHeaderLabels({"Topic", "Time", "Score", "Percent (%)"});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFocusPolicy(Qt::NoFocus);  // figures to read, all shown at once: nothing for Tab to stop at
  table_->setWordWrap(true);
  table_->setTextElideMode(Qt::ElideNone);
  // A view does not take ownership of its delegate; the table as parent is what frees it.
  table_->setItemDelegate(new WrappingItemDelegate(table_));  // a word wider than its cell breaks inside
  table_->setStyleSheet(
      QStringLiteral("QTableWidget { gridline-color: black; border: 1px solid black; }"
                     "QHeaderView::section { border: 1px solid black; font-weight: bold; }"));
  // No vertical bar is needed because fitToWidth() makes the table as tall as its header and rows
  // together.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(table_);  // a narrow window's sideways bar, in the one look (under the table's own rule)
  // The viewport is watched, not the table, because its width is what the columns have to share.
  table_->viewport()->installEventFilter(this);
  column->addWidget(table_);
  column->addStretch();
  // Shows the figures without waiting for the topic file. Until setTopics() runs, topics_ is empty
  // and each title reads "null".
  fill();
  // Only the titles depend on this read. If it fails, setTopics() still runs with an empty list,
  // so the read counts as finished and the figures stay in the table.
  BackgroundOp::follow(
      this, FileReaderJson(exam->contentType).getTopics(examCourse_->course.id),
      [this](std::vector<Topic> topics) { setTopics(topics); },
      {QStringLiteral("The topics of this subject could not be read"), [this](const QString&) { setTopics({}); }});
}

void TopicResultDisplay::setTopics(const std::vector<Topic>& topics) {
  topics_ = topics;
  topicsRead_ = true;
  fill();
}

// Writes one row for each entry of the map, in the map's order. It can run again at any time:
// setItem() deletes the item it replaces, and the row count is set anew.
void TopicResultDisplay::fill() {
  const TopicResultMap& map = examCourse_->examCourseResult->topic_results;
  table_->setRowCount(int(map.size()));
  int row = 0;
  for (const auto& [topicId, result] : map) {
    // Stays "null" when no topic has this id. The search does not stop at a match, so with
    // repeated ids the last title is used.
    QString title = QStringLiteral("null");
    for (const Topic& t : topics_)
      if (t.id == topicId) title = t.title;
    // In the order of the header labels. With 3 correct of 5 questions the last two cells are
    // "3/5" and the text for 60.
    const QStringList cells{
        title, named(result.totalTimeSpent),
        QString::number(result.correctQuestions.size()) + QLatin1Char('/') + QString::number(result.numOfQuestions),
        percentText(result)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      table_->setItem(row, c, item);
    }
    ++row;
  }
  // Has to come after the loop, since it reads the text of every cell outside the first column and
  // expects an item in each.
  fitToWidth();
}

// Only reacts to the resize and does not consume it: the base class's answer is returned, so the
// viewport still handles the event.
bool TopicResultDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) fitToWidth();
  return QWidget::eventFilter(watched, event);
}

// Shares the viewport's width among the columns, then sets the row heights and the table's height
// from the result. A wide table gets equal columns. In a narrow one the three figure columns are
// sized by their contents and the topic column gets the rest.
void TopicResultDisplay::fitToWidth() {
  QHeaderView* header = table_->horizontalHeader();
  const int room = table_->viewport()->width();
  if (room >= kEqualColumnsFrom) {
    // Applies to all columns, so it also undoes the fixed modes set below when the table grows
    // from narrow to wide.
    header->setSectionResizeMode(QHeaderView::Stretch);
  } else {
    // The headings are bold through the style sheet, so they are measured in a bold copy of the
    // table's font.
    QFont bold = table_->font();
    bold.setBold(true);
    const QFontMetrics headerMetrics(bold), cellMetrics(table_->font());
    int numbers = 0;
    const int padding = 14;  // the cell's padding and grid line
    // Starts at 1 because the topic column is not measured; it receives the remaining width.
    for (int c = 1; c < table_->columnCount(); ++c) {
      const int heading = headerMetrics.horizontalAdvance(table_->horizontalHeaderItem(c)->text()) + padding;
      int widest = 0;  // a longer word (66.66666666666666) breaks inside its cell
      for (int r = 0; r < table_->rowCount(); ++r)
        for (const QString& word : table_->item(r, c)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
          widest = std::max(widest, cellMetrics.horizontalAdvance(word) + padding);
      // The contents may claim up to a quarter of the room, a heading may push that up, and a
      // third is the limit. With 300 of room, a heading of 70 and a widest word of 130, the word
      // is cut to 75 and the column is 75 wide. A heading of 120 would be held to 100.
      const int width = std::min(std::max(heading, std::min(widest, room / 4)), room / 3);
      header->setSectionResizeMode(c, QHeaderView::Fixed);
      table_->setColumnWidth(c, width);
      numbers += width;
    }
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->setColumnWidth(0, std::max(0, room - numbers));
  }
  // Follows the column widths, because they decide where the text wraps and so how tall each row
  // is.
  table_->resizeRowsToContents();
  // The 2 covers the table's border, one pixel above and one below. A header of 30 with rows of 24
  // and 40 gives 96.
  int h = table_->horizontalHeader()->height() + 2;
  for (int r = 0; r < table_->rowCount(); ++r) h += table_->rowHeight(r);
  table_->setFixedHeight(h);
}

// ---- history chart ----

CourseResultHistoryChart::CourseResultHistoryChart(Course course, QWidget* parent)
    : QWidget(parent), course_(std::move(course)) {
  setObjectName(QStringLiteral("CourseResultHistoryChart"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch({.blockHeight = 80}, this);
  column->addWidget(status_);
  // status_ is created before this because both outcomes are shown through it.
  BackgroundOp::follow(this, ExamCourseResultDb().fetchByCourseId(course_.id),
                       [this](const std::vector<ExamCourseResult>& results) { setResults(results); },
                       {QStringLiteral("Your previous results could not be read"),
                        [this](const QString& message) { showReadFailure(message); }});
}

// Counts as the end of loading too: loading_ is cleared and loaded() is emitted, so a listener
// need not tell failure from success to stop waiting.
void CourseResultHistoryChart::showReadFailure(const QString& message) {
  loading_ = false;
  auto* failure = new AlertMessage(AlertMessageType::danger, message, true);
  failure->setObjectName(QStringLiteral("ReadFailure"));
  status_->showFailedView(failure);
  emit loaded();
}

// Index is the bar's position, which is also the position in results_ and values_, as setResults()
// fills both in step. Outside that range the text is empty, and QToolTip hides its tip for an
// empty text.
QString CourseResultHistoryChart::tooltipFor(int index) const {
  if (index < 0 || index >= int(results_.size())) return {};
  return results_[size_t(index)].title + QStringLiteral(" \n") + realText(values_[index]);
}

// Takes over a list of results and draws it from scratch. The data members are replaced first,
// then the old widgets go, and the new heading and chart are built. An empty list leaves the
// content blank, but it is still shown and loaded() is still emitted.
void CourseResultHistoryChart::setResults(const std::vector<ExamCourseResult>& results) {
  loading_ = false;
  results_ = results;
  values_.clear();
  labels_.clear();
  for (const auto& r : results_) {
    // A result without questions divides by 1, so a score of 0 gives 0 and not NaN. A score of 3
    // out of 4 gives 75.
    const double divisor = r.num_of_questions == 0 ? 1.0 : double(r.num_of_questions);
    values_ << roundToDecimal(double(r.score) / divisor * 100.0);
    // Keeps the date part: "2026-03-04 10:15" becomes "2026-03-04". A result without a creation
    // time gets an empty label, so labels_ stays as long as values_.
    labels_ << r.created_at.value_or(QString()).left(10);
  }
  // One content for every history drawn: what the last one drew goes at once.
  if (!content_) {
    content_ = new QWidget;
    // Installs itself on content_, so it needs no variable and is fetched again through layout().
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
  }
  // Direct children only, because each one deletes its own children. A recursive search would also
  // list those, and they would be deleted twice.
  qDeleteAll(content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  view_ = nullptr;  // went with it
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  if (!results_.empty()) {
    column->addWidget(textLabel(QStringLiteral("Previous ") + course_.course_code + QStringLiteral(" Results"),
                                {.weight = QFont::Bold}, content_));
    HistoryChartSpec spec;
    spec.values = values_;
    spec.dates = labels_;
    // The width at this moment. The module uses it to choose between whole and shortened dates and
    // to size the bars.
    spec.width = this->width();
    spec.barColour = PartnerParams::instance().primary500();
    // Passed as a function because the module may shorten the dates before it needs the texts.
    // 2025-03-04 and 2026-03-04 differ, yet both shorten to "04/03" and have to be told apart
    // after that.
    spec.categories = &CourseResultHistoryChart::categories;
    // The hover handler is held by the chart and reaches this widget only through the guarded
    // pointer, which is null once the widget is gone.
    QPointer<CourseResultHistoryChart> self(this);
    spec.hovered = [self](int index) {
      if (self) QToolTip::showText(QCursor::pos(), self->tooltipFor(index));
    };
    QString error;
    // On failure the heading above stays, the reason goes to the log and the user sees the general
    // message.
    if (MakeHistoryChart make = HistoryChartModule::maker(&error)) {
      view_ = make(spec, content_);
    } else {
      log(QStringLiteral("The chart module could not be loaded: ") + error);
      auto* failure = new AlertMessage(AlertMessageType::danger, kChartUnavailable, true, content_);
      failure->setObjectName(QStringLiteral("ChartUnavailable"));
      column->addWidget(failure);
    }
    if (view_) column->addWidget(view_);
  }
  status_->showContent(content_);
  emit loaded();
}

QStringList CourseResultHistoryChart::categories(const QStringList& labels) {
  // The category axis merges equal texts into one bar: results of the same day (or without a
  // day) get their date followed by as many zero-width spaces as earlier ones of that date.
  QStringList out;
  QHash<QString, int> seen;
  for (const QString& label : labels) {
    // A label not met before starts at 0, so this is the number of equal labels that came earlier.
    const int earlier = seen[label]++;
    // Two labels "04/03" become "04/03" and "04/03" plus one zero-width space, which look the same
    // but compare as different. Empty labels start with one space already, so no category is an
    // empty text.
    out << label + QString(label.isEmpty() ? earlier + 1 : earlier, QChar(0x200B));
  }
  return out;
}

// ---- score panel and page ----

QString SubjectResultDetailPage::gradeWord(double percent) {
  // The limits belong to the higher grade: 40.9 is "Poor" and 41 is "Good", 70.9 is "Good" and 71
  // is "Excellent".
  if (percent < 41) return QStringLiteral("Poor");
  if (percent < 71) return QStringLiteral("Good");
  return QStringLiteral("Excellent");
}

// Builds the panel and stores its grade label in chip_. It reads wide_, so that must be set before
// the call, as the constructor's initialiser list does. The panel has no parent until the caller
// adds it to a layout.
QWidget* SubjectResultDetailFragment::scorePanel(const ExamCourse& course) {
  const PartnerParams& params = PartnerParams::instance();
  const ExamCourseResult& r = *course.examCourseResult;
  // One figure for the chip's word, the chip's colour and the circle, so the three agree.
  const double percent = r.scorePercent();
  auto* panel = new RoundedBox(pairs::kBand.fillColour(), 12);
  panel->setObjectName(QStringLiteral("SubjectScoreDisplay"));
  panel->setMaximumWidth(500);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(16, 16, 16, 16);
  auto* head = new QHBoxLayout;
  head->addWidget(textLabel(course.course.course_code, {.weight = QFont::Bold, .pair = &pairs::kBand}, panel));
  auto* caption = new ElidedLabel(QStringLiteral("Performance Assessment"), panel);  // "…" when short
  applyTextStyle(caption, {.pair = &pairs::kBand});
  // Lets the caption shrink below its text width, so the course code and the chip keep theirs.
  caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  head->addWidget(caption, 1);
  chip_ = textLabel(SubjectResultDetailPage::gradeWord(percent),
                    {.colour = Qt::white,
                     .name = QStringLiteral("GradeChip"),
                     .box = QStringLiteral("background: %1; border-radius: 8px; padding: 2px 8px;")
                                .arg(ExamProps::performanceColour(percent).name())},
                    panel);
  head->addWidget(chip_);
  column->addLayout(head);
  auto* body = new QHBoxLayout;
  auto* circle =
      textLabel(realText(percent) + QLatin1Char('%'),
                {.weight = QFont::Bold,
                 .pair = &pairs::kBand,
                 .align = Qt::AlignCenter,
                 .name = QStringLiteral("ScoreCircle"),
                 .box = QStringLiteral("border: 6px solid %1; border-radius: 45px;").arg(params.primary300().name())},
                panel);
  // A side of 90 with the border radius of 45 makes the label a circle.
  circle->setFixedSize(90, 90);
  body->addWidget(circle);
  auto* values = new QVBoxLayout;
  values->addWidget(
      scoreLabel(Qt::white, QStringLiteral("Total Questions"), QString::number(r.num_of_questions), panel));
  values->addWidget(
      scoreLabel(fixed::orange500(), QStringLiteral("Questions Attempted"), QString::number(r.attempted), panel));
  values->addWidget(scoreLabel(fixed::purple200(), QStringLiteral("Correct Answers"), QString::number(r.score), panel));
  body->addLayout(values, 1);
  column->addLayout(body);
  // The narrow form shows the time in a line of its own above the panel.
  if (wide_) {
    column->addWidget(textLabel(QStringLiteral("Time Taken for answered questions"), {.pair = &pairs::kBand}, panel));
    column->addWidget(textLabel(named(r.time_spent),
                                {.colour = Qt::black,
                                 .name = QStringLiteral("PanelTime"),
                                 .box = QStringLiteral("background: white; border-radius: 6px; padding: 6px;")},
                                panel));
  }
  return panel;
}

SubjectResultDetailFragment::SubjectResultDetailFragment(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse,
                                                         bool wide, QWidget* parent)
    : QWidget(parent), wide_(wide) {
  setObjectName(QStringLiteral("SubjectResultDetailFragment"));
  // The result must be set, as it is read here without a check. When it has no topics the table is
  // left out in both forms, and its topic read is not started.
  const bool hasTopics = !examCourse->examCourseResult->topic_results.empty();
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The narrow form puts everything in one scrolled column: legend, time, panel, topics and
  // history.
  if (!wide) {
    QScrollArea* scroll = scrollArea(nullptr, this, {.transparent = false, .sideways = true});
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->addWidget(legend(false, inner));
    timeLine_ = textLabel(QStringLiteral("Total Time Spent: ") + named(examCourse->examCourseResult->time_spent),
                          {.name = QStringLiteral("TimeSpent")}, inner);
    column->addWidget(timeLine_);
    column->addWidget(scorePanel(*examCourse));
    if (hasTopics) column->addWidget(topics_ = new TopicResultDisplay(exam, examCourse, false, inner));
    column->addWidget(history_ = new CourseResultHistoryChart(examCourse->course, inner));
    column->addStretch();
    setScrollContent(scroll, inner);
    outer->addWidget(scroll);
    return;
  }
  // In the wide form the left half stays in place while the topics on the right scroll by
  // themselves.
  auto* left = new QWidget(this);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->addWidget(legend(true, left));
  leftColumn->addWidget(scorePanel(*examCourse));
  leftColumn->addStretch();
  outer->addWidget(left, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::VLine);
  outer->addWidget(line);
  QScrollArea* scroll = scrollArea(nullptr, this, {.transparent = false, .sideways = true});
  auto* right = new QWidget;
  right->setAttribute(Qt::WA_StyledBackground);
  right->setStyleSheet(QStringLiteral("background: white;"));
  auto* rightColumn = new QVBoxLayout(right);
  if (hasTopics) rightColumn->addWidget(topics_ = new TopicResultDisplay(exam, examCourse, true, right));
  rightColumn->addStretch();
  setScrollContent(scroll, right);
  outer->addWidget(scroll, 1);
}

SubjectResultDetailPage::SubjectResultDetailPage(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("SubjectResultDetailPage"));
  // Both builders hold the exam and the course by value, so they still work when PlatformView
  // calls them after this constructor has returned.
  auto* body = new PlatformView([exam, examCourse] { return new SubjectResultDetailFragment(exam, examCourse, false); },
                                [exam, examCourse] { return new SubjectResultDetailFragment(exam, examCourse, true); });
  PlatformLayout::Options options;
  options.title = examCourse->course.course_code + QStringLiteral(" Assessment");
  options.subtitle = QStringLiteral("Performance Details");
  options.body = body;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PlatformLayout(options, this));
}

}  // namespace wf
