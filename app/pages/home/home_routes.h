#pragma once

namespace wf {
// "/home" (with its start tab) and the contact page it opens.
void registerHomeRoutes();
}  // namespace wf
