/*
 * Turns one question, with its exam and course, into widgets, leaving exam_display to decide what
 * applies: shading, the chosen letter, marks, explanation and time. The free builders return
 * nullptr when there is nothing to show, so callers must test before placing the result.
 * DisplayAllOptions makes one DisplayOption per option, and each row fixes its state in its
 * constructor, so a changed answer needs new rows. A tap runs from the row's mouse release to the
 * action given at construction. QuestionNavButton stands apart and only forwards its click.
 */
#include "fragments/exam/question_display.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "support/exam_sitting/question_display_rules.h"
#include "support/html/html_display.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

namespace {
const PartnerParams& params() { return PartnerParams::instance(); }
}  // namespace

QWidget* displayQuestionHtml(const Question& question, const QString& html, QWidget* parent) {
  if (html.isEmpty()) return nullptr;
  // The image lookup holds its own copy of the question, so it does not depend on the caller's
  // object staying alive.
  return new html::HtmlDisplay(
      html,
      [question](const QString& src, const QString& alt) {
        return exam_display::questionImagePath(question, src, alt);
      },
      parent);
}

QColor DisplayOption::fillOf(exam_display::OptionShade shade) {
  return shade == exam_display::OptionShade::Correct ? fixed::green50() : fixed::red50();
}

DisplayOption::DisplayOption(const QString& letter, const QString& text, const Question& question, const Exam& exam,
                             const ExamCourse& course, OptionAction action, QWidget* parent)
    : QWidget(parent), letter_(letter), question_(question), action_(std::move(action)) {
  setObjectName(QStringLiteral("Option") + letter);
  // The parameter was moved into action_ above, so only the member can be tested from here on. In
  // review a row with an action keeps its radio mark but takes no taps; without an action it has
  // neither.
  tappable_ = action_ && !exam.isReview();
  hasRadio_ = bool(action_);
  chosen_ = exam_display::isChosen(course, question, letter);
  // With no shade background_ stays transparent, which paintEvent reads from its alpha as nothing
  // to fill.
  if (auto shade = exam_display::optionHighlight(exam, course, question, letter)) background_ = fillOf(*shade);
  if (tappable_) setCursor(Qt::PointingHandCursor);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(8);
  letterLabel_ =
      textLabel(letter + QLatin1Char(')'), {.weight = QFont::Bold, .align = Qt::AlignLeft | Qt::AlignTop}, this);
  // One width for every letter, so the marks stand in one column with a gap before the text.
  letterLabel_->setFixedWidth(QFontMetrics(letterLabel_->font()).horizontalAdvance(QStringLiteral("W)")));
  if (QWidget* html = displayQuestionHtml(question, text, this)) {
    // The cast holds because displayQuestionHtml returns either an HtmlDisplay or nullptr; another
    // widget type there would break it.
    html_ = static_cast<html::HtmlDisplay*>(html);
    // Clicks on the text must fall through to the row, whose mouseReleaseEvent handles the tap.
    html->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The letter sits on the first line's baseline (set in alignLetter), not centred on the row.
    row->addWidget(letterLabel_, 0, Qt::AlignTop);
    if (hasRadio_) row->addSpacing(kMarkGap + kMarkSize);  // the radio mark is painted here
    row->addWidget(html, 1);
  } else {
    // An option with empty text has no baseline to follow, so letter and mark are centred on the
    // row's height and the stretch keeps them at the left.
    row->addWidget(letterLabel_, 0, Qt::AlignVCenter);
    if (hasRadio_) row->addSpacing(kMarkGap + kMarkSize);
    row->addStretch(1);
  }
}

// Counts the label's top margin, which alignLetter changes: at y 6 with margin 3 and ascent 12 the
// baseline is 21.
int DisplayOption::letterBaseline() const {
  return letterLabel_->y() + letterLabel_->contentsMargins().top() + QFontMetrics(letterLabel_->font()).ascent();
}

// Gives -1 when there is no HTML view or it reports no first baseline; alignLetter then leaves the
// letter where it is.
int DisplayOption::textBaseline() const {
  if (!html_) return -1;
  const int b = html_->firstBaseline();
  return b < 0 ? -1 : html_->y() + b;
}

void DisplayOption::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can wrap or place the text differently, so the letter is aligned again after each
  // resize.
  alignLetter();
}

void DisplayOption::alignLetter() {
  if (!html_) return;
  const int want = textBaseline();
  if (want < 0) return;
  // The present margin is taken out first, so repeated calls settle on one value. With the label
  // at y 6, ascent 12 and the text's baseline at 21, the bare baseline is 18 and the drop 3; the
  // next call finds 21 - 3 = 18 and again 3. The letter can only be pushed down, never above its
  // natural place.
  const int drop = std::max(0, want - (letterBaseline() - letterLabel_->contentsMargins().top()));
  // Setting margins asks for a new layout, so it is done only when the value changes.
  if (drop != letterLabel_->contentsMargins().top()) letterLabel_->setContentsMargins(0, drop, 0, 0);
}

