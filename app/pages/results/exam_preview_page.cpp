/*
 * Turns a stored result into an Exam and shows it with one card for each subject. loadData() reads
 * the subject rows by the result's reference, loadSubjects() walks them and adds course and
 * session, and the last step builds exam_, then the cards, then opens the dialog. The rows are
 * filled in place in the shared examResult_, so that object changes for its other holders too. A
 * read that fails leaves exam_ null and offers a retry, which runs loadData() from the start.
 */
#include "pages/results/exam_preview_page.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/rounded_box.h"
#include "components/status_switch.h"
#include "components/tap_target.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "database/exam_course_result_db.h"
#include "dialogs/exam/show_result_dialog.h"
#include "layout/platform_layout.h"
#include "support/exam/exam_numbers.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wf {

namespace {

// Reads each subject's course and session one after another, then hands the subjects over;
// the first read that fails ends it.
void loadSubjects(QWidget* context, std::shared_ptr<FileReaderJson> reader, std::shared_ptr<ExamResult> result,
                  size_t index, std::shared_ptr<std::vector<ExamCoursePtr>> done, std::function<void()> finished,
                  BackgroundFailure failure) {
  // The recursion ends once index has passed the last row, so a result without subjects finishes
  // at once with an empty done list.
  if (index >= result->examCourseResults.size()) {
    finished();
    return;
  }
  ExamCourseResult& subject = result->examCourseResults[index];
  BackgroundOp::follow(
      context, reader->getCourse(subject.course_id),
      [=](Course course) {
        // The row is looked up again through the shared result, which the lambda keeps alive
        // together with done and finished.
        ExamCourseResult& s = result->examCourseResults[index];
        s.course = course;
        // Shared by both ways below: called at once with no session when the row names none, or
        // with the session once it has been read.
        auto build = [=](std::optional<CourseSession> session) {
          ExamCourseResult& r = result->examCourseResults[index];
          // Course and session must be in the row before it is stored in the ExamCourse further
          // down, because heading() reads both from that stored result.
          r.courseSession = session;
          auto examCourse = ExamCourse::required(r.num_of_questions, course, session);
          examCourse->questionActivities = r.question_activities;
          examCourse->questions = std::vector<Question>{};
          examCourse->examCourseResult = r;
          done->push_back(examCourse);
          // The next subject starts after this one has been appended, so done keeps the order of
          // the rows. With three rows the calls run with index 0, 1 and 2, and the call with 3
          // reaches finished().
          loadSubjects(context, reader, result, index + 1, done, finished, failure);
        };
        if (!s.course_session_id) {
          build(std::nullopt);
          return;
        }
        BackgroundOp::follow(
            context, reader->getCourseSession(s.course_id, *s.course_session_id),
            [build](CourseSession session) { build(session); }, failure);
      },
      failure);
}

}  // namespace

// The code part is empty when the row has no course, and the session part is added only when there
// is one.
QString ExamPreviewPage::heading(const ExamCourseResult& result) {
  QString text = (result.course ? result.course->course_code : QString()) + QLatin1Char(' ');
  if (result.courseSession) text += QStringLiteral(" - ") + result.courseSession->session;
  return text;
}

ExamPreviewPage::ExamPreviewPage(std::shared_ptr<ExamResult> result, QWidget* parent)
    : QWidget(parent), examResult_(std::move(result)) {
  setObjectName(QStringLiteral("ExamPreviewPage"));
  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  bodyLayout->addWidget(status_);
  PlatformLayout::Options options;
  options.title = QStringLiteral("Exam Preview");
  options.body = body;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PlatformLayout(options, this));
  // Comes last, since loadData() uses status_ straight away.
  loadData();
}

// Runs from the constructor and again from the retry of the failed view, so it first clears the
// old failure text and brings the wait back. loading_ turns false only where the exam is built.
void ExamPreviewPage::loadData() {
  loading_ = true;
  failure_.clear();
  status_->showLoading();
  auto reader = std::make_shared<FileReaderJson>(examResult_->content_type);
  std::shared_ptr<ExamResult> result = examResult_;
  // A failed read (a subject or session the library lacks, the database) takes the place of
  // the wait; the exam stays unbuilt and no dialog opens.
  const BackgroundFailure failure{QStringLiteral("This exam could not be loaded"), [this](const QString& message) {
                                    failure_ = message;
                                    status_->showFailed(message, [this] { loadData(); });
                                  }};
  BackgroundOp::follow(
      this, ExamCourseResultDb().fetchByExamReference(result->reference),
      [this, reader, result, failure](std::vector<ExamCourseResult> rows) {
        result->examCourseResults = std::move(rows);
        int questions = 0;
        for (const auto& r : result->examCourseResults) questions += r.num_of_questions;
        // The total is summed from the rows, so subjects of 40, 50 and 60 questions give 150. It
        // has to be set before fromExamResult() is handed the result.
        result->num_of_questions = questions;
        // A new list for each run: a retry after a failure at the second subject does not append
        // to the one already gathered.
        auto done = std::make_shared<std::vector<ExamCoursePtr>>();
        loadSubjects(
            this, reader, result, 0, done,
            [this, done, result] {
              exam_ = std::make_shared<Exam>(Exam::fromExamResult(*result, *done));
              // exam_ is set above because subjectCards() and showResult() read it, and loading_
              // drops before loaded() so that a listener finds isLoading() false. The dialog opens
              // last, over finished cards.
              loading_ = false;
              status_->showContent(subjectCards());
              emit loaded();
              showResult();
            },
            failure);
      },
      failure);
}

