#pragma once

namespace wf {
// Plugs the saved-results list, the review, the subject details and the print preview in.
void registerResultsRoutes();
}  // namespace wf
