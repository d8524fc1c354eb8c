// The bars of the home page: the mobile app bar, the mobile bottom bar and the desktop
// navigation rail.
#pragma once

#include "pages/home/home_tab.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QToolButton;

namespace wf {

class StreakButton;

// The mobile app bar: the drawer's menu button, the selected tab's label, the streak and the
// notification buttons, on primary 50.
class AppBarFragment : public QWidget {
  Q_OBJECT
 public:
  explicit AppBarFragment(const QString& title, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  QString title() const;
  QToolButton* menuButton() const { return menu_; }

 signals:
  void menuClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* menu_;
  QLabel* title_;
};

// The mobile bottom bar: one item per tab, the selected one in primary 500.
class BottomBarFragment : public QWidget {
  Q_OBJECT
 public:
  BottomBarFragment(int index, std::function<void(int)> onTap, const std::vector<HomeTab>& tabs,
                    QWidget* parent = nullptr);
  void setIndex(int index);
  int index() const { return index_; }
  QWidget* item(int index) const;
  QStringList labels() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  int index_;
  std::function<void(int)> onTap_;
  std::vector<HomeTab> tabs_;
  QList<QWidget*> items_;
};

// The desktop navigation rail's entries, centred; the selected one in primary 700.
class DesktopNav : public QWidget {
  Q_OBJECT
 public:
  DesktopNav(int selectedIndex, std::function<void(int)> onTap, QWidget* parent = nullptr);
  QWidget* item(int index) const;
  QStringList labels() const;
  int selectedIndex() const { return selected_; }

 private:
  int selected_;
  QList<QWidget*> items_;
};

// The 70-wide column of the rail with its rounded primary 100 box.
QWidget* desktopRail(int selectedIndex, std::function<void(int)> onTap, QWidget* parent = nullptr);

}  // namespace wf
