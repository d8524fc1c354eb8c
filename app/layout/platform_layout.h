// The page frame of every page but the splash screen and the error page. Below 600 it is the
// mobile scaffold PageLayout; from 600 the desktop frame: cream page, the desktop app bar,
// optional side panels (first left, last right) and the body on a rounded card. The body and
// the other parts move between the forms when the window crosses 600; they are never rebuilt.
#pragma once

#include "components/fixed_colours.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QTabBar;

namespace wf {

class CustomAppBar;
class PageLayout;

class PlatformLayout : public QWidget {
  Q_OBJECT
 public:
  static inline const QRgb kDesktopBackground = fixed::cream().rgba();
  struct Options {
    QList<QWidget*> sidePanels{};
    QWidget* body = nullptr;
    QString title{};
    bool isTransparent = false;
    bool isHome = false;
    QString subtitle{};
    QTabBar* tabBar = nullptr;                 // under the mobile app bar only
    QWidget* titleWidget = nullptr;            // the desktop app bar's whole title block
    std::optional<bool> showBack{};            // none counts as true
    std::optional<QColor> backgroundColour{};  // of the mobile scaffold
    QList<QWidget*> actions{};
    std::function<void()> onBack{};  // replaces the desktop back button's default
  };
  explicit PlatformLayout(Options options, QWidget* parent = nullptr);

  bool isDesktopForm() const { return desktop_ != nullptr; }
  PageLayout* pageLayout() const { return mobile_; }
  CustomAppBar* appBar() const { return appBar_; }
  QWidget* body() const { return options_.body; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A control of the body that is hidden or disabled while it holds the focus leaves it inside
  // the body, not on the app bar or the drawer that come next in the window.
  bool focusNextPrevChild(bool next) override;

 private:
  void rebuild();
  void park();
  QWidget* buildDesktop();
  Options options_;
  int formKey_ = -1;
  PageLayout* mobile_ = nullptr;
  QWidget* desktop_ = nullptr;
  CustomAppBar* appBar_ = nullptr;
};

}  // namespace wf
