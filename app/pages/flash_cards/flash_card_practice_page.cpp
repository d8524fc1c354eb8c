/*
 * Runs a flash-card practice: it reads the questions of one course session in the background,
 * picks the wanted number with a random source and shows them one at a time on a card that turns
 * from question to verdict. Choosing an option records the answer, rebuilds both sides and turns
 * the card; the next button turns it back and advances, until the score dialog closes the page or
 * starts another pass. practice_ is null during a load and card_ until the first question is
 * shown, so the methods check them, and pending_ shuts out presses while a move or the score
 * dialog is under way.
 */
#include "pages/flash_cards/flash_card_practice_page.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/rounded_box.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dialogs/message_dialog.h"
#include "fragments/exam/question_display.h"
#include "pages/flash_cards/flip_card.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/operations.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/streak/record_streak.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <random>

namespace wf {
namespace {

// Handed out by reference so the test setter can change it; flipToFront() reads it at each turn,
// so a new value counts from the next one.
int& frontWaitMs() {
  static int ms = 1000;
  return ms;
}

// Seeded once per run of the program, so a repeated practice continues the random sequence and
// does not start it over.
std::mt19937& randomSource() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

void FlashCardPracticePage::setFrontWaitMsForTests(int ms) { frontWaitMs() = ms; }

FlashCardPracticePage::FlashCardPracticePage(std::shared_ptr<FlashCardPracticeDto> dto, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = kTitle}, parent), dto_(std::move(dto)) {
  setObjectName("FlashCardPracticePage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_, 1);
  // The button is a child of the body but not in its layout, so it floats over the cards and
  // placeNextButton() has to position it by hand. It must exist before the event filter goes in,
  // because a resize of the body moves it.
  next_ = new QuestionNavButton(
      "chevron_right", !ResponsiveProp::current().isMobile(), [this] { gotoNextQuestion(); }, body());
  next_->setObjectName("NextCardButton");
  body()->installEventFilter(this);  // the button keeps to the body's bottom right
  initPractice();
}

void FlashCardPracticePage::setBody(QWidget* content) {
  status_->showContent(content);
  placeNextButton();
}

// Starts the first pass and every repeat. The old practice and the pointers to its widgets are
// cleared first: a null practice_ makes the next button do nothing while loading, and a null card_
// makes showCard() build a new card.
void FlashCardPracticePage::initPractice() {
  practice_.reset();
  card_ = nullptr;
  heading_ = nullptr;
  status_->showLoading();
  placeNextButton();
  const int wanted = dto_->numOfQuestions;
  BackgroundOp::follow(this, FileReader::forMain().listQuestions(dto_->courseSession.id),
                       [this, wanted](std::vector<Question> questions) {
                         practice_ = std::make_unique<FlashCardPractice>(
                             *dto_, FlashCardPractice::pick(std::move(questions), wanted, randomSource()));
                         // Counts each load that succeeds, one that yields no cards included; a
                         // failed read doesn't get here.
                         ++passes_;
                         if (practice_->isEmpty()) {
                           setBody(new LoadFailureView(kEmptyTitle, kEmptyDetail));
                         } else {
                           showCard();
                         }
                       },
                       {"Flash-card questions could not be loaded", [this](const QString&) {
                          failed_ = true;
                          // A damaged question file does not mend by reading it again.
                          status_->showFailedView(new LoadFailureView(kFailureTitle, kFailureDetail));
                          placeNextButton();
                        }});
}

// Shows the current question, or does nothing if there is none. The scroll area, heading and card
// are built for the first question of a pass; later questions only replace the heading text and
// the two sides. At index 2 of 10 the heading reads "Question 3 of 10".
void FlashCardPracticePage::showCard() {
  const Question* question = practice_ ? practice_->current() : nullptr;
  if (!question) return;
  const QString headingText =
      "Question " + QString::number(practice_->index() + 1) + " of " + QString::number(practice_->count());
  if (!card_) {
    QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false});
    scroll->setObjectName("FlashCardScroll");
    Operations::scrollConfig(scroll);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 12, 12, 12);
    heading_ = textLabel(
        headingText, {.px = 18, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .name = "CardHeading"});
    column->addWidget(heading_);
    card_ = new FlipCard;
    auto* shadow = new QGraphicsDropShadowEffect(card_);  // the card stands raised off the page
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 60));
    card_->setGraphicsEffect(shadow);
    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addStretch(1);
    setScrollContent(scroll, inner);
    setBody(scroll);
  }
  heading_->setText(headingText);
  card_->setSides(sideFrame(cardFront(*question)), sideFrame(cardBack(*question)));
  card_->resetToFront();  // a card turned while the next one was on its way still opens on its front
  sizeCard();
}

