#pragma once

namespace wf {
// The bookmark and reminder pages, and the reminder check that runs while the program runs.
void registerStudyToolsRoutes();
}  // namespace wf
