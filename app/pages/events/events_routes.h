#pragma once

namespace wf {
// The challenge list, its leader board and the subject choices of event and challenge exams.
void registerEventsRoutes();
}  // namespace wf
