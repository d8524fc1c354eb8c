/*
 * Lays out one question in a white scrolling column: heading, instruction, passage, question text,
 * options, answer and explanation. The constructor copies the subject, session and question and
 * builds every widget from those copies, so later changes to the caller's objects do not reach the
 * page. HTML parts go through one display helper, which may give no widget, and such a part takes
 * no place in the column. Building the options also records their labels, which can be read back
 * afterwards.
 */
#include "pages/bookmarks/preview_question_fragment.h"

#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "fragments/exam/question_display.h"
#include "support/html/html_display.h"
#include "support/html/html_text_view.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

namespace {}  // namespace

PreviewQuestionFragment::PreviewQuestionFragment(const Course& course, const CourseSession& session,
                                                 const Question& question, QWidget* parent)
    : QWidget(parent), course_(course), session_(session), question_(question) {
  setObjectName(QStringLiteral("PreviewQuestionFragment"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = scrollArea(nullptr, this, {.transparent = false});
  outer->addWidget(scroll);

  auto* content = new QWidget;
  // The name has to match the selector in the style sheet below. Selecting by name keeps the white
  // background to the column itself instead of passing it on to the child widgets.
  content->setObjectName(QStringLiteral("PreviewColumn"));
  content->setStyleSheet(QStringLiteral("#PreviewColumn { background: white; }"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);

  heading_ = textLabel(heading(), {.px = 17, .weight = QFont::Bold, .wrap = true, .plain = true}, content);
  heading_->setObjectName(QStringLiteral("PreviewHeading"));
  heading_->setAlignment(Qt::AlignCenter);
  column->addWidget(heading_);
  // The library's session, read with the question, brings its instruction and passage.
  for (const QString& html : {question_.getInstruction(&session_), question_.getPassage(&session_), question_.question})
    if (QWidget* text = displayQuestionHtml(question_, html, content)) column->addWidget(text);
  column->addWidget(displayAllOption(content));

  answer_ = textLabel(answerText(), {.px = 16, .weight = QFont::Bold, .wrap = true, .plain = true}, content);
  answer_->setObjectName(QStringLiteral("PreviewAnswer"));
  answer_->setAlignment(Qt::AlignCenter);
  // The partner colour is first matched against white, the column's background. It is set as
  // WindowText because that is the palette role a QLabel draws its text with.
  QPalette p = answer_->palette();
  p.setColor(QPalette::WindowText, ReadableColour::readable(PartnerParams::instance().primary700(), Qt::white));
  answer_->setPalette(p);
  column->addSpacing(6);
  column->addWidget(answer_);

  auto* explanationHeading =
      textLabel(QStringLiteral("Explanation"), {.px = 15, .weight = QFont::Bold, .wrap = true, .plain = true}, content);
  explanationHeading->setObjectName(QStringLiteral("ExplanationHeading"));
  column->addWidget(explanationHeading);
  // A question without answer_meta passes an empty string on; if no widget comes back, nothing is
  // added below the heading.
  if (QWidget* explanation = displayQuestionHtml(question_, question_.answer_meta.value_or(QString()), content))
    column->addWidget(explanation);
  column->addStretch(1);
  setScrollContent(scroll, content);
}

// Subject code "MTH", session "2019" and question number 5 give "MTH 2019 No. 5".
QString PreviewQuestionFragment::heading() const {
  return course_.course_code + QLatin1Char(' ') + session_.session + QStringLiteral(" No. ") +
         QString::number(question_.question_no);
}

QString PreviewQuestionFragment::answerText() const { return QStringLiteral("Answer: ") + question_.answer; }

QStringList PreviewQuestionFragment::optionLabels() const { return optionLabels_; }

// Options A to D each get a row whatever their text, while E gets one only when it is present and
// not empty. Rows are made in letter order, which is also the order of optionLabels_. Call it once
// per fragment, since a second call would append the labels again.
QWidget* PreviewQuestionFragment::displayAllOption(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("PreviewOptions"));
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(4);
  rows->addWidget(displayOption(QStringLiteral("A"), question_.option_a, box));
  rows->addWidget(displayOption(QStringLiteral("B"), question_.option_b, box));
  rows->addWidget(displayOption(QStringLiteral("C"), question_.option_c, box));
  rows->addWidget(displayOption(QStringLiteral("D"), question_.option_d, box));
  if (question_.option_e && !question_.option_e->isEmpty())
    rows->addWidget(displayOption(QStringLiteral("E"), *question_.option_e, box));
  return box;
}

// Builds one row, the letter on the left and the option's HTML on the right, and adds the label,
// such as "A)", to optionLabels_.
QWidget* PreviewQuestionFragment::displayOption(const QString& letter, const QString& html, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("PreviewOption"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  const QString label = letter + QLatin1Char(')');
  optionLabels_ << label;
  auto* letterLabel = textLabel(label, {.px = 15, .weight = QFont::Bold, .wrap = true, .plain = true}, row);
  // The label was made with wrapping on; turning it off keeps the letter and its bracket on one
  // line.
  letterLabel->setWordWrap(false);
  QWidget* text = displayQuestionHtml(question_, html, row);
  // The letter sits on the baseline of the option's first line, also when that line holds
  // tall maths.
  int top = 0;
  // The cast gives null for a missing widget or one of another type, and top then stays 0.
  if (auto* display = qobject_cast<html::HtmlDisplay*>(text); display && !display->textViews().empty()) {
    QTextDocument* doc = display->textViews().front()->document();
    // Setting a width has the document laid out now, so its first line can be measured before the
    // row has a size on screen.
    doc->setTextWidth(400);
    const QTextBlock first = doc->firstBlock();
    if (first.isValid() && first.layout() && first.layout()->lineCount() > 0) {
      const QTextLine l = first.layout()->lineAt(0);
      // The baseline is the block's top plus the line's offset in the block plus the line's
      // ascent. With 4, 0 and 24.6 it is 28.6, rounded to 29; a letter ascent of 14 then gives a
      // top margin of 15. If the letter's ascent is the larger one, the margin is held at 0.
      const qreal baseline = doc->documentLayout()->blockBoundingRect(first).top() + l.y() + l.ascent();
      top = std::max(0, int(std::lround(baseline)) - QFontMetrics(letterLabel->font()).ascent());
    }
  }
  letterLabel->setContentsMargins(0, top, 0, 0);
  // Top alignment makes the margin count from the top of the row; otherwise a tall option would
  // centre the letter beside it.
  line->addWidget(letterLabel, 0, Qt::AlignTop);
  // With no text widget, the stretch takes up the remaining width and keeps the letter at the
  // left.
  if (text) line->addWidget(text, 1);
  else line->addStretch(1);
  return row;
}

}  // namespace wf