void DisplayOption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (background_.alpha() > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(rect(), 4, 4);
  }
  if (!hasRadio_) return;
  const QColor colour = params().primary500();
  // On the letter's line, so letter, mark and the option's first line read as one row.
  const qreal middle = html_ ? letterBaseline() - QFontMetricsF(letterLabel_->font()).capHeight() / 2 : height() / 2.0;
  // In its own room after the letter; the row's spacing after that room keeps it off the text.
  const qreal left = letterLabel_->geometry().right() + 1 + kMarkGap;
  // QRect::right() is the last pixel inside, hence the + 1 above. A label at x 8, 20 wide, has
  // right() 27, so the mark runs from 34 to 52 and the text starts 8 further on, at 60.
  const QRectF mark(left, middle - kMarkSize / 2.0, kMarkSize, kMarkSize);
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(mark);
  if (chosen_) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Leaves a dot 10 across inside the ring of 18.
    p.drawEllipse(mark.adjusted(4, 4, -4, -4));
  }
}

void DisplayOption::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && tappable_ && rect().contains(event->position().toPoint())) {
    // The action receives references to this row's own members, valid only while the row lives.
    action_(question_, letter_);
    return;  // the row may be gone now
  }
  QWidget::mouseReleaseEvent(event);
}

DisplayAllOptions::DisplayAllOptions(const Question& question, const Exam& exam, const ExamCourse& course,
                                     OptionAction action, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // Each row gets its own copy of the action. The rows are owned as child widgets; options_ only
  // points to them, in display order.
  for (const auto& [letter, text] : exam_display::optionsOf(question)) {
    auto* option = new DisplayOption(letter, text, question, exam, course, action, this);
    options_.append(option);
    column->addWidget(option);
  }
}

QWidget* showExplanation(const Question& question, const Exam& exam, const ExamCourse& course, QWidget* parent) {
  if (!exam_display::showsExplanation(exam, course, question)) return nullptr;
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("Explanation"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 10, 0, 0);
  column->addWidget(textLabel(QStringLiteral("Explanation"), {.weight = QFont::Bold}, box));
  // answer_meta is dereferenced untested, so showsExplanation must be true only for questions that
  // have one. An empty text leaves the heading alone in the box.
  if (QWidget* text = displayQuestionHtml(question, *question.answer_meta, box)) column->addWidget(text);
  return box;
}

QWidget* attemptMarker(const Question& question, const Exam& exam, const ExamCourse& course, QWidget* parent) {
  switch (exam_display::attemptMark(exam, course, question)) {
    case exam_display::AttemptMark::Correct: {
      auto* icon = new IconView(QStringLiteral("check"), 24, pairs::kCorrectOnPage.textColour(), parent);
      icon->setObjectName(QStringLiteral("CorrectMark"));
      return icon;
    }
    case exam_display::AttemptMark::Wrong: {
      auto* icon = new IconView(QStringLiteral("close"), 24, fixed::red500(), parent);
      icon->setObjectName(QStringLiteral("WrongMark"));
      return icon;
    }
    case exam_display::AttemptMark::None: break;
  }
  return nullptr;
}

QWidget* timeSpentDisplay(const Exam& exam, const ExamCourse& course, const Question& question, QWidget* parent) {
  const auto text = exam_display::timeSpentText(exam, course, question);
  if (!text) return nullptr;
  return textLabel(*text, {.pair = &pairs::kPrimaryOnWhite, .name = QStringLiteral("TimeSpent")}, parent);
}

QuestionNavButton::QuestionNavButton(const QString& icon, bool wide, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), wide_(wide) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);  // the page keeps the keyboard
  // sizeHint reads wide_, so the size must be set after wide_, here and in setWide.
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

QSize QuestionNavButton::sizeHint() const { return wide_ ? QSize(70, 45) : QSize(54, 54); }

void QuestionNavButton::setWide(bool wide) {
  if (wide == wide_) return;
  wide_ = wide;
  setFixedSize(sizeHint());
  update();
}

void QuestionNavButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QString glyph = Icons::material(icon_);
  if (wide_) {
    p.setBrush(params().primary100());
    p.drawRoundedRect(rect(), 15, 15);
    p.setFont(Icons::materialFont(24));
    // In the 70 wide box the centre is x 34, so the glyph cells start at 12 and 32. Each is 24
    // wide, so they overlap by 4 and the icons read as a pair.
    const QRect left(rect().center().x() - 22, 0, 24, height());
    const QRect right(rect().center().x() - 2, 0, 24, height());
    p.setPen(params().primary900());
    p.drawText(left, Qt::AlignCenter, glyph);
    p.setPen(ReadableColour::readable(params().primary500(), params().primary100(), ReadableColour::kLargeText));
    p.drawText(right, Qt::AlignCenter, glyph);
  } else {
    p.setBrush(ReadableColour::readable(params().primary500(), Qt::white, ReadableColour::kLargeText));  // under white
    p.drawEllipse(rect());
    p.setFont(Icons::materialFont(26));
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, glyph);
  }
}

}  // namespace wf
