/*
 * Rebuilds a subject from its stored result on a worker thread and shows its questions as cards in
 * review form. The page's constructor starts the read, which ends either in show(), where a
 * one-subject Exam is made and handed to the card list, or in a failure text whose retry runs the
 * same read again. The StatusSwitch holds the state in between, and message() is answered from it.
 * The loaded signal goes out after success and failure alike, so a listener has to look at
 * message() or fragment() to tell which it was.
 */
#include "pages/exam/exam_course_preview_page.h"

#include "components/fixed_colours.h"
#include "components/rounded_box.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "database/sql/db_failure.h"
#include "fragments/exam/question_display.h"
#include "layout/platform_layout.h"
#include "support/file_reader/content_files.h"
#include "support/file_reader/load_session_passages.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <map>

namespace wf {

namespace {

const QString kFailure = QStringLiteral("The questions of this subject could not be loaded.");

}  // namespace

// The activities decide which questions appear and in what order; the files only supply their
// text. result.question_activities is dereferenced without a check, so it must be set.
ExamCoursePtr loadExamCourse(const QString& contentType, const ExamCourseResult& result) {
  const ContentFiles files(contentType);
  Course course = files.getCourse(result.course_id);
  // The session gives the heading its text and the questions their passages; the questions
  // themselves come from their own files, so a session the library lacks leaves only those out.
  LoadSessionPassages library;
  std::optional<CourseSession> session;
  // Copied out of the library, because the optional is moved into the subject further down.
  if (result.course_session_id)
    if (const CourseSession* held = library.session(result.course_id, *result.course_session_id, files))
      session = *held;
  // Holds the question list of each session already read, so a session is read once however many
  // activities name it: 40 activities over 2 sessions cost 2 calls of listQuestions. An empty list
  // is kept too and is not asked for again.
  std::map<int, std::vector<Question>> bySession;
  std::vector<Question> questions;
  for (const auto& [questionId, activity] : *result.question_activities) {
    auto it = bySession.find(activity.course_session_id);
    if (it == bySession.end())
      it = bySession.emplace(activity.course_session_id, files.listQuestions(activity.course_session_id)).first;
    bool found = false;
    for (const Question& q : it->second) {
      if (q.id != questionId) continue;
      questions.push_back(q);
      found = true;
      break;
    }
    // A question missing from its session's list is logged and passed over, so the subject can
    // hold fewer questions than result.num_of_questions: of 40 stored with 2 missing, 38 remain.
    if (!found) log(QStringLiteral("Error finding question: %1").arg(questionId));
  }
  // A subject of topic practice or a retake has no session of its own: its questions' sessions
  // bring their passages.
  SessionPassagesPtr passages = library.collect(result.course_id, session, questions, files);
  // Must come after collect() above, which still reads the session and the questions that are
  // moved away here. The activities are handed on as the pointer the result holds.
  ExamCoursePtr subject =
      ExamCourse::make(std::move(course), std::move(session), std::nullopt, std::nullopt, result.num_of_questions,
                       {.questions = std::move(questions), .questionActivities = result.question_activities});
  subject->sessionPassages = std::move(passages);
  return subject;
}

ExamCoursePreviewFragment::ExamCoursePreviewFragment(std::shared_ptr<Exam> exam, ExamCoursePtr course, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(textLabel(course->course.course_code + QLatin1Char(' ') +
                                  (course->course_session ? course->course_session->session : QString()),
                              {.px = 20, .weight = QFont::Bold, .name = QStringLiteral("PreviewHeading")}, this));
  // The total is taken from the questions really found, not from the stored number, so the cards
  // count without gaps: with 38 found, the last one reads "Question 38 of 38".
  const auto& questions = *course->questions;
  const int count = int(questions.size());
  for (int i = 0; i < count; ++i) {
    const Question& question = questions[size_t(i)];
    auto* card = new RoundedBox(Qt::white, 4, std::nullopt, this);
    card->setObjectName(QStringLiteral("QuestionCard"));
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(textLabel(QStringLiteral("Question %1 of %2").arg(i + 1).arg(count),
                             {.name = QStringLiteral("CardNumber")}, card));
    top->addSpacing(10);
    if (QWidget* mark = attemptMarker(question, *exam, *course, card)) top->addWidget(mark);
    top->addStretch(1);
    box->addLayout(top);
    const CourseSession* session = course->passageSession(question);
    // Instruction, passage and question text go through the same display call in reading order;
    // one that yields no widget adds nothing to the card, so no empty gap is left.
    for (const QString& text : {question.getInstruction(session), question.getPassage(session), question.question})
      if (QWidget* view = displayQuestionHtml(question, text, card)) box->addWidget(view);
    box->addWidget(new DisplayAllOptions(question, *exam, *course, {}, card));
    // A thin grey rule: a frame line under the card's style sheet came out as a heavy black one.
    auto* rule = new QWidget(card);
    rule->setObjectName(QStringLiteral("CardRule"));
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(fixed::grey300().name()));
    box->addWidget(rule);
    if (QWidget* explanation = showExplanation(question, *exam, *course, card)) box->addWidget(explanation);
    column->addWidget(card);
    column->addSpacing(5);
    ++cards_;
  }
  column->addStretch(1);
}

// The read starts at the end, once status_ exists, because load() shows its waiting state there
// first.
ExamCoursePreviewPage::ExamCoursePreviewPage(std::shared_ptr<ExamResult> result,
                                             std::shared_ptr<ExamCourseResult> courseResult, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), courseResult_(std::move(courseResult)) {
  setObjectName(QStringLiteral("ExamCoursePreviewPage"));
  const QColor tint = PartnerParams::instance().primary50();
  status_ = new StatusSwitch({.background = tint});
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(
      new PlatformLayout({.body = status_, .title = QStringLiteral("Review Exam"), .backgroundColour = tint}, this));
  load();
}

void ExamCoursePreviewPage::load() {
  status_->showLoading();
  const QString contentType = result_->content_type;
  // The worker gets its own copies of the content type and the subject result, so it does not
  // reach into the page's members from another thread. The two callbacks do use the page, which is
  // passed as the owner of the operation.
  BackgroundOp::run(
      this, [contentType, r = *courseResult_] { return loadExamCourse(contentType, r); },
      [this](ExamCoursePtr course) { show(std::move(course)); },
      {QStringLiteral("Error loading subject preview"), [this](const QString&, const QString& reason) {
         // "Try again" calls load(), which puts the waiting state back before it reads.
         status_->showFailed(kFailure + db::DbFailure::kDetails + reason, [this] { load(); });
         emit loaded();
       }});
}

// Once the questions are shown there is nothing to tell, and the default case gives an empty
// string.
QString ExamCoursePreviewPage::message() const {
  switch (status_->shown()) {
    case StatusSwitch::Shown::Loading: return QStringLiteral("Loading...");
    case StatusSwitch::Shown::Failed: return status_->failureText();
    default: return QString();
  }
}

void ExamCoursePreviewPage::show(ExamCoursePtr course) {
  // The cards need an Exam to judge marks, options and explanations, so one is made from the saved
  // result with this subject alone in it.
  auto exam = std::make_shared<Exam>(Exam::fromExamResult(*result_, {course}));
  // Set before loaded() goes out, so a listener can use fragment() at once; until a read succeeds
  // it is null.
  fragment_ = new ExamCoursePreviewFragment(exam, course);
  status_->showContent(scrollArea(fragment_, nullptr, {.sideways = true}));
  emit loaded();
}

}  // namespace wf
