#pragma once

namespace wf {
// Plugs the splash screen ("/") and the user details page into the route table.
void registerFrontDoorRoutes();
}  // namespace wf
