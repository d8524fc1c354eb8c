/*
 * Makes the home page's tab list for an edition, each tab holding a factory that builds its
 * content only when called.
 */
#include "pages/home/home_tab.h"

#include "fragments/home/home_hooks.h"
#include "fragments/home/main_page/main_page_fragment.h"
#include "fragments/profile/user_profile_fragment.h"
#include "util/partners/partner_params.h"

namespace wf::main_page_components {

std::vector<HomeTab> tabPagesFor(const PartnerParams& edition) {
  std::vector<HomeTab> tabs;
  tabs.push_back({[] { return new MainPageFragment; }, "Home", "home", &MainPageFragment::buildStripAhead});
  if (edition.hasForum()) tabs.push_back({[] { return HomeHooks::makeForumTab(); }, "Forum", "groups"});
  if (edition.hasTutor()) tabs.push_back({[] { return HomeHooks::makeTutorTab(); }, "Tutor", "description"});
  // Last, so its index varies: 1 with neither forum nor tutor, 3 with both.
  tabs.push_back({[] { return new UserProfileFragment; }, "Profile", "person"});
  return tabs;
}

// Built on the first call and then fixed, so indexes and references into it stay valid.
const std::vector<HomeTab>& tabPages() {
  static const std::vector<HomeTab> tabs = tabPagesFor(PartnerParams::instance());
  return tabs;
}

}  // namespace wf::main_page_components