// Each side scrolls by itself, because the card has a fixed height and a long passage or
// explanation may not fit.
QWidget* FlashCardPracticePage::sideFrame(QWidget* content) {
  auto* frame = new RoundedBox(Qt::white, 12, fixed::flashCardEdge());
  frame->setObjectName("CardSide");
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(2, 2, 2, 2);        // inside the 1 px edge
  QScrollArea* scroll = scrollArea(content);  // the side's white shows through
  scroll->setObjectName("CardSideScroll");
  Operations::scrollConfig(scroll);
  box->addWidget(scroll);
  return frame;
}

QWidget* FlashCardPracticePage::cardFront(const Question& question) {
  auto* side = new QWidget;
  side->setObjectName("CardFront");
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  const CourseSession* session = &dto_->courseSession;
  // Instruction, passage and question stand in that order above the options; a text for which no
  // widget comes back is left out.
  for (const QString& html : {question.getInstruction(session), question.getPassage(session), question.question})
    if (QWidget* shown = displayQuestionHtml(question, html)) column->addWidget(shown);
  const Exam& exam = *practice_->exam();
  auto* options =
      new DisplayAllOptions(question, exam, *practice_->course(),
                            [this](const Question& q, const QString& letter) { onOptionSelected(q, letter); });
  column->addWidget(options);
  column->addSpacing(50);
  column->addStretch(1);
  return side;
}

// Reads the verdict from the recorded attempt, so it has to be built again after an answer;
// onOptionSelected() does that before it turns the card.
QWidget* FlashCardPracticePage::cardBack(const Question& question) {
  auto* side = new QWidget;
  side->setObjectName("CardBack");
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  const ExamCourse& course = *practice_->course();
  const bool right = course.questionAttemptHandler.isCorrect(question);
  const QuestionActivity* activity = course.questionAttemptHandler.getActivity(question);
  // Stays empty as long as no attempt is recorded for the question.
  const QString chosen = activity && activity->attempt ? *activity->attempt : QString();
  auto* strip = new RoundedBox(right ? fixed::green50() : fixed::red50(), 6);
  strip->setObjectName("AnswerStrip");
  strip->setProperty("correct", right);
  auto* line = new QHBoxLayout(strip);
  line->setContentsMargins(12, 10, 12, 10);
  const QColor colour = right ? fixed::green800() : fixed::red800();
  line->addWidget(
      textLabel(right ? QStringLiteral("Weldone, you got the correct answer")
                      : "Your selected answer " + chosen + " is Wrong",
                {.px = 20, .weight = QFont::Normal, .colour = colour, .wrap = true, .name = "AnswerVerdict"}),
      1);
  line->addWidget(new IconView(right ? "check" : "close", 28, colour));
  column->addWidget(strip);
  auto* answer =
      textLabel("Answer: " + question.answer,
                {.px = 20, .weight = QFont::Bold, .colour = fixed::ink(), .wrap = true, .name = "CorrectAnswer"});
  answer->setAlignment(Qt::AlignRight);
  column->addWidget(answer);
  if (QWidget* explanation = showExplanation(question, *practice_->exam(), course)) column->addWidget(explanation);
  column->addStretch(1);
  return side;
}

void FlashCardPracticePage::onOptionSelected(const Question& question, const QString& letter) {
  // While moving on, the card shown is no longer the one to answer.
  if (!practice_ || !card_ || pending_) return;
  // The answer has to be recorded before the sides are rebuilt, since both are drawn from the
  // stored attempt.
  practice_->answer(question, letter);
  // Both sides anew: the front's mark and the back's verdict follow the answer.
  card_->setSides(sideFrame(cardFront(question)), sideFrame(cardBack(question)));
  sizeCard();
  card_->toggle();
}

// An unanswered card still on its front moves on at once; a turned card goes back to its front
// first. pending_ is released after the next card is in place, but after the last card it stays
// set until the score dialog closes.
void FlashCardPracticePage::gotoNextQuestion() {
  // A press while the last one is still being carried out is ignored, so no card is skipped
  // and the last card is never passed.
  if (!practice_ || practice_->isEmpty() || pending_) return;
  pending_ = true;
  flipToFront([this] {
    if (practice_->advance()) {
      showCard();
      pending_ = false;
    } else {
      showCompletionMessage();
    }
  });
}

