// "/notifications-page": the stored announcements, newest first, each with its buttons.
// Opening the page marks what it lists as seen, so the bells' counts clear.
#pragma once

#include "models/app_notification.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace wf {

class NotificationsPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationsPage(QWidget* parent = nullptr);
  const std::vector<AppNotification>& notifications() const { return list_; }
  bool isLoaded() const { return loaded_; }

 private:
  void load();
  void showList(std::vector<AppNotification> list);
  void showFailure();
  void setContent(QWidget* content);
  QWidget* itemSlab(const AppNotification& notification);

  std::vector<AppNotification> list_;
  bool loaded_ = false;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace wf
