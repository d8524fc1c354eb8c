/*
 * Registers the contact page's path with a factory that makes a new page per call.
 */
#include "pages/contact/contact_routes.h"

#include "pages/contact/contact_us_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerContactRoutes() {
  RouteGenerator::setPage("/contact-us-page", [] { return new ContactUsPage; });
}

}  // namespace wf
