// "Test Notifications": sends one notification the way a due reminder is sent.
#pragma once

#include <QWidget>

namespace wf {

class BrandElevatedButton;

class NotificationPageTest : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kText = QStringLiteral("Simple Notification");
  explicit NotificationPageTest(QWidget* parent = nullptr);
  BrandElevatedButton* button() const { return button_; }

 private:
  BrandElevatedButton* button_;
};

}  // namespace wf
