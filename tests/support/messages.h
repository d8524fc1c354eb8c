// Catches the transient messages (the bar at the bottom) while it lives.
#pragma once

#include "util/helpers/helpers.h"

#include <QStringList>

namespace wf::test {

// The messages shown at the bottom of the screen while it lives.
struct Messages {
  QStringList texts;
  Messages() {
    Helpers::setMessageSink([this](QObject*, const QString& text, Helpers::MessageStyle) { texts << text; });
  }
  ~Messages() { Helpers::setMessageSink({}); }
};

}  // namespace wf::test
