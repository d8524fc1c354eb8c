/*
 * Picks an icon, a list form or an app bar by the main window's width at the moment of the call.
 * The icon and the bar are chosen once and stay as they are when the window is resized; only the
 * list form is handed to a ResponsiveLayout, which chooses again.
 */
#include "support/responsive/platform_widgets.h"

#include "components/asset_image.h"
#include "components/icons.h"
#include "layout/app_bar_layout.h"
#include "util/partners/partner_params.h"

namespace wf {

QWidget* PlatformWidgets::platformIcons(bool isActive, const QString& icon, int size, const QString& svg,
                                        std::optional<QColor> colour, QWidget* parent) {
  const bool mobile = ResponsiveProp::current().isMobile();
  if (!mobile && !svg.isEmpty()) return new AssetImage(svg, size, size, parent);
  // Also reached from 600 up when no SVG is given.
  if (icon.isEmpty()) {
    auto* empty = new QWidget(parent);
    empty->setFixedSize(0, 0);
    return empty;
  }
  const QColor c = isActive ? PartnerParams::instance().primary500() : colour.value_or(QColor(Qt::black));
  return new IconView(icon, size, c, parent);
}

ResponsiveLayout* PlatformWidgets::platformListType(ItemBuilder itemBuilder, int itemCount, std::optional<int> cross,
                                                    QWidget* parent) {
  // The lambda holds copies of the builder, the count and `cross`, since it runs again at later
  // changes of band, after this call has returned.
  return ResponsiveLayout::withBuilder(
      [=](const ResponsiveProp& prop) -> QWidget* {
        if (prop.isDesktop()) return new PlatformGrid(itemBuilder, itemCount, cross.value_or(3));
        return new PlatformList(itemBuilder, itemCount);
      },
      parent);
}

QWidget* PlatformWidgets::platformAppBar(const QString& title, const QString& subtitle, const QList<QWidget*>& actions,
                                         QTabBar* tabBar, QWidget* parent) {
  if (ResponsiveProp::current().isDesktop()) return nullptr;
  return new AppBarLayout(title, actions, tabBar, subtitle.isEmpty() ? std::nullopt : std::optional(subtitle), parent);
}

}  // namespace wf