// Runs `then` with the front showing. From the back it starts the turn and waits, by default 1000
// ms, so that the next card's sides don't replace the old ones as soon as the turn begins and give
// its answer away. From the front, or with no card, `then` runs at once. It may be empty.
void FlashCardPracticePage::flipToFront(std::function<void()> then) {
  if (card_ && !card_->isFront()) {
    card_->toggle();
    // With the page as context, the timer's call is dropped if the page is destroyed during the
    // wait.
    QTimer::singleShot(frontWaitMs(), this, [then] {
      if (then) then();
    });
    return;
  }
  if (then) then();
}

void FlashCardPracticePage::showCompletionMessage() {
  const ExamResult& result = practice_->score();
  RecordStreak().run(StreakType::flash_card);  // not awaited; a failure only loses the day's mark
  const PartnerParams& colours = PartnerParams::instance();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setAlignment(Qt::AlignHCenter);
  auto* hail = textLabel(
      QStringLiteral("Congratulations"),
      {.px = 32, .weight = QFont::Bold, .colour = colours.primary800(), .wrap = true, .name = "Congratulations"});
  hail->setAlignment(Qt::AlignCenter);
  column->addWidget(hail);
  column->addSpacing(30);
  column->addWidget(new IconView("check_circle_outline", 72, pairs::kPrimaryIconOnWhite.textColour()), 0,
                    Qt::AlignHCenter);
  column->addSpacing(30);
  auto* done =
      textLabel(QStringLiteral("You have successfully completed your flash card practice"),
                {.px = 20, .weight = QFont::Normal, .colour = fixed::ink(), .wrap = true, .name = "CompletedText"});
  done->setAlignment(Qt::AlignCenter);
  column->addWidget(done);
  // The buttons may be pressed when the page is already gone; the guarded pointer is then null and
  // they do nothing.
  QPointer<FlashCardPracticePage> self = this;
  completion_ = MessageDialog::show(
      {.title = "Score: " + QString::number(result.score) + "/" + QString::number(result.num_of_questions),
       .content = content,
       .onOk =
           [self] {
             if (self) Navigator::closePageOf(self);
           },
       .onCancel =
           [self] {
             if (!self) return;
             // Nothing has to follow this turn, hence the empty function; the new pass starts
             // without waiting for it.
             self->flipToFront({});
             self->initPractice();
           },
       .cancelLabel = QStringLiteral("Practice again")},
      this);
  // Only now may the next button and the options act again, whichever way the dialog was closed
  // with a value.
  connect(completion_, &MessageDialog::closedWithValue, this, [this] { pending_ = false; });
}

// On mobile the card fills the body less 24 px, so a body of 360 gives 336. On desktop it is half
// the window. In between it is at most 0.7 of the window: with window and body both 800, the
// smaller of 776 and 560 is 560. The width never drops below 200, and the height is always 500.
void FlashCardPracticePage::sizeCard() {
  if (!card_) return;
  const int window = WindowMetrics::width();
  const ResponsiveProp prop = ResponsiveProp::current();
  int w = body()->width() - 24;
  if (prop.isDesktop()) w = window / 2;
  else if (!prop.isMobile()) w = qMin(w, int(window * 0.7));
  card_->setFixedSize(qMax(w, 200), 500);
}

// Keeps the button 16 px from the body's right and bottom edges: in a body of 400 by 700, a 48 by
// 48 button goes to (336, 636). The wide form is set first because the size hint is read after it,
// and raising the button keeps it above newly shown content.
void FlashCardPracticePage::placeNextButton() {
  next_->setWide(!ResponsiveProp::current().isMobile());
  const QSize hint = next_->sizeHint();
  next_->resize(hint);
  next_->move(body()->width() - hint.width() - 16, body()->height() - hint.height() - 16);
  next_->raise();
  next_->show();
}

bool FlashCardPracticePage::eventFilter(QObject* watched, QEvent* event) {
  // The body can change size without the page doing so, and neither the card nor the button
  // follows it by itself. The event is still passed on to the base class.
  if (watched == body() && event->type() == QEvent::Resize) {
    sizeCard();
    placeNextButton();
  }
  return PlatformLayout::eventFilter(watched, event);
}

void FlashCardPracticePage::resizeEvent(QResizeEvent* event) {
  // The base class handles the event first; card and button are then measured again, which also
  // picks up a change between the mobile and wider layouts.
  PlatformLayout::resizeEvent(event);
  sizeCard();
  placeNextButton();
}

}  // namespace wf
