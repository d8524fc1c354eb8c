/*
 * Applies the app's window requests to the top-level widget around the engine's view, which is
 * looked up on each call from the registrar given at registration. Requests that succeed reply
 * null.
 */
#include "window_manager_plugin.h"
#include "plugin_support.h"

namespace {
void handle(const char* method, const char* args, EngineMethodReplyRef reply, void* user) {
  auto* registrar = static_cast<EnginePluginRegistrarRef>(user);
  QWidget* window = plugin::topLevelWindow(registrar);
  const std::string m = method;
  const auto parsed = plugin::parseArguments(args);
  // Answered before the window check, so it succeeds even without a window.
  if (m == WF_METHOD_ENSURE_INITIALIZED) {
    plugin::reply(reply, nullptr);
    return;
  }
  if (!window) {
    EngineMethodReplyError(reply, "No window");
    return;
  }
  if (m == WF_METHOD_SET_MINIMUM_SIZE) {
    // A missing, negative or non-integer number (800.0 too) becomes 0, which sets no minimum in
    // that direction.
    window->setMinimumSize(std::max(0, plugin::intArgument(parsed, "width")),
                           std::max(0, plugin::intArgument(parsed, "height")));
  } else if (m == WF_METHOD_SET_TITLE) {
    window->setWindowTitle(QString::fromStdString(plugin::textArgument(parsed, "title")));
  } else if (m == WF_METHOD_MAXIMIZE) {
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
  } else if (m == WF_METHOD_SET_FULL_SCREEN) {
    const bool full = plugin::boolArgument(parsed, "isFullScreen");
    // Only the full-screen bit changes, so a maximized window keeps that state for when it leaves
    // full screen.
    window->setWindowState(full ? (window->windowState() | Qt::WindowFullScreen)
                                : (window->windowState() & ~Qt::WindowFullScreen));
  } else {
    EngineMethodReplyError(reply, "Unknown method");
    return;
  }
  plugin::reply(reply, nullptr);
}
}  // namespace

extern "C" void WindowManagerPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_WINDOW_MANAGER, handle, registrar);
}
