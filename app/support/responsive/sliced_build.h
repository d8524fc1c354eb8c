// Building many widgets without holding the window: a slice of steps runs for a few
// milliseconds at most (one step at least), and the rest waits for a zero timer, so that what
// the window system and the other timers have waiting goes first.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <limits>

namespace wf {

class SlicedBuild : public QObject {
  Q_OBJECT
 public:
  // With the layout and paint that follow a slice, an event stays within half a frame.
  static constexpr int kSliceMs = 3;
  // Does one step; says whether steps are left.
  using Step = std::function<bool()>;

  // Runs steps until none are left, at most maxSteps or a slice's time; true while some are left.
  static bool runSlice(const Step& step, int maxSteps = std::numeric_limits<int>::max());

  explicit SlicedBuild(Step step, QObject* parent = nullptr);
  // Runs the first slice now and the others on later turns, until no step is left.
  void start();
  void stop();
  bool isRunning() const { return next_.isActive(); }

 private:
  void slice();
  Step step_;
  QTimer next_;
};

}  // namespace wf
