// Opens the preference store once for a test program that needs it open.
#pragma once

#include "settle.h"

#include "support/prefs/prefs_handler.h"

namespace wf::test {

inline void openPrefs() {
  if (!PrefsHandler::isOpen()) WF_FINISH(PrefsHandler::init());
}

}  // namespace wf::test
