/*
 * Turns a route name and an argument into a page. The fixed table says which names exist and how
 * each takes its argument; a separate map holds the pages plugged in for them, so a page must be
 * plugged before it is asked for. An unknown name, a name with no page or a refused argument gives
 * the error page. A plugged page can also carry ahead steps, and runAhead works through such a
 * list one a turn while the given page stays on top.
 */
#include "support/route/route_generator.h"

#include "pages/error/error_page.h"
#include "support/route/navigator.h"
#include "util/core/clock.h"

#include <QPointer>

#include <map>
#include <memory>

namespace wf {
namespace {

struct Plugged {
  std::function<bool(const std::any&)> accepts;
  std::function<QWidget*(const std::any&)> build;
  std::function<std::vector<RouteGenerator::AheadStep>()> ahead;
};

std::map<QString, Plugged>& pages() {
  static std::map<QString, Plugged> map;
  return map;
}

using T = RouteArgTest;

}  // namespace

const std::vector<RouteGenerator::Route>& RouteGenerator::table() {
  static const std::vector<Route> routes = {
      {"/home", T::Cast, {}},                     // start tab index (int)
      {"/", T::None, {}},                         // splash screen
      {"/user-details-page", T::Cast, {}},        // User (absent: a new user)
      {"/select-event-courses", T::Class, {}},    // Event
      {"/exam-page", T::Class, {}},               // Exam
      {"/select-exam-course-page", T::Text, {}},  // content folder
      {"/prepare-exam-page", T::Class, {}},       // ExamPrepareDto
      {"/feedback-page", T::NoneOrClass, {}},     // User, not handed to the page
      {"/list-saved-result-page", T::None, {}},
      {"/list-bookmarked-questions-page", T::None, {}},
      {"/list-novel-page", T::None, {}},
      {"/list-tlc-chapters-page", T::None, {}},
      {"/select-practice-type-page", T::None, {}},
      {"/display-html-page", T::Class, {}},            // HtmlPageFile
      {"/list-courses-page", T::Class, {}},            // ListCourseDetail
      {"/list-courses-grid-page", T::Class, {}},       // ListCourseDetail
      {"/list-topics-page", T::Class, {}},             // ListTopicDetail
      {"/select-practice-topic-page", T::Class, {}},   // SelectPracticeTopicArg
      {"/prepare-topic-practice-page", T::Class, {}},  // SelectPracticeTopicArg
      {"/exam-preview-page", T::Class, {}},            // ExamResult
      {"/exam-course-preview-page", T::Map, {"exam_result", "exam_course_result"}},
      {"/preview-bookmarked-question-page", T::Class, {}},  // BookmarkedQuestion
      {"/event-exam-completed-message-page", T::None, {}},
      {"list-challenge-events", T::None, {}},
      {"select-challenge-courses", T::Class, {}},         // Event
      {"list-challenge-leaderboard-page", T::Class, {}},  // Event
      {"/subject-result-details-page", T::Map, {"exam", "exam_course"}},
      {"/prepare-retake-exam-page", T::Class, {}},  // RetakeExamDto
      {"/contact-us-page", T::None, {}},
      {"/forum-create-thread", T::None, {}},
      {"/forum-list-threads", T::None, {}},
      {"/forum-show-threads", T::Class, {}},  // Thread
      {"course-performance-page", T::None, {}},
      {"topic-performance-page", T::Class, {}},         // Course
      {"topic-performance-detail-page", T::Class, {}},  // CourseTopicPerformance
      {"/practice-reminder-settings", T::None, {}},
      {"/flash-card-practice-page", T::Class, {}},  // FlashCardPracticeDto
      {"/notifications-page", T::None, {}},
      {"/notification-test-page", T::None, {}},
  };
  return routes;
}

const RouteGenerator::Route* RouteGenerator::find(const QString& name) {
  // Names are compared whole, leading slash included: "list-challenge-events" is found,
  // "/list-challenge-events" is not.
  for (const Route& route : table())
    if (route.name == name) return &route;
  return nullptr;
}

QWidget* RouteGenerator::errorPage() { return new ErrorPage; }

QWidget* RouteGenerator::generateRoute(const RouteSettings& settings) {
  const Route* route = find(settings.name);
  if (!route) return errorPage();
  auto it = pages().find(route->name);
  if (it == pages().end()) return errorPage();
  const Plugged& page = it->second;
  const std::any& arg = settings.argument;
  bool ok = false;
  switch (route->test) {
    // An argument given to a None route is dropped; the page is built with an empty one.
    case T::None: return page.build(std::any());
    case T::Class:
    case T::Text:
    // A missing argument is put to accepts too: "/exam-page" without one opens only if accepts
    // takes an empty std::any.
    case T::Map: ok = page.accepts(arg); break;
    case T::NoneOrClass:
    // Here a missing argument passes without asking accepts, so "/home" can be opened with none;
    // one that is given must still be accepted.
    case T::Cast: ok = !arg.has_value() || page.accepts(arg); break;
  }
  if (!ok) return errorPage();
  QWidget* built = page.build(arg);
  return built ? built : errorPage();
}

bool RouteGenerator::plug(const QString& name, std::initializer_list<RouteArgTest> shapes, Accepts accepts,
                          Build build) {
  const Route* route = find(name);
  if (!route) {
    log("No route named " + name);
    return false;
  }
  // The table's shape must be among those the caller can handle. setPage offers only None, so
  // using it for "/exam-page" is logged and refused.
  if (std::find(shapes.begin(), shapes.end(), route->test) == shapes.end() || !build) {
    log("Route " + name + " does not take its argument that way");
    return false;
  }
  // Plugging a name again replaces its page and clears its ahead steps, so setAhead has to come
  // after.
  pages()[name] = Plugged{std::move(accepts), std::move(build), {}};
  return true;
}

bool RouteGenerator::setPage(const QString& name, std::function<QWidget*()> make) {
  // An empty make goes on as an empty build, which plug refuses. Wrapped in the lambda it would
  // look callable and throw only when the page is opened.
  if (!make) return plug(name, {T::None}, {}, {});
  return plug(name, {T::None}, {}, [make](const std::any&) { return make(); });
}

bool RouteGenerator::setAhead(const QString& name, std::function<std::vector<AheadStep>()> steps) {
  auto it = pages().find(name);
  if (it == pages().end()) {
    log("Route " + name + " has no page to build ahead of");
    return false;
  }
  it->second.ahead = std::move(steps);
  return true;
}

std::vector<RouteGenerator::AheadStep> RouteGenerator::ahead(const QString& name) {
  auto it = pages().find(name);
  if (it == pages().end() || !it->second.ahead) return {};
  return it->second.ahead();
}

namespace {

// Runs step next and books the following one for a later turn. PageAhead's six steps (make, lay
// out, four bands) run as next 0 to 5, and done is called at next 6, a turn after the last.
void runAheadFrom(std::shared_ptr<const std::vector<RouteGenerator::AheadStep>> steps, std::size_t next,
                  QPointer<QWidget> page, QObject* context, std::function<void()> done) {
  Navigator* nav = Navigator::instance();
  // Once the page has died or is no longer on top, the chain ends here and done is not called.
  if (!page || !nav || nav->currentPage() != page) return;
  if (next >= steps->size()) {
    if (done) done();
    return;
  }
  (*steps)[next](context);
  Clock::singleShot(0, page, [steps, next, page, context, done = std::move(done)] {
    runAheadFrom(steps, next + 1, page, context, done);
  });
}

}  // namespace

void RouteGenerator::runAhead(std::vector<AheadStep> steps, QWidget* page, QObject* context,
                              std::function<void()> done) {
  // The first step runs within this call; with an empty list, done does. context is a plain
  // pointer, so it must stay valid for as long as the steps use it.
  runAheadFrom(std::make_shared<const std::vector<AheadStep>>(std::move(steps)), 0, page, context, std::move(done));
}

void RouteGenerator::clearPagesForTests() { pages().clear(); }

}  // namespace wf
