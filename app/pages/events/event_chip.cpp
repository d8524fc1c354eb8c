#include "pages/events/event_chip.h"

#include "util/partners/partner_params.h"

namespace wf {

EventChip::EventChip(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setObjectName(QStringLiteral("EventChip"));
  const PartnerParams& params = PartnerParams::instance();
  setStyleSheet(QStringLiteral("#EventChip { background: %1; color: %2; border-radius: 10px; padding: 2px 10px;"
                               " font-size: 12px; font-weight: 600; }")
                    .arg(params.primary50().name(), params.primary800().name()));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace wf
