// The main window on this machine: it creates the engine's view controller, registers the
// plugins, embeds the view and shows itself once the engine has drawn its first frame.
#pragma once

#include "engine_project.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;
class QTimer;

class EngineHostWindow {
 public:
  explicit EngineHostWindow(EngineProject project);
  ~EngineHostWindow();
  EngineHostWindow(const EngineHostWindow&) = delete;
  EngineHostWindow& operator=(const EngineHostWindow&) = delete;

  // Creates the hidden window and the engine. False when the engine or its view cannot be made.
  bool CreateNativeWindow(const QString& title, QPoint origin, QSize size);
  void SetQuitWhenClosed(bool quit);
  bool ShowNativeWindow();  // true when it was visible before
  void DestroyNativeWindow();

  QWidget* window() const;
  EngineViewControllerRef controller() const { return controller_; }

  // Without a first frame by then the window shows anyway, so the process is never invisible.
  static constexpr int kFirstFrameFallbackMs = 5000;

 private:
  class Frame;
  bool HandleCreated();
  void HandleDestroyed();

  EngineProject project_;
  std::vector<const char*> argument_storage_;
  EngineViewControllerRef controller_ = nullptr;
  std::unique_ptr<Frame> window_;
  QTimer* fallback_ = nullptr;
  bool quit_when_closed_ = false;
};
