// The contact page of "/contact-us-page": two tabs, "Contact Us" and "FAQ", switched by their
// labels or by swiping the content sideways. Below 600 the tab bar stands in the mobile app
// bar; from 600 an inner bar titled "Contact" carries it inside the desktop frame.
#pragma once

#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;

namespace wf {

class PlatformLayout;

class ContactUsPage : public QWidget {
  Q_OBJECT
 public:
  explicit ContactUsPage(QWidget* parent = nullptr);
  int currentTab() const;
  void setCurrentTab(int index);
  QTabBar* mobileTabBar() const { return mobileTabs_; }
  QTabBar* desktopTabBar() const { return desktopTabs_; }
  QWidget* desktopHeader() const { return desktopHeader_; }
  QStackedWidget* tabs() const { return stack_; }
  PlatformLayout* frame() const { return frame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followWidth();
  QTabBar* mobileTabs_;
  QTabBar* desktopTabs_;
  QWidget* desktopHeader_;
  QStackedWidget* stack_;
  PlatformLayout* frame_;
  std::optional<QPoint> pressAt_;
};

}  // namespace wf
