// The Home tab: the tiles, section titles, banner, mock-challenge card, feature cards and, on
// the mobile view, the contact card; the desktop view from 800, the mobile view below.
#pragma once

#include <QScrollArea>

namespace wf {

class ResponsiveLayout;

class MainPageFragment : public QScrollArea {
  Q_OBJECT
 public:
  explicit MainPageFragment(QWidget* parent = nullptr);
  ResponsiveLayout* views() const { return views_; }
  bool isDesktopView() const;

  static QWidget* desktopView();
  static QWidget* mobileView();

 private:
  ResponsiveLayout* views_;
};

}  // namespace wf
