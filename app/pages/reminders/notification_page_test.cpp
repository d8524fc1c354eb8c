/*
 * Puts one button on a framed page; a click writes a log line and asks LocalNotifications to show
 * kText. The button's handler captures nothing, so it does not depend on the page.
 */
#include "pages/reminders/notification_page_test.h"

#include "components/brand_buttons.h"
#include "layout/platform_layout.h"
#include "support/notifications/reminders/local_notifications.h"
#include "util/core/log.h"

#include <QVBoxLayout>

namespace wf {

NotificationPageTest::NotificationPageTest(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotificationPageTest"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 20, 20, 20);
  button_ = new BrandElevatedButton(
      kText,
      [] {
        log(QStringLiteral("Calling notification page"));
        LocalNotifications::instance().showNotification(kText);
      },
      body);
  button_->setObjectName(QStringLiteral("SimpleNotification"));
  column->addWidget(button_, 0, Qt::AlignHCenter);
  // Takes up the spare height, which keeps the button at the top of the body.
  column->addStretch(1);
  PlatformLayout::Options options;
  options.title = QStringLiteral("Test Notifications");
  options.body = body;
  auto* frame = new PlatformLayout(options, this);
  // Makes the frame fill the page and follow its size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
}

}  // namespace wf
