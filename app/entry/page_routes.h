#pragma once

namespace wf {
// Plugs every page into the route table; called once at start-up before the root is mounted.
void registerPageRoutes();
}  // namespace wf
