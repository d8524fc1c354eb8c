// The exam page's pieces, built and painted off screen one a step before the first exam opens.
#include "fragments/exam/exam_course_page.h"

#include "components/brand_buttons.h"
#include "components/first_use_work.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "fragments/exam/exam_bar_parts.h"
#include "fragments/exam/flow_layout.h"
#include "fragments/exam/passage_pane.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "support/html/html_document_builder.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>
#include <tuple>
#include <vector>

namespace wf {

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
  question.answer_meta =
      QStringLiteral("<p>Because <math><mroot><mn>8</mn><mn>3</mn></mroot><mo>=</mo><mn>2</mn></math>.</p>");
  sitting->passage = QStringLiteral(
      "<p>The rains came late that year, and the farmers of the valley met under the old tree to decide what "
      "they would do.</p><p>They <i>agreed</i> to dig together.</p>");
  Course course;
  course.course_code = QStringLiteral("ABC");
  sitting->subject =
      ExamCourse::make(course, std::nullopt, std::nullopt, std::nullopt, 1, {.questions = std::vector{question}});
  // Review shows the most: the marks, the explanation and, when narrow, the time spent.
  sitting->exam = std::make_shared<Exam>(1, std::vector{sitting->subject}, QString(),
                                         ExamOptions{.mode = QStringLiteral("review")});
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
      renderPiece(
          [&](QWidget* host, QVBoxLayout* box) { box->addWidget(displayQuestionHtml(sitting->question, text, host)); });
    };
  };
  auto label = [](const QString& text, TextStyle style) -> std::function<void()> {
    return [text, style] {
      renderPiece([&](QWidget* host, QVBoxLayout* box) { box->addWidget(textLabel(text, style, host)); });
    };
  };
  auto tiles = [](std::vector<std::tuple<bool, bool, QuestionTile::Mark>> looks) -> std::function<void()> {
    return [looks] {
      renderPiece([&](QWidget* host, QVBoxLayout* box) {
        auto* row = new QWidget(host);
        auto* flow = new FlowLayout(row, 8);
        int number = 0;
        for (const auto& [current, answered, mark] : looks)
          flow->addWidget(new QuestionTile(++number, current, answered, mark, row));
        box->addWidget(row);
      });
    };
  };
  const Question& question = sitting->question;
  // Every letter, figure and common sign, so that their glyphs are drawn once.
  const QString glyphs =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,;:!?'\"()-");
  using Mark = QuestionTile::Mark;
  return {
      // The icon font first: registering a font drops every font loaded before it.
      {QStringLiteral("icon font"), [] { (void)Icons::materialFont(24); }},
      // The text views: their font alone, a first view, its glyphs, then bold and italic and the
      // scripts' size.
      {QStringLiteral("text font"),
       [] {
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
      {QStringLiteral("clock title"),
       [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           PartSheets sheets;
           const ExamClockTitle title = makeExamClockTitle(host, sheets);
           title.clock->setText(QStringLiteral("01:59:58"));
           for (const auto& [part, sheet] : sheets) part->setStyleSheet(sheet);
           box->addWidget(title.widget);
         });
       }},
      {QStringLiteral("subject tabs"),
       [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           for (const QString& sheet : {narrowSubjectTabsSheet(), wideSubjectTabsSheet()}) {
             QTabBar* tabs = makeSubjectTabs(*sitting->exam, host);
             tabs->setStyleSheet(sheet);
             box->addWidget(tabs);
           }
         });
       }},
      {QStringLiteral("menu icon"), [] { (void)Icons::glyphIcon(QStringLiteral("bookmark"), 20, Qt::black); }},
      {QStringLiteral("question heading"),
       label(QStringLiteral("Question 1 of 40"), {.px = 18, .weight = QFont::Bold})},
      {QStringLiteral("attempted count"), label(QStringLiteral("0/40 Attempted"), {.px = 16, .weight = QFont::Bold})},
      {QStringLiteral("time spent"),
       [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           if (QWidget* spent = timeSpentDisplay(*sitting->exam, *sitting->subject, sitting->question, host))
             box->addWidget(spent);
         });
       }},
      {QStringLiteral("options"),
       [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new DisplayAllOptions(
               sitting->question, *sitting->exam, *sitting->subject, [](const Question&, const QString&) {}, host));
         });
       }},
      {QStringLiteral("explanation"),
       [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           if (QWidget* explanation = showExplanation(sitting->question, *sitting->exam, *sitting->subject, host))
             box->addWidget(explanation);
         });
       }},
      {QStringLiteral("passage pane"),
       [sitting] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(
               new PassagePane(displayQuestionHtml(sitting->question, sitting->passage, nullptr), nullptr, 8, host));
         });
       }},
      // The icon font at the sizes the page draws it (the icons' names are read by the worker).
      {QStringLiteral("wide navigation button"),
       [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), true, {}, host));
         });
       },
       true},
      {QStringLiteral("narrow navigation button"),
       [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           box->addWidget(new QuestionNavButton(QStringLiteral("chevron_right"), false, {}, host));
         });
       }},
      // The number tiles in each of their looks.
      {QStringLiteral("current tiles"),
       tiles({{true, false, Mark::None}, {false, true, Mark::None}, {false, false, Mark::None}})},
      {QStringLiteral("marked tiles"), tiles({{false, true, Mark::Correct}, {false, true, Mark::Wrong}})},
      // The other buttons.
      {QStringLiteral("buttons"),
       [] {
         renderPiece([&](QWidget* host, QVBoxLayout* box) {
           auto* row = new QHBoxLayout;
           for (const bool wide : {true, false})
             for (const char* icon : {"chevron_left", "send"})
               row->addWidget(new QuestionNavButton(QString::fromLatin1(icon), wide, {}, host));
           box->addLayout(row);
           box->addWidget(new BrandElevatedButton(
               QStringLiteral("Submit"), [] {}, BrandElevatedButton::Options{.size = QSize(300, 45)}, host));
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

}  // namespace wf
