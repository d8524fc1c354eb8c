// Every area that builds pages plugs them into the route table here, one line per area.
#include "entry/page_routes.h"

namespace wf {

void registerPageRoutes() {}

}  // namespace wf
