#pragma once

namespace wf {
// "/list-bookmarked-questions-page" and "/preview-bookmarked-question-page".
void registerBookmarkRoutes();
}  // namespace wf
