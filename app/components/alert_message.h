// A coloured notice box of kind success, danger or info.
#pragma once

#include <QWidget>

namespace wf {

enum class AlertMessageType { success, danger, info };

class AlertMessage : public QWidget {
  Q_OBJECT
 public:
  AlertMessage(AlertMessageType type, const QString& message, bool showIcon = false, QWidget* parent = nullptr);
  static QColor lightColour(AlertMessageType type);
  static QColor darkColour(AlertMessageType type);
  static QString glyph(AlertMessageType type);
  QString message() const { return message_; }

 private:
  QString message_;
};

}  // namespace wf
