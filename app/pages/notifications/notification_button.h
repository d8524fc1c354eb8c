// The round bell of the home app bars with the number of unseen announcements. Each bell,
// when first shown, reads the count, and once first drawn starts a fetch of new announcements.
#pragma once

#include <QWidget>

class QLabel;

namespace wf {

class NotificationButton : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSize = 44;
  explicit NotificationButton(QWidget* parent = nullptr);

  int count() const { return count_; }
  bool badgeShown() const;
  QString badgeText() const;

  void checkNotifications();
  void checkNotificationFromServer();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildIcon();
  void placeBadge();

  int count_ = 0;
  bool started_ = false;
  bool fetchAfterPaint_ = false;
  int iconForm_ = -1;  // 0 mobile glyph, 1 desktop picture
  QWidget* icon_ = nullptr;
  QLabel* badge_ = nullptr;
};

}  // namespace wf
