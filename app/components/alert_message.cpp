#include "components/alert_message.h"

#include "components/icons.h"
#include "components/readable_colour.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wf {

QColor AlertMessage::lightColour(AlertMessageType type) {
  switch (type) {
    case AlertMessageType::success: return QColor::fromRgba(0xFFC8E6C9);
    case AlertMessageType::danger: return QColor::fromRgba(0xFFFFCDD2);
    case AlertMessageType::info: break;
  }
  return QColor::fromRgba(0xFFBBDEFB);
}

QColor AlertMessage::darkColour(AlertMessageType type) {
  switch (type) {
    case AlertMessageType::success: return QColor::fromRgba(0xFF2E7D32);
    case AlertMessageType::danger: return QColor::fromRgba(0xFFC62828);
    case AlertMessageType::info: break;
  }
  return QColor::fromRgba(0xFF1565C0);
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
  auto* box = new QWidget(this);
  box->setObjectName("AlertBox");
  box->setAttribute(Qt::WA_StyledBackground);
  const QString light = lightColour(type).name();
  box->setStyleSheet(QString("#AlertBox { background: %1; border: 1px solid %1; border-radius: 8px; }").arg(light));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  // The dark colour in the shade of its hue that reads on the light one.
  const QColor ink = ReadableColour::readable(darkColour(type), lightColour(type));
  if (showIcon) row->addWidget(new IconView(glyph(type), 24, ink, box), 0, Qt::AlignTop);
  auto* text = new QLabel(message, box);
  text->setWordWrap(true);
  text->setStyleSheet(QString("color: %1; font-size: 16px;").arg(ink.name()));
  row->addWidget(text, 1);
  outer->addWidget(box);
}

}  // namespace wf
