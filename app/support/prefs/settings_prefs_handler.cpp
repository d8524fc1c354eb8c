/*
 * Holds the settings object in memory: values() fetches it from PrefsHandler at first use, and
 * update() writes the whole object back after a change.
 */
#include "support/prefs/settings_prefs_handler.h"

#include "support/prefs/prefs_handler.h"
#include "util/core/log.h"

namespace wf {

SettingsPrefsHandler& SettingsPrefsHandler::instance() {
  static SettingsPrefsHandler handler;
  return handler;
}

Json& SettingsPrefsHandler::values() {
  // The first use fixes the map until resetForTests(), so PrefsHandler::init() has to come before
  // it.
  if (!loaded_) {
    values_ = PrefsHandler::getSettings();
    loaded_ = true;
  }
  return values_;
}

// Writes values_ as it stands; callers load it through values() first, or an empty map would
// replace the stored settings.
void SettingsPrefsHandler::update() { PrefsHandler::setSetting(values_); }

QFuture<bool> SettingsPrefsHandler::isFirstLaunch() {
  Json& map = values();
  auto it = map.find(kFirstLaunch);
  if (it == map.end()) return QtFuture::makeReadyFuture(true);
  if (!it->is_boolean()) {
    log(QStringLiteral("Preferences: removed the unreadable setting \"is_first_launch\": expected a boolean, got ") +
        QString::fromStdString(jsonKind(*it)));
    map.erase(it);
    update();
    return QtFuture::makeReadyFuture(true);
  }
  return QtFuture::makeReadyFuture(it->get<bool>());
}

QFuture<void> SettingsPrefsHandler::setFirstLaunch() {
  values()[kFirstLaunch] = false;
  update();
  return QtFuture::makeReadyFuture();
}

void SettingsPrefsHandler::resetForTests() {
  loaded_ = false;
  values_ = Json::object();
}

}  // namespace wf
