// The services that run while the program runs, started once the preference store is open and
// the pages are registered.
#pragma once

namespace wf {
// The practice reminder check: once now, then every 15 minutes.
void startAppServices();
}  // namespace wf
