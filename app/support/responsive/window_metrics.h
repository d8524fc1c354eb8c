// The size of the main window in logical pixels, which every layout decision reads (never a
// parent's width). The root view registers itself; widgets that change form follow the band.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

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

  // Runs onChange whenever the band changes, for as long as owner lives. Owners run outermost
  // first, so a form that builds its parts anew has done so before they would; an owner inside
  // a form thrown away meanwhile (discardForm) is skipped, since what it built would go too.
  // One that reads what its parts made of the change follows after them (AfterParts).
  enum class BandOrder { BeforeParts, AfterParts };
  static void followBand(QWidget* owner, std::function<void()> onChange, BandOrder order = BandOrder::BeforeParts);

 signals:
  void sizeChanged(QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowMetrics() = default;
  struct Follower {
    QPointer<QWidget> owner;
    std::function<void()> onChange;
    BandOrder order = BandOrder::BeforeParts;
  };
  void changeBand(WidthBand band);

  QPointer<QWidget> root_;
  WidthBand lastBand_ = WidthBand::Desktop;
  std::vector<Follower> followers_;
  std::size_t pruneAt_ = 64;  // the dead are dropped when the list reaches this
};

// Throws away a widget a form replaces: hidden at once, deleted on a later turn, and left out
// of the band's followers until then.
void discardForm(QWidget* form);

}  // namespace wf
