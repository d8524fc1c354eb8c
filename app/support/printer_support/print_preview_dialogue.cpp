/*
 * Lays out a scored exam on screen and starts its printing. The constructor builds three sections
 * from the exam and stacks them in a white box that scrolls inside the dialogue. The result_text
 * helpers word the figures, so the subjects, score and total read as they do in the printed
 * summary. The print button leads to print(), which closes the dialogues and passes the exam to
 * ResultPrinting. The exam is shared, not copied, and must not be null, because the sections read
 * it during construction.
 */
#include "support/printer_support/print_preview_dialogue.h"

#include "components/asset_image.h"
#include "components/focus_ring.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "support/printer_support/result_printing.h"
#include "support/printer_support/result_summary.h"
#include "util/core/product_type.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf {

namespace {

// The attribute makes a plain widget paint its style sheet background. The rule has no selector,
// so child widgets take the colour too unless they set their own.
QWidget* band(const QColor& colour, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAttribute(Qt::WA_StyledBackground);
  w->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
  return w;
}

}  // namespace

PrintPreviewDialogue::PrintPreviewDialogue(std::shared_ptr<Exam> exam, QWidget* parent)
    : DialogFrame({.name = QStringLiteral("PrintPreviewDialogue"), .titleLine = false, .margins = {}, .spacing = 0},
                  parent),
      exam_(std::move(exam)) {
  // Closing deletes the dialogue, so nobody has to own the pointer that generalPop() returns, and
  // it must not be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  QVBoxLayout* outer = column();
  auto* box = new QWidget(this);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("background: white;"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(12);
  column->addWidget(buildHeader());
  column->addWidget(buildInfo());
  column->addWidget(buildDetails());
  column->addStretch();
  outer->addWidget(scrollArea(box, this, {.transparent = false}));
  // 85 % of the window's width; within the window at every width, so "Print" and the window's
  // own close stay in reach.
  const QWidget* window = parent ? parent->window() : nullptr;
  // Without a parent, an assumed 800 by 600 window asks for 680 by 560. A 300 by 400 window asks
  // for 280 by 360, as the lower limit on width wins over 255; fittingSize() then caps both sides.
  const QSize size = window ? window->size() : QSize(800, 600);
  resize(QSize(std::max(280, int(size.width() * 0.85)), std::min(std::max(320, size.height() - 40), 640))
             .boundedTo(fittingSize(size)));
}

PrintPreviewDialogue* PrintPreviewDialogue::generalPop(std::shared_ptr<Exam> exam, QWidget* parent) {
  // Without a window, or from the result dialog that has just closed, over the root view.
  QWidget* over = parent && parent->window()->isVisible() ? parent->window() : hostWindow(nullptr);
  // When hostWindow() gives nothing, the caller's parent is used after all, hidden or null.
  auto* dialog = new PrintPreviewDialogue(std::move(exam), over ? over : parent);
  dialog->open();
  return dialog;
}

QWidget* PrintPreviewDialogue::displayInfo(const QString& name, const QString& value, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(textLabel(name, {.weight = QFont::Bold, .colour = Qt::black, .wrap = true}, line));
  auto* v = textLabel(value, {.weight = QFont::Normal, .colour = Qt::black, .wrap = true}, line);
  v->setObjectName(QStringLiteral("InfoValue"));
  // The stretch gives the value the width its label leaves, so a long subject list wraps beside
  // the label.
  row->addWidget(v, 1);
  return line;
}

QWidget* PrintPreviewDialogue::buildHeader() {
  const PartnerParams& params = PartnerParams::instance();
  auto* header = band(params.primary50(), this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 8, 12, 8);
  row->addWidget(new AssetImage(params.logo(), 48, 48, header));
  row->addStretch();
  auto* title = textLabel(ProductType::instance().examBody + QStringLiteral(" Result"),
                          {.weight = QFont::Bold, .colour = Qt::black, .wrap = true}, header);
  // Undoes the wrap requested above, so the title keeps to one line. The stretches centre it
  // between logo and button, not across the whole header.
  title->setWordWrap(false);
  row->addWidget(title);
  row->addStretch();
  auto* print = new QPushButton(QStringLiteral("Print"), header);
  print->setObjectName(QStringLiteral("Print"));
  print->setMinimumHeight(40);  // a finger's tap
  FocusRing::attach(print, {.radius = 3});
  print->setCursor(Qt::PointingHandCursor);
  connect(print, &QPushButton::clicked, this, &PrintPreviewDialogue::print);
  row->addWidget(print);
  return header;
}

QWidget* PrintPreviewDialogue::buildInfo() {
  auto* info = new QWidget(this);
  auto* column = new QVBoxLayout(info);
  column->setContentsMargins(12, 0, 12, 0);
  column->addWidget(displayInfo(QStringLiteral("User:"), exam_->username, info));
  column->addWidget(displayInfo(QStringLiteral("Subjects:"), result_text::subjectsLine(*exam_), info));
  column->addWidget(displayInfo(QStringLiteral("Score:"),
                                result_text::wholePart(exam_->examResult ? exam_->examResult->score_percent : 0),
                                info));
  return info;
}

QWidget* PrintPreviewDialogue::buildDetails() {
  const PartnerParams& params = PartnerParams::instance();
  auto* details = new QWidget(this);
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* head = band(params.primary900(), details);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(12, 10, 12, 10);
  headRow->addWidget(
      textLabel(QStringLiteral("Result Details"), {.weight = QFont::Bold, .colour = Qt::white, .wrap = true}, head));
  column->addWidget(head);

  auto* table = new QWidget(details);
  table->setObjectName(QStringLiteral("ResultTable"));
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(12, 4, 12, 4);
  grid->setVerticalSpacing(0);
  int r = 0;
  // Rows come from the result's course entries, while the total below counts exam_courses: with
  // four courses and no result the table stays empty and the total reads "0 / 400".
  if (exam_->examResult) {
    for (const auto& result : exam_->examResult->examCourseResults) {
      const QString cellBox = QStringLiteral("padding: 6px 0; border-bottom: 1px solid black;");
      auto* title =
          textLabel(result.title, {.colour = Qt::black, .name = QStringLiteral("RowTitle"), .box = cellBox}, table);
      // Rows are rounded but the total is cut: a subject at 72.6 shows 73, a total of 245.9 shows
      // 245.
      auto* percent =
          textLabel(result_text::roundedPercent(result.scorePercent()),
                    {.colour = Qt::black, .wrap = true, .name = QStringLiteral("RowPercent"), .box = cellBox}, table);
      auto* gap = new QWidget(table);
      gap->setFixedWidth(24);
      grid->addWidget(title, r, 0);
      grid->addWidget(gap, r, 1);
      grid->addWidget(percent, r, 2);
      ++r;
    }
  }
  // Column 3 holds no widget; it takes the spare width so that titles and percentages stay
  // together on the left.
  grid->setColumnStretch(3, 1);
  column->addWidget(table);

  auto* total = band(params.primary50(), details);
  auto* totalRow = new QHBoxLayout(total);
  totalRow->setContentsMargins(12, 10, 12, 10);
  totalRow->setSpacing(16);
  totalRow->addWidget(
      textLabel(QStringLiteral("Total"), {.weight = QFont::Bold, .colour = Qt::black, .wrap = true}, total));
  auto* value =
      textLabel(result_text::totalLine(*exam_), {.weight = QFont::Normal, .colour = Qt::black, .wrap = true}, total);
  value->setObjectName(QStringLiteral("TotalValue"));
  totalRow->addWidget(value, 1);
  column->addWidget(total);
  return details;
}

void PrintPreviewDialogue::print() {
  // This share keeps the exam alive independently of the dialogue. The loop below finds the result
  // dialogue by class name, so renaming that class or its namespace would end the match without a
  // build error.
  std::shared_ptr<Exam> exam = exam_;
  // The result dialog under the preview closes with it.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != this && top->isVisible() && top->inherits("wf::ShowResultDialog")) top->close();
  // Closing schedules this object's deletion, so nothing after it touches a member. The exam must
  // hold its result, or building the summary throws.
  close();
  ResultPrinting::openPdf(*exam);
}

}  // namespace wf
