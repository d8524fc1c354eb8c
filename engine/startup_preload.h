// The app library, loaded on a thread of its own while the UI application comes up (which
// mostly waits on the display server), so that the first frame does not wait for both in turn.
#pragma once

#include <QString>

#include <thread>

class StartupPreload {
 public:
  static StartupPreload& instance();
  ~StartupPreload();

  // Starts loading the library once; the engine's own load of the same path then finds it loaded.
  void BeginAppLibrary(const QString& path);
  // Waits until a load begun here is over (whether it worked or not); after this the process
  // may end.
  void AwaitAppLibrary();

 private:
  StartupPreload() = default;
  std::thread library_;
};
