#include "pages/feedback/feedback_routes.h"

#include "models/user.h"
#include "pages/feedback/feedback_page.h"
#include "support/route/route_generator.h"

#include <memory>

namespace wf {

void registerFeedbackRoutes() {
  // The page reads the current user itself; a user handed with the route is not used.
  RouteGenerator::setOptionalPage<std::shared_ptr<User>>(
      "/feedback-page", [](std::optional<std::shared_ptr<User>>) -> QWidget* { return new FeedbackPage; });
}

}  // namespace wf
