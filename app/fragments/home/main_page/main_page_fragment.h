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
  // Starts drawing the page's picture, on the pool, at the size the view for the window's
  // width gives it, so that the first page finds it drawn.
  static void startPicture();
  // Builds the wide view's feature strip for the next fragment to take, which then builds less
  // in one go; not taken, it goes with `context`. Nothing below the desktop width.
  static void buildStripAhead(QObject* context);

 private:
  ResponsiveLayout* views_;
};

}  // namespace wf
