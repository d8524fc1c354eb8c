#pragma once

namespace wf {
// Plugs the feedback page into the route table.
void registerFeedbackRoutes();
}  // namespace wf
