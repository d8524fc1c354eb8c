#include "pages/splash/front_door_routes.h"

#include "models/user.h"
#include "pages/splash/splash_screen_page.h"
#include "pages/user_details/user_details_page.h"
#include "support/route/route_generator.h"

#include <memory>

namespace wf {

void registerFrontDoorRoutes() {
  RouteGenerator::setPage("/", [] { return new SplashScreenPage; });
  // The page edits a copy: the caller's user stays as it is until "Submit".
  RouteGenerator::setOptionalPage<std::shared_ptr<User>>(
      "/user-details-page", [](std::optional<std::shared_ptr<User>> user) -> QWidget* {
        return new UserDetailsPage(user ? std::optional<User>(**user) : std::nullopt);
      });
}

}  // namespace wf
