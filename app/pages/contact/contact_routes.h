#pragma once

namespace wf {
// "/contact-us-page".
void registerContactRoutes();
}  // namespace wf
