#pragma once

namespace wf {
// The bookmark and reminder pages.
void registerStudyToolsRoutes();
}  // namespace wf
