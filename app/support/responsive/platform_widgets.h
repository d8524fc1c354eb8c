// Choices by the main window's width: values, icons, the list form and the mobile app bar.
#pragma once

#include "support/responsive/platform_list.h"
#include "support/responsive/responsive_layout.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QTabBar;

namespace wf {

class PlatformWidgets {
 public:
  // mobile below 600, else desktop. For whole views that must follow a resize, use PlatformView.
  template <class T>
  static T platformWidgetParameters(T mobile, T desktop) {
    return ResponsiveProp::current().isMobile() ? std::move(mobile) : std::move(desktop);
  }
  // A navigation or tile icon: the SVG from 600 up when given; below 600 the glyph (an empty
  // box without one); the glyph is `colour`, or primary 500 when active.
  static QWidget* platformIcons(bool isActive, const QString& icon = QString(), int size = 24,
                                const QString& svg = QString(), std::optional<QColor> colour = {},
                                QWidget* parent = nullptr);
  // A grid of `cross` columns from 800, else a one-column list; follows a resize.
  static ResponsiveLayout* platformListType(ItemBuilder itemBuilder, int itemCount, std::optional<int> cross = {},
                                            QWidget* parent = nullptr);
  // The mobile app bar below 800; nullptr from 800. An empty subtitle counts as none.
  static QWidget* platformAppBar(const QString& title, const QString& subtitle = QString(),
                                 const QList<QWidget*>& actions = {}, QTabBar* tabBar = nullptr,
                                 QWidget* parent = nullptr);
};

}  // namespace wf
