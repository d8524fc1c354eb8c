/*
 * Shows a scrolling list of questions whose answers open and close on a tap. The texts are built
 * from the app and edition names, and each entry is moved into a slab of its own. A slab keeps its
 * open state in one flag: a tap on the header flips the flag, and refresh() brings the arrow, the
 * divider and the answer into line with it. Slabs don't know of each other, so several can stand
 * open at once.
 */
#include "pages/faq/faq_fragment.h"

#include "components/custom_param.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/home/tap_area.h"
#include "support/responsive/operations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

// The app name goes into the first four entries and the edition only into the fourth answer; with
// the app name "Abc" the first question reads "What is Abc?".
std::vector<Faq> FaqFragment::getFaqs(const QString& app, const QString& edition) {
  return {
      {"What is " + app + "?",
       app +
           " is a JAMB CBT Practice Software designed to help students prepare for the JAMB/UTME exams. It provides "
           "a platform for practicing past questions, improving subject knowledge, and enhancing speed and accuracy."},
      {"How do I use this platform?",
       app + " is created to help you practice past questions in real  exam conditions. \n"
             "Download and install either the Mobile or Desktop version of the app and start practicing"},
      {"What sets " + app + " apart from other exam preparation tools?",
       app + " distinguishes itself by offering professionally evaluated past questions and answers with detailed "
             "explanations. It also simulates real-time exam conditions, helping students become better prepared."},
      {"Does " + app + " help with my exam speed and accuracy?",
       "Yes, " + edition +
           " simulates real exam conditions, which helps students become familiar with the format and time "
           "constraints. Regular practice with the software can improve speed and accuracy in answering questions."},
      {"Does this app have Calculator and standard shortcut keys?",
       "Yes, our exam interface is built to JAMB/UTME standard. It has a standard calculator and is equipped with the "
       "JAMB approved 8 keys shortcut which can help you take exams without using your mouse."},
  };
}

// The names are read at the time of the call, so slabs built earlier keep the text they were
// given.
std::vector<Faq> FaqFragment::getFaqs() {
  return getFaqs(CustomParam::instance().appName(), PartnerParams::instance().name());
}

FaqSlab::FaqSlab(Faq faq, QWidget* parent) : QWidget(parent), faq_(std::move(faq)) {
  setObjectName("FaqSlab");
  const QColor primary = pairs::kPrimaryIconOnWhite.textColour();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 6, 10, 8);
  column->setSpacing(6);
  auto* header = new TapArea(
      [this] {
        expanded_ = !expanded_;
        refresh();
      },
      this);
  header->setObjectName("FaqHeader");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 4, 0, 4);
  row->addWidget(
      textLabel(faq_.question, {.weight = QFont::Medium, .colour = fixed::ink(), .wrap = true, .name = "FaqQuestion"},
                header),
      1);
  // Made without text, because refresh() sets the glyph; the icon font has to be on the label for
  // that glyph to show as an arrow.
  arrow_ = textLabel({}, {.colour = primary}, header);
  arrow_->setFont(Icons::materialFont(24));
  row->addWidget(arrow_, 0, Qt::AlignTop);
  header_ = header;
  column->addWidget(header);
  divider_ = new QWidget(this);
  divider_->setFixedHeight(1);
  divider_->setStyleSheet(QString("background: %1;").arg(fixed::grey300().name()));
  column->addWidget(divider_);
  answer_ = textLabel(faq_.answer, {.colour = fixed::grey800(), .wrap = true, .name = "FaqAnswer"}, this);
  column->addWidget(answer_);
  // Must come after the arrow, divider and answer exist, since it uses all three; as expanded_
  // starts false, it hides the answer before the slab is first shown.
  refresh();
}

// Hidden widgets take no room in a Qt layout, so a closed slab shrinks to its header.
void FaqSlab::refresh() {
  arrow_->setText(Icons::material(expanded_ ? "keyboard_arrow_up" : "keyboard_arrow_down"));
  divider_->setVisible(expanded_);
  answer_->setVisible(expanded_);
}

void FaqSlab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fixed::grey400(), 1));
  p.setBrush(Qt::white);
  // The half pixel puts the 1 px pen on whole pixels. A slab of 300 by 60 gets a box from (0.5,
  // 2.5) to (299.5, 57.5), which leaves 2 px bare above and below; with the list's spacing of 4,
  // neighbouring boxes stand 8 px apart.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5), 8, 8);
}

FaqFragment::FaqFragment(QWidget* parent) : QWidget(parent) {
  setObjectName("FaqFragment");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* list = new QWidget;
  list->setObjectName("FaqList");
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(4, 8, 4, 8);
  column->setSpacing(4);
  for (Faq& faq : getFaqs()) column->addWidget(new FaqSlab(std::move(faq), list));
  // Takes up the spare height, so closed slabs stay together at the top.
  column->addStretch(1);
  QScrollArea* scroll = transparentScrollArea(list, this);
  Operations::scrollConfig(scroll);
  outer->addWidget(scroll);
}

// The slabs sit inside the scroll area's content, so this relies on findChildren searching all
// levels below the fragment.
QList<FaqSlab*> FaqFragment::slabs() const { return findChildren<FaqSlab*>(); }

}  // namespace wf
