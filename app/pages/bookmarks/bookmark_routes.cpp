/*
 * Registers the routes of the bookmark pages with the route generator. The list page is built
 * without an argument, while the preview takes the shared bookmark record that a card of the list
 * pushes with the route.
 */
#include "pages/bookmarks/bookmark_routes.h"

#include "pages/bookmarks/list_bookmarked_questions_page.h"
#include "pages/bookmarks/preview_bookmarked_question.h"
#include "support/route/route_generator.h"

namespace wf {

void registerBookmarkRoutes() {
  RouteGenerator::setPage(QStringLiteral("/list-bookmarked-questions-page"),
                          [] { return static_cast<QWidget*>(new ListBookmarkedQuestionsPage); });
  RouteGenerator::setPage<std::shared_ptr<BookmarkedQuestion>>(
      QStringLiteral("/preview-bookmarked-question-page"), [](const std::shared_ptr<BookmarkedQuestion>& bookmark) {
        return static_cast<QWidget*>(new PreviewBookmarkedQuestion(bookmark));
      });
}

}  // namespace wf
