// A view that switches between forms by the main window's width, built again whenever the
// width crosses a breakpoint. With a builder, the builder decides; else the desktop view from
// 800, else the mobile view; with neither, an empty box.
#pragma once

#include "support/responsive/responsive_prop.h"

#include <QWidget>

#include <functional>

namespace wf {

class ResponsiveLayout : public QWidget {
  Q_OBJECT
 public:
  using Builder = std::function<QWidget*(const ResponsiveProp& prop)>;
  using Make = std::function<QWidget*()>;

  ResponsiveLayout(Builder builder, Make desktop, Make mobile, QWidget* parent = nullptr);
  static ResponsiveLayout* withBuilder(Builder builder, QWidget* parent = nullptr) {
    return new ResponsiveLayout(std::move(builder), {}, {}, parent);
  }
  static ResponsiveLayout* withForms(Make desktop, Make mobile, QWidget* parent = nullptr) {
    return new ResponsiveLayout({}, std::move(desktop), std::move(mobile), parent);
  }

  QWidget* content() const { return content_; }

 private:
  void rebuild();
  int formKey() const;
  Builder builder_;
  Make desktop_, mobile_;
  QWidget* content_ = nullptr;
  int shownKey_ = -1;
};

// The Qt form of choosing between a mobile and a desktop view at 600: built again when the
// window crosses 600.
class PlatformView : public QWidget {
  Q_OBJECT
 public:
  using Make = std::function<QWidget*()>;
  PlatformView(Make mobile, Make desktop, QWidget* parent = nullptr);
  QWidget* content() const { return content_; }

 private:
  void rebuild();
  Make mobile_, desktop_;
  QWidget* content_ = nullptr;
  int shownKey_ = -1;
};

}  // namespace wf
