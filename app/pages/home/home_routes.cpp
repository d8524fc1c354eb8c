/*
 * Registers how "/home" is built and prepared ahead, then the contact routes.
 */
#include "pages/home/home_routes.h"

#include "pages/contact/contact_routes.h"
#include "pages/home/home_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerHomeRoutes() {
  RouteGenerator::setOptionalPage<int>("/home", [](std::optional<int> tab) -> QWidget* { return new HomePage(tab); });
  // Wrapped in a lambda because the steps depend on the window's width when they are asked for.
  RouteGenerator::setAhead("/home", [] { return HomePage::aheadSteps(); });
  registerContactRoutes();
}

}  // namespace wf
