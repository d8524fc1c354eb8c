#include "startup_fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

StartupFonts& StartupFonts::instance() {
  static StartupFonts fonts;
  return fonts;
}

StartupFonts::~StartupFonts() { Join(); }

void StartupFonts::BeginBeforeApplication() {
  StartupFonts& self = instance();
  if (self.thread_.joinable() || self.released_) return;
  self.thread_ = std::thread([ready = self.application_.get_future()]() mutable {
    FcInit();
    if (ready.get()) (void)QFontDatabase::families();
  });
}

void StartupFonts::Release(bool list_fonts) {
  if (released_) return;
  released_ = true;
  application_.set_value(list_fonts);
}

void StartupFonts::ApplicationReady() {
  StartupFonts& self = instance();
  if (!self.thread_.joinable()) return;
  self.Release(true);
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { Finish(); });
}

void StartupFonts::Finish() { instance().Join(); }

void StartupFonts::Join() {
  Release(false);
  if (thread_.joinable()) thread_.join();
}
