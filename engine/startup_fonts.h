// The system's fonts, read on a thread of their own while the program starts: the first text
// drawn would otherwise wait for fontconfig to read its configuration and caches, and for Qt to
// list every font, one after the other on the UI thread. The second core is mostly idle then.
#pragma once

#include <future>
#include <thread>

class StartupFonts {
 public:
  // Before the UI application is made: fontconfig's set-up, which touches no Qt code.
  static void BeginBeforeApplication();
  // Once it exists: the same thread goes on to Qt's list of fonts (guarded by Qt's font
  // database lock), after the application's start has registered its logging categories.
  static void ApplicationReady();
  // Waits for the thread; called before the application ends.
  static void Finish();

 private:
  static StartupFonts& instance();
  ~StartupFonts();
  void Release(bool list_fonts);
  void Join();

  std::thread thread_;
  std::promise<bool> application_;  // true: list the fonts
  bool released_ = false;
};
