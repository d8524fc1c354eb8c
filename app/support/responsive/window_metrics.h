// The size of the main window in logical pixels, which every layout decision reads (never a
// parent's width). The root view registers itself; widgets that change form follow bandChanged.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace wf {

// The three width bands between the breakpoints 600 and 800.
enum class WidthBand { Mobile, Middle, Desktop };

class WindowMetrics : public QObject {
  Q_OBJECT
 public:
  static constexpr double kMobileBreakpoint = 600;
  static constexpr double kDesktopBreakpoint = 800;

  static WindowMetrics& instance();
  // The widget that fills the main window (the root navigator).
  static void setRoot(QWidget* root);
  static QWidget* root();
  // The root's size; without a root, the primary screen's available size.
  static QSize size();
  static int width() { return size().width(); }
  static WidthBand band() { return bandOf(width()); }
  static WidthBand bandOf(double width);

 signals:
  void sizeChanged(QSize size);
  void bandChanged(WidthBand band);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowMetrics() = default;
  QPointer<QWidget> root_;
  WidthBand lastBand_ = WidthBand::Desktop;
};

}  // namespace wf
