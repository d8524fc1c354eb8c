/*
 * Builds the summary of a scored exam once, in the constructor, from an exam it shares with its
 * ring chart and its default actions. The labels keep the values read at that moment, while the
 * ring reads the exam again at each paint. A subject's position in the exam ties its arc to its
 * legend dot, since both take their colour from that index. Both kinds of button emit leaving()
 * first and then run their action, so a directly connected listener can react before anything
 * opens.
 */
#include "fragments/exam/exam_result_overview.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/rounded_box.h"
#include "components/tap_target.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/exam/exam_props.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace wf {

namespace {

// Cuts towards zero instead of rounding, so 66.9 shows as 66.
QString wholePart(double x) { return QString::number(static_cast<long long>(std::trunc(x))); }

}  // namespace

ResultRingChart::ResultRingChart(std::shared_ptr<Exam> exam, QWidget* parent)
    : QWidget(parent), exam_(std::move(exam)) {
  setObjectName(QStringLiteral("ResultRingChart"));
  setFixedSize(110, 110);
}

// Shows 0 when the exam has no result, so the chart can be drawn without one; the exam pointer
// itself must not be null.
QString ResultRingChart::centreTop() const {
  return wholePart(exam_->examResult ? exam_->examResult->score_percent : 0);
}

// Three subjects give 300, the scale on which the number above it is read.
QString ResultRingChart::centreBottom() const { return QString::number(exam_->exam_courses.size() * 100); }

void ResultRingChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = QRectF(rect()).center();
  // A pen paints half its width on each side of its path, so the path runs at 35 + 7.5 = 42.5. The
  // band then covers radius 35 to 50 and leaves 5 pixels free at the edge of the 110 square.
  const double hole = 35, thick = 15, mid = hole + thick / 2;
  const QRectF ring(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
  // Negative scores count as 0 both here and in the loop below; the two must treat them alike or
  // the arcs would not add up to a full circle.
  int total = 0;
  for (const auto& course : exam_->exam_courses)
    if (course->examCourseResult) total += std::max(0, course->examCourseResult->score);
  // With nothing scored there are no shares to show, and the grey ring also keeps the division by
  // total below from meeting a zero.
  if (total == 0) {
    p.setPen(QPen(fixed::grey300(), thick, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
  } else {
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock, hence the
    // start at 90 and the negative spans. Scores of 30 and 10 give spans of 270 and 90: the first
    // arc starts at 90, the second at -180, and together they close the ring.
    double start = 90.0;  // from the top, clockwise
    for (int i = 0; i < int(exam_->exam_courses.size()); ++i) {
      const auto& result = exam_->exam_courses[size_t(i)]->examCourseResult;
      const int value = result ? std::max(0, result->score) : 0;
      // Skips the arc but not the index, so the subjects after it keep the colours their legend
      // dots have.
      if (value == 0) continue;
      const double span = 360.0 * value / total;
      p.setPen(QPen(ExamProps::subjectColour(i), thick, Qt::SolidLine, Qt::FlatCap));
      p.drawArc(ring, int(start * 16), int(-span * 16));
      start -= span;
    }
  }
  QFont f = font();
  f.setBold(true);
  f.setPixelSize(15);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRectF(c.x() - 30, c.y() - 22, 60, 20), Qt::AlignCenter, centreTop());
  p.setPen(QPen(fixed::grey700(), 1.5));
  p.drawLine(QPointF(c.x() - 15, c.y()), QPointF(c.x() + 15, c.y()));
  p.setPen(Qt::black);
  p.drawText(QRectF(c.x() - 30, c.y() + 2, 60, 20), Qt::AlignCenter, centreBottom());
}

// A score_percent of 210 over three subjects gives 70, which grades as Good. An exam without
// subjects is divided by 1, and a missing result counts as 0.
double ExamResultOverview::averagePercent(const Exam& exam) {
  const double percent = exam.examResult ? exam.examResult->score_percent : 0.0;
  const size_t n = exam.exam_courses.size();
  return percent / double(n == 0 ? 1 : n);
}

ExamResultOverview::ExamResultOverview(std::shared_ptr<Exam> exam, Actions actions, QWidget* parent)
    : QScrollArea(parent), exam_(std::move(exam)), actions_(std::move(actions)) {
  // Checked before any child is built, because the chart, the average and the legend below all
  // read through this pointer.
  if (!exam_ || !exam_->examResult) throw std::logic_error("Results must be calculated before display");
  setObjectName(QStringLiteral("ExamResultOverview"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(this);
  const PartnerParams& params = PartnerParams::instance();
  if (!actions_.onDetails) {
    // The action holds its own reference to the exam, so it does not need to reach it through this
    // widget.
    std::shared_ptr<Exam> held = exam_;
    actions_.onDetails = [held](const ExamCoursePtr& course) {
      Navigator::pushOnRoot(QStringLiteral("/subject-result-details-page"),
                            RouteMap{{QStringLiteral("exam"), held}, {QStringLiteral("exam_course"), course}});
    };
  }
  if (!actions_.onPrintSummary) {
    std::shared_ptr<Exam> held = exam_;
    actions_.onPrintSummary = [held] {
      // Over what is in front once the result dialog has stepped aside.
      QWidget* over = DialogFrame::current();
      // Looked up when the button is pressed, not when the page is built; it can still be null if
      // no window of the application is active.
      if (!over) over = QApplication::activeWindow();
      PrintPreviewDialogue::generalPop(held, over);
    };
  }

  // Has no parent until setWidget() at the end hands it to the scroll area. The widgets below are
  // created as its children and are deleted with it.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(12);

  // Header: bar, "Overall Assessment", grade badge.
  auto* header = new QHBoxLayout;
  auto* bar = new QWidget(content);
  bar->setFixedSize(4, 22);
  bar->setStyleSheet(QStringLiteral("background: %1;").arg(params.primary700().name()));
  header->addWidget(bar);
  header->addWidget(textLabel(QStringLiteral("Overall Assessment"),
                              {.px = 16, .weight = QFont::Bold, .pair = &pairs::kPrimaryOnWhite}, content));
  header->addStretch(1);
  // The badge's word and its background both come from this one average, not from the total shown
  // in the ring.
  const double average = averagePercent(*exam_);
  badge_ = textLabel(ExamProps::gradeText(average),
                     {.px = 13,
                      .weight = QFont::Bold,
                      .colour = Qt::white,
                      .name = QStringLiteral("GradeBadge"),
                      .box = QStringLiteral("background: %1; border-radius: 4px; padding: 3px 10px;")
                                 .arg(ExamProps::performanceColour(average).name())},
                     content);
  header->addWidget(badge_);
  column->addLayout(header);

  // Ring and legend side by side.
  auto* middle = new QHBoxLayout;
  chart_ = new ResultRingChart(exam_, content);
  middle->addWidget(chart_, 0, Qt::AlignVCenter);
  middle->addSpacing(16);
  auto* legend = new QVBoxLayout;
  legend->setSpacing(6);
  for (int i = 0; i < int(exam_->exam_courses.size()); ++i) {
    const ExamCourse& course = *exam_->exam_courses[size_t(i)];
    auto* row = new QHBoxLayout;
    // The same index as the arc in the ring; from the fifth subject on, dots and arcs are all
    // black.
    auto* dot = new RoundedBox(ExamProps::subjectColour(i), 6, std::nullopt, content);
    dot->setFixedSize(12, 12);
    row->addWidget(dot);
    auto* code = textLabel(course.course.course_code, {}, content);
    row->addWidget(code, 1);
    // The subject's own percentage, not its share of the ring. A subject without a result still
    // gets a row, showing 0, though it has no arc.
    const double percent = course.examCourseResult ? course.examCourseResult->scorePercent() : 0.0;
    auto* value = textLabel(wholePart(percent), {.weight = QFont::Bold}, content);
    row->addWidget(value);
    legend_.append(qMakePair(code, value));
    legend->addLayout(row);
  }
  legend->addStretch(1);
  middle->addLayout(legend, 1);
  column->addLayout(middle);

  // Every subject with its "Details".
  column->addWidget(textLabel(QStringLiteral("All Subjects"),
                              {.px = 15, .weight = QFont::Bold, .pair = &pairs::kPrimaryOnWhite}, content));
  for (const ExamCoursePtr& course : exam_->exam_courses) {
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(course->course.course_code, {}, content), 1);
    auto* details = new QPushButton(QStringLiteral("Details"), content);
    details->setObjectName(QStringLiteral("Details"));
    details->setCursor(Qt::PointingHandCursor);
    FocusRing::attach(details, {.radius = 4, .under = params.primary100()});
    details->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                       " border-radius: 4px; padding: 4px 12px; }")
            .arg(pairs::kPrimaryOnPale.textColour().name(), params.primary100().name(), params.primary200().name()));
    // The course is captured by value as a shared pointer, since the loop variable is gone by the
    // time of a click.
    connect(details, &QPushButton::clicked, this, [this, course] {
      emit leaving();
      actions_.onDetails(course);
    });
    row->addWidget(new TapTarget(details, content));  // a finger's tap beside the small button lands too
    column->addLayout(row);
  }

  auto* print = new BrandElevatedButton(
      QStringLiteral("Print Summary"),
      [this] {
        // Must come before the action: the default one asks for the current dialog as it runs, so
        // a listener that closes or hides this one has to have done so by then.
        emit leaving();
        actions_.onPrintSummary();
      },
      BrandElevatedButton::Options{.size = QSize(200, 45)}, content);
  print->setObjectName(QStringLiteral("PrintSummary"));
  column->addSpacing(6);
  column->addWidget(print, 0, Qt::AlignHCenter);
  column->addStretch(1);
  setWidget(content);
  makeSeeThrough(this);  // the dialog's white shows
}

// QScrollArea limits its own hint to a modest size, which would make a holder scroll early; this
// passes on the content's full hint plus the frame on both sides.
QSize ExamResultOverview::sizeHint() const {
  const int frame = 2 * frameWidth();
  return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

// Reads the labels themselves, so it returns what is on display, in the order of the exam's
// subjects.
QStringList ExamResultOverview::legendTexts() const {
  QStringList out;
  for (const auto& [code, value] : legend_) out << code->text() + QStringLiteral("  ") + value->text();
  return out;
}

}  // namespace wf
