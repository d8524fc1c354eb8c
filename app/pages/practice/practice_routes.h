#pragma once

namespace wf {

// The hub, topic selection, topic practice preparation and flash-card practice pages.
void registerPracticeRoutes();

}  // namespace wf
