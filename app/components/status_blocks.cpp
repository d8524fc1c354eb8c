/*
 * Builds three centred columns that stand in for content: a picture over a line of text, held in
 * the middle by equal stretches above and below. The constructors lay everything out once;
 * afterwards the text is only read back through its label. Qt's parent link owns the children, so
 * they go when the block goes.
 */
#include "components/status_blocks.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/spinner.h"
#include "components/text_label.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {
namespace {
// The page the blocks stand on: white, or the light grey of the phone's page.
const QColor kStatusBlockPage = fixed::page();

// Starts from the edition's primary 200 and asks only for the large-text contrast, as these are
// icons and not words.
QColor iconColour(const QColor& background) {
  return ReadableColour::readable(PartnerParams::instance().primary200(),
                                  background.isValid() ? background : kStatusBlockPage, ReadableColour::kLargeText);
}
}  // namespace

EmptyRecords::EmptyRecords(const QString& message, QWidget* parent, const QColor& background) : QWidget(parent) {
  setObjectName("EmptyRecords");
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(new IconView("hourglass_empty", 50, iconColour(background), this), 0, Qt::AlignHCenter);
  column->addSpacing(15);
  // Grey 700: grey 500 read 2.7:1 on white.
  message_ = textLabel(message, {.px = 18, .colour = fixed::grey700(), .wrap = true, .align = Qt::AlignCenter}, this);
  column->addWidget(message_);
  column->addStretch(1);
}

QString EmptyRecords::message() const { return message_->text(); }

Loading::Loading(const QString& text, std::optional<int> height, QWidget* parent) : QWidget(parent) {
  setObjectName("Loading");
  // With a height the block is rigid. Without one the vertical policy is Expanding, so a layout
  // hands it the spare room and the stretches share it out around the spinner and text.
  if (height) setFixedHeight(*height);
  else setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(new Spinner(PartnerParams::instance().primary500(), 4, 36, this), 0, Qt::AlignHCenter);
  column->addSpacing(15);
  text_ = textLabel(text, {.align = Qt::AlignCenter}, this);
  column->addWidget(text_);
  column->addStretch(1);
}

QString Loading::text() const { return text_->text(); }

FailedRead::FailedRead(const QString& message, std::function<void()> retry, QWidget* parent, const QColor& background)
    : QWidget(parent) {
  setObjectName("FailedRead");
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(new IconView("cloud_off", 44, iconColour(background), this), 0, Qt::AlignHCenter);
  column->addSpacing(12);
  // The reason comes from the caller and may hold characters such as < or &, so it is shown as
  // plain text and not read as markup.
  message_ = textLabel(message,
                       {.px = 15,
                        .colour = fixed::grey800(),
                        .wrap = true,
                        .align = Qt::AlignCenter,
                        .plain = true,
                        .name = "FailedReadMessage"},
                       this);
  column->addWidget(message_);
  // The test comes before the move into the button, since a moved-from function can no longer be
  // relied on to tell. When it fails, tryAgain_ keeps its null.
  if (retry) {
    column->addSpacing(12);
    auto* button = new BrandOutlinedButton("Try again", std::move(retry), std::nullopt, this);
    button->setObjectName("TryAgainButton");
    if (background.isValid()) button->setBackdrop(background);
    tryAgain_ = button;
    column->addWidget(button, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
}

QString FailedRead::message() const { return message_->text(); }

}  // namespace wf
