/*
 * Ties the route names of the study pages to functions that create each page. It has to run before
 * one of these names is pushed.
 */
#include "pages/study/study_pages_routes.h"

#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/list_literature_novels.h"
#include "pages/study/literature/list_tlc_chapters.h"
#include "pages/study/subjects/list_courses_grid_page.h"
#include "pages/study/subjects/list_courses_page.h"
#include "pages/study/subjects/list_topics_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerStudyPagesRoutes() {
  // The type in angle brackets is the argument the route expects, so a caller must push exactly
  // this shared pointer type.
  RouteGenerator::setPage<std::shared_ptr<HtmlPageFile>>(
      "/display-html-page", [](const std::shared_ptr<HtmlPageFile>& file) { return new DisplayHtmlPage(file); });
  RouteGenerator::setPage<std::shared_ptr<ListCourseDetail>>(
      "/list-courses-page",
      [](const std::shared_ptr<ListCourseDetail>& detail) { return new ListCoursesPage(detail); });
  // Takes the same argument type as the plain list above, so only the route name chooses between
  // them.
  RouteGenerator::setPage<std::shared_ptr<ListCourseDetail>>(
      "/list-courses-grid-page",
      [](const std::shared_ptr<ListCourseDetail>& detail) { return new ListCoursesGridPage(detail); });
  RouteGenerator::setPage<std::shared_ptr<ListTopicDetail>>(
      "/list-topics-page", [](const std::shared_ptr<ListTopicDetail>& detail) { return new ListTopicsPage(detail); });
  // The two literature pages need no argument, and the cast makes the lambda return a plain
  // QWidget pointer.
  RouteGenerator::setPage("/list-novel-page", [] { return static_cast<QWidget*>(new ListLiteratureNovels); });
  RouteGenerator::setPage("/list-tlc-chapters-page", [] { return static_cast<QWidget*>(new ListTlcChapters); });
}

}  // namespace wf