QStringList ExamPreviewPage::cardHeadings() const {
  QStringList out;
  // Empty until the exam is built. The dereference below relies on loadSubjects() having set
  // examCourseResult on every course.
  if (!exam_) return out;
  for (const auto& c : exam_->exam_courses) out << heading(*c->examCourseResult);
  return out;
}

void ExamPreviewPage::showResult() {
  if (exam_) ShowResultDialog::show(exam_, this);
}

QWidget* ExamPreviewPage::subjectCards() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 8);
  // Local copies for the card builder to capture, so it holds the exam and the result itself and
  // does not reach through the page.
  std::shared_ptr<Exam> exam = exam_;
  std::shared_ptr<ExamResult> result = examResult_;
  column->addWidget(PlatformWidgets::platformListType(
      [exam, result](int i) -> QWidget* {
        const ExamCoursePtr course = exam->exam_courses[size_t(i)];
        const ExamCourseResult& r = *course->examCourseResult;
        auto* card = new RoundedBox(Qt::white, 8, fixed::grey300());
        card->setObjectName(QStringLiteral("PreviewCard"));
        auto* lines = new QVBoxLayout(card);
        lines->addWidget(
            textLabel(heading(r), {.px = 18, .weight = QFont::Bold, .name = QStringLiteral("CardHeading")}, card));
        // Each count in a row of its own: the name bold on the left, the number on the right.
        const QColor black(Qt::black);
        const QColor green = ReadableColour::readable(QColor(Qt::darkGreen), Qt::white);
        const QColor red = ReadableColour::readable(QColor(Qt::red), Qt::white);
        // Failed is whatever the score leaves of the questions. With 40 questions, 30 attempted
        // and a score of 25 it shows 15, which takes in the 10 that were not attempted.
        const std::tuple<QString, int, QColor> counts[] = {
            {QStringLiteral("Num of Questions"), r.num_of_questions, black},
            {QStringLiteral("Attempted"), r.attempted, black},
            {QStringLiteral("Score"), r.score, green},
            {QStringLiteral("Failed"), r.num_of_questions - r.score, red},
        };
        for (const auto& [name, count, colour] : counts) {
          auto* row = new QHBoxLayout;
          row->addWidget(textLabel(name, {.weight = QFont::Bold, .colour = colour}, card), 1);
          row->addWidget(textLabel(QString::number(count), {.colour = colour}, card));
          lines->addLayout(row);
        }
        auto* last = new QHBoxLayout;
        last->addWidget(
            textLabel(realText(r.scorePercent()) + QLatin1Char('%'), {.name = QStringLiteral("CardPercent")}, card), 1);
        auto* details = new QPushButton(QStringLiteral("View Details"), card);
        details->setObjectName(QStringLiteral("ViewDetails"));
        FocusRing::attach(details, {.radius = 3});
        // r is captured by value, so the handler owns the subject's data, and each click wraps it
        // in a new shared copy for the details page. The whole result is passed as the shared
        // object. With card as the context, the connection ends with the card.
        QObject::connect(details, &QPushButton::clicked, card, [result, r] {
          Navigator::pushOnRoot(
              QStringLiteral("/exam-course-preview-page"),
              RouteMap{{QStringLiteral("exam_result"), result},
                       {QStringLiteral("exam_course_result"), std::make_shared<ExamCourseResult>(r)}});
        });
        last->addWidget(new TapTarget(details, card));  // a finger's tap beside the small button lands too
        lines->addLayout(last);
        return card;
      },
      int(exam->exam_courses.size()), 3));
  // The icon font's glyph: no installed text font carries the bar-chart emoji.
  auto* again = new QPushButton(Icons::material(QStringLiteral("bar_chart")), content);
  again->setObjectName(QStringLiteral("ShowResultAgain"));
  // Fixed at 48 by 48 because the radius of 24, half the side, then makes a circle; the focus ring
  // and the style sheet use the same radius, so change them together.
  again->setFixedSize(48, 48);
  FocusRing::attach(again, {.radius = 24, .under = pairs::kButton.fillColour()});
  again->setFont(Icons::materialFont(24));
  again->setStyleSheet(QStringLiteral("QPushButton { border-radius: 24px; background: %1; color: white; }")
                           .arg(pairs::kButton.fillColour().name()));
  connect(again, &QPushButton::clicked, this, &ExamPreviewPage::showResult);
  column->addWidget(again, 0, Qt::AlignHCenter);
  return content;
}

}  // namespace wf
