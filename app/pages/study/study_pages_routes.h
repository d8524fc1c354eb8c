#pragma once

namespace wf {
// Plugs in the reading page, the subject and topic lists and the literature pages.
void registerStudyPagesRoutes();
}  // namespace wf
