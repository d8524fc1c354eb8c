// The services that run while the program runs, started once the preference store is open and
// the pages are registered.
#pragma once

namespace wf {
// The practice reminder check: once now, then every 15 minutes. Once the first frame is up, the
// database opens and the home and exam pages' first-use work runs.
void startAppServices();
// The name the database's opening is scheduled under (see FirstUseWork::scheduled).
inline constexpr const char* kDatabaseOpeningName = "database opening";
}  // namespace wf
