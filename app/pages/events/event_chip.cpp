/*
 * A label in the partner's colours, primary800 on a rounded primary50 box, with passClicks set so
 * that a tap on it is left to the row it lies in.
 */
#include "pages/events/event_chip.h"

#include "components/text_label.h"
#include "util/partners/partner_params.h"

namespace wf {

EventChip::EventChip(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setObjectName(QStringLiteral("EventChip"));
  const PartnerParams& params = PartnerParams::instance();
  applyTextStyle(
      this,
      {.px = 12,
       .weight = QFont::DemiBold,
       .colour = params.primary800(),
       .box = QStringLiteral("background: %1; border-radius: 10px; padding: 2px 10px;").arg(params.primary50().name()),
       .passClicks = true});
}

}  // namespace wf
