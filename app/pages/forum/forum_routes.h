#pragma once

namespace wf {
// Plugs the forum pages into the route table and the thread loading into the forum controller.
void registerForumRoutes();
}  // namespace wf
