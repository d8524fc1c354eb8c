/*
 * Fills the page frame with fixed sample content: a message, label rows, a text field, a
 * drop-down, a switch, buttons and a list of cards, with a coloured panel on each side. Nothing is
 * loaded or saved, and the callbacks of the controls are empty. The constructor passes the
 * finished widgets to PlatformLayout, which does the arranging.
 */
#include "pages/sample/sample_page.h"

#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/brand_switch.h"
#include "components/label_text.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "support/responsive/platform_widgets.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {
namespace {

QWidget* sampleBody() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new AlertMessage(AlertMessageType::info, "Choose up to four subjects to start.", true));
  // One call makes a label row for each pair, here two, and each is added to the column
  // separately.
  for (LabelText* row : LabelText::fill({{"Subjects:", "4"}, {"Duration:", "120 mins"}})) column->addWidget(row);
  column->addWidget(new OutlinedTextField({.label = "Name", .initialValue = "Ada", .maxLines = 1}));
  column->addWidget(new OutlinedDropdownButton(
      {{QVariant("exam"), "Exam"}, {QVariant("study"), "Study"}}, QVariant("exam"), [](const QVariant&) {},
      "Learning mode"));
  auto* switchRow = new QHBoxLayout;
  switchRow->addWidget(textLabel("Shuffle", {}));
  switchRow->addStretch(1);
  switchRow->addWidget(new BrandSwitch(true, [](bool) {}));
  column->addLayout(switchRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new BrandOutlinedButton("Back", [] {}));
  buttons->addStretch(1);
  // Shows the button's loading look permanently, next to an ordinary one with an icon.
  buttons->addWidget(new BrandElevatedButton("Saving", [] {}, {.isLoading = true}));
  buttons->addWidget(new BrandElevatedButton("Start Exam", [] {}, {.icon = "play_arrow"}));
  column->addLayout(buttons);
  // The list has a stretch of 1, so it takes the height the controls above leave free.
  column->addWidget(PlatformWidgets::platformListType(
                        [](int index) {
                          // The numbers vary with the index: index 0 reads "Subject 1" with 3
                          // sessions, index 3 "Subject 4" with 6, and index 4 starts again at 3.
                          QLabel* card =
                              textLabel(QString("Subject %1\n%2 sessions").arg(index + 1).arg(3 + index % 4),
                                        {.box = QString("background: %1; border: 4px solid white; border-radius: 8px;")
                                                    .arg(PartnerParams::instance().primary50().name())});
                          card->setMargin(12);
                          // Every third card, at indexes 1, 4 and 7, is at least 90 px high, so
                          // the list is also seen with rows of uneven height.
                          if (index % 3 == 1) card->setMinimumHeight(90);
                          return card;
                        },
                        9),
                    1);
  return body;
}

QWidget* sidePanel(const QString& text) {
  QLabel* panel = textLabel(text, {.pair = &pairs::kBand,
                                   .align = Qt::AlignCenter,
                                   .box = QStringLiteral("background: %1;").arg(pairs::kBand.fillColour().name())});
  // The fixed width keeps a panel at 180 px whatever the length of its text.
  panel->setFixedWidth(180);
  return panel;
}

}  // namespace

SamplePage::SamplePage(QWidget* parent)
    : PlatformLayout({.sidePanels = {sidePanel("Left panel"), sidePanel("Right panel")},
                      .body = sampleBody(),
                      .title = "Prepare Exam",
                      .subtitle = "Mathematics, English"},
                     parent) {}

}  // namespace wf
