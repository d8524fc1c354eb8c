/*
 * Reports the primary screen's full size, the size left for windows and the scale factor, read
 * afresh on each call.
 */
#include "screen_retriever_plugin.h"
#include "plugin_support.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
void handle(const char* method, const char*, EngineMethodReplyRef reply, void*) {
  if (std::string(method) != WF_METHOD_GET_PRIMARY_DISPLAY) {
    EngineMethodReplyError(reply, "Unknown method");
    return;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    EngineMethodReplyError(reply, "No screen");
    return;
  }
  // Qt gives both rectangles in device-independent pixels: a width of 1280 at scaleFactor 1.5 is
  // 1920 physical pixels. The available area's offset is not sent.
  const QRect all = screen->geometry(), visible = screen->availableGeometry();
  plugin::reply(reply, {{"width", all.width()},
                        {"height", all.height()},
                        {"visibleWidth", visible.width()},
                        {"visibleHeight", visible.height()},
                        {"scaleFactor", screen->devicePixelRatio()}});
}
}  // namespace

extern "C" void ScreenRetrieverPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_SCREEN, handle, nullptr);
}
