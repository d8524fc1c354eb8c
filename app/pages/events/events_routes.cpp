/*
 * Ties four route names to functions that make a new page at each call. The challenge list needs
 * no argument; the other three pages take a shared Event, which must not be null because their
 * constructors dereference it.
 */
#include "pages/events/events_routes.h"

#include "pages/events/challenge_leaderborad_page.h"
#include "pages/events/list_challenge_events.h"
#include "pages/events/select_event_course_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerEventsRoutes() {
  RouteGenerator::setPage(QStringLiteral("list-challenge-events"),
                          [] { return static_cast<QWidget*>(new ListChallengeEvents); });
  // ListChallengeEvents pushes this name and "select-challenge-courses" as literals with a shared
  // Event, so name and argument type must change in both places together.
  RouteGenerator::setPage<std::shared_ptr<Event>>(
      QStringLiteral("list-challenge-leaderboard-page"),
      [](const std::shared_ptr<Event>& event) { return static_cast<QWidget*>(new ChallengeLeaderboradPage(event)); });
  RouteGenerator::setPage<std::shared_ptr<Event>>(
      QStringLiteral("select-challenge-courses"),
      [](const std::shared_ptr<Event>& event) { return static_cast<QWidget*>(new SelectChallengeCoursesPage(event)); });
  RouteGenerator::setPage<std::shared_ptr<Event>>(
      QStringLiteral("/select-event-courses"),
      [](const std::shared_ptr<Event>& event) { return static_cast<QWidget*>(new SelectEventCoursePage(event)); });
}

}  // namespace wf
