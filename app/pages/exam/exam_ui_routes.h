#pragma once

namespace wf {
// Plugs the exam page, the subject preview and the completion message into the route table.
void registerExamUiRoutes();
}  // namespace wf
