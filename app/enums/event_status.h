// The state of an event at a given time.
#pragma once

#include <QString>

namespace wf {

enum class EventStatus { pending, active, ended };

QString name(EventStatus status);

}  // namespace wf
