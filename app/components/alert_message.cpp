/*
 * Builds a padded notice box whose fill, text colour and optional icon follow from the message
 * type. The three static lookups give the light fill, the dark ink and the icon name, and the
 * constructor combines them, adjusting the ink so that it reads on the fill. The look is fixed at
 * construction.
 */
#include "components/alert_message.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/rounded_box.h"
#include "components/text_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wf {

QColor AlertMessage::lightColour(AlertMessageType type) {
  switch (type) {
    case AlertMessageType::success: return fixed::green100();
    case AlertMessageType::danger: return fixed::red100();
    // Info leaves the switch and shares the return below with any value outside the enum, so the
    // function always returns a colour. darkColour() and glyph() work the same way.
    case AlertMessageType::info: break;
  }
  return fixed::blue100();
}

QColor AlertMessage::darkColour(AlertMessageType type) {
  switch (type) {
    case AlertMessageType::success: return fixed::green800();
    case AlertMessageType::danger: return fixed::red800();
    case AlertMessageType::info: break;
  }
  return fixed::blue800();
}

QString AlertMessage::glyph(AlertMessageType type) {
  switch (type) {
    case AlertMessageType::success: return "check_circle_outline";
    case AlertMessageType::danger: return "error_outline";
    case AlertMessageType::info: break;
  }
  return "info_outline";
}

AlertMessage::AlertMessage(AlertMessageType type, const QString& message, bool showIcon, QWidget* parent)
    : QWidget(parent), message_(message) {
  setObjectName("AlertMessage");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 5, 0, 5);
  auto* box = new RoundedBox(lightColour(type), 8, lightColour(type), this);
  box->setObjectName("AlertBox");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  // The dark colour in the shade of its hue that reads on the light one.
  const QColor ink = ReadableColour::readable(darkColour(type), lightColour(type));
  // Aligned to the top, so the icon stays beside the first line when a long message wraps. The
  // message takes the rest of the width.
  if (showIcon) row->addWidget(new IconView(glyph(type), 24, ink, box), 0, Qt::AlignTop);
  row->addWidget(textLabel(message, {.px = 16, .colour = ink, .wrap = true}, box), 1);
  outer->addWidget(box);
}

}  // namespace wf
