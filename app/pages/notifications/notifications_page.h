// "/notifications-page": the stored announcements, newest first, each with its buttons.
// Opening the page marks what it lists as seen, so the bells' counts clear. With none stored,
// it waits for a fetch under way, and when the last fetch failed it says why, with "Try again"
// (a fetch, then the store read again), rather than "No records found".
#pragma once

#include "models/app_notification.h"

#include <QWidget>

#include <vector>

namespace wf {

class StatusSwitch;

class NotificationsPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationsPage(QWidget* parent = nullptr);
  const std::vector<AppNotification>& notifications() const { return list_; }
  bool isLoaded() const { return loaded_; }
  StatusSwitch* status() const { return status_; }

  // The stored announcement as the page shows it: its texts cut to what a screen can show.
  static AppNotification shownForm(AppNotification stored);

 private:
  void load();
  void showList(std::vector<AppNotification> list);
  void showFailure();
  void fetchAgain();
  QWidget* itemSlab(const AppNotification& notification);

  std::vector<AppNotification> list_;
  bool loaded_ = false;
  StatusSwitch* status_ = nullptr;
};

}  // namespace wf
