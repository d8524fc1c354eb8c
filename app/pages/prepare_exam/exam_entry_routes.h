#pragma once

namespace wf {
// Plugs "/select-exam-course-page" and "/prepare-exam-page" into the route table.
void registerExamEntryRoutes();
}  // namespace wf
