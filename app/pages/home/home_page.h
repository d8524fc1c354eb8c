// The page of "/home", the hub of the app. Below 800 the mobile form: app bar with the drawer's
// menu button, the selected tab, the bottom bar. From 800 the desktop form: the drawer always
// shown on the left, the navigation rail on the right, the tab of PlatformStateManager between.
// 100 ms after it is made the page starts following the window's life cycle and offers a
// stored unfinished exam.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedLayout;

namespace wf {

class AppBarFragment;
class AppLifecycleObserver;
class BottomBarFragment;
class DesktopNav;
class HomePage;
class PlatformLayout;
class SideDrawer;

class HomeMobileForm : public QWidget {
  Q_OBJECT
 public:
  HomeMobileForm(HomePage* home, std::optional<int> startTab);
  int selectedIndex() const { return selected_; }
  // Whether a back leaves the page (only from the first tab).
  bool canLeave() const { return selected_ == 0; }
  void onBottomBarClicked(int index);
  // The back gesture or key; false when it should leave the page.
  bool back();

  void openDrawer();
  void closeDrawer();
  bool isDrawerOpen() const;
  // The drawer, made the first time it is wanted (most visits to the home never open it).
  SideDrawer* drawer();
  AppBarFragment* appBar() const { return appBar_; }
  BottomBarFragment* bottomBar() const { return bottomBar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void select(int index);
  HomePage* home_;
  int selected_ = 0;
  AppBarFragment* appBar_;
  BottomBarFragment* bottomBar_;
  QWidget* body_;
  QWidget* overlay_;
  SideDrawer* drawer_ = nullptr;
};

class HomeDesktopForm : public QWidget {
  Q_OBJECT
 public:
  explicit HomeDesktopForm(HomePage* home);
  void onTabClicked(int index);
  int shownIndex() const { return shown_; }
  PlatformLayout* frame() const { return frame_; }
  SideDrawer* drawer() const { return drawer_; }
  DesktopNav* nav() const;

 private:
  void rebuild();
  HomePage* home_;
  int shown_ = -1;
  PlatformLayout* frame_ = nullptr;
  SideDrawer* drawer_ = nullptr;
};

class HomePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStartupDelayMs = 100;  // from the first showing, through Clock::singleShot

  explicit HomePage(std::optional<int> tab = std::nullopt, QWidget* parent = nullptr);
  ~HomePage() override;

  // Builds each piece of the page off screen, one piece a turn of the event loop, and destroys
  // it: the fonts, glyphs, style sheets and code the first home page would pay for as it opens
  // are paid while the splash is up. `done` runs after the last piece.
  static constexpr const char* kFirstUseName = "home page";
  static void prepareFirstUse(std::function<void()> done = {});

  // The steps that build, one a step, the pieces the next home page takes rather than builds:
  // the content of the tab it shows at the window's width now, and the desktop form's drawer.
  // A piece not taken by then goes with the step's context, or when the next page is made.
  static std::vector<std::function<void(QObject* context)>> aheadSteps();

  std::optional<int> startTab() const { return tab_; }
  bool isDesktopForm() const { return desktop_ != nullptr; }
  HomeMobileForm* mobileForm() const { return mobile_; }
  HomeDesktopForm* desktopForm() const { return desktop_; }
  // The index of the tab shown now, in either form.
  int shownTab() const;
  // The content of a tab, made on first use and kept while the page lives.
  QWidget* tabPage(int index);
  // Puts a tab's content into a host's layout (taking it from where it stood).
  void showTabIn(int index, QWidget* host);
  bool isObservingLifecycle() const { return lifecycle_ != nullptr; }
  // The back gesture or key.
  void back();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void chooseForm();
  void parkTabs();
  void runStartupActions();
  bool isStillShown() const;
  // The next home page's pieces, one step a turn, while this page is the one shown.
  void buildNextAhead();

  std::optional<int> tab_;
  std::vector<QPointer<QWidget>> pages_;
  HomeMobileForm* mobile_ = nullptr;
  HomeDesktopForm* desktop_ = nullptr;
  AppLifecycleObserver* lifecycle_ = nullptr;
  bool startupScheduled_ = false;
};

}  // namespace wf
