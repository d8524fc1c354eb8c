// A library whose loading takes a while, so that the preload test's loader thread is still busy
// with it while the UI application is made.
#include <chrono>
#include <thread>

namespace {
const bool kLoadedSlowly = [] {
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  return true;
}();
}  // namespace
