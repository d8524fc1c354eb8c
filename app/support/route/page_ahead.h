// A page made, laid out and painted off screen before it is shown, a part a turn: the turn that
// shows it then only swaps it in, and its first frame finds what it draws ready (its pictures at
// their sizes, its cards' shadows, its text laid out).
#pragma once

#include "support/route/route_generator.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace wf {

class PageAhead {
 public:
  // The bands the page is painted in, one a turn.
  static constexpr int kBands = 4;

  explicit PageAhead(std::function<QWidget*()> make);
  // A page made and not taken goes with it.
  ~PageAhead();
  PageAhead(const PageAhead&) = delete;
  PageAhead& operator=(const PageAhead&) = delete;

  // One step makes the page and puts it under the navigator's top page, hidden and at the
  // view's size; one polishes and lays it out; then one paints each band. Each runs while this
  // lives (the caller keeps it for as long as its steps may run).
  std::vector<RouteGenerator::AheadStep> steps();
  // The page made, now the caller's; nullptr when it was not made (or has gone).
  QWidget* take();

 private:
  void paint(const QRect& part);

  std::function<QWidget*()> make_;
  QPointer<QWidget> page_;
  QImage scratch_;  // one image for every band
};

}  // namespace wf
