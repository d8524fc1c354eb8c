// The longest event of the UI thread while a list page receives what once held the window:
// - the forum with a thread whose title and content are 3,000,000 characters each;
// - the forum with a page of 1,000 threads, then scrolled to its end a screen at a time, as a
//   candidate flicking through it would (one step a frame);
// - the notifications page over a stored announcement with a 3,000,000-character title.
// Each case runs from the page's opening until the page has shown its list and stayed idle for
// a while; beside it, in the same run, the idle baseline: the same window open with nothing to
// do but a frame timer. Wall time and the UI thread's own CPU time of the longest event are
// printed (on a loaded machine the CPU time is what the page itself cost).
// Usage: bench_list_pages [runs] (default 3; the figures are the worst of the runs);
// offscreen unless QT_QPA_PLATFORM says otherwise.
#include "bench_timing.h"
#include "database/app_notification_db.h"
#include "database/db_connection.h"
#include "fake_web_service.h"
#include "fragments/forum/forum_page_fragment.h"
#include "heavy_replies.h"
#include "pages/forum/forum_routes.h"
#include "pages/forum/list_threads_page.h"
#include "pages/notifications/notifications_page.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/window_metrics.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/core/asset_bundle.h"
#include "util/core/json.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace wf;
using namespace wf::test;

namespace {

constexpr int kSettleMs = 500;
constexpr int kDeadlineMs = 120000;

using bench::threadCpuNs;

// Times every outermost event the UI thread handles.
class TimingApp : public QApplication {
 public:
  using QApplication::QApplication;
  bool counting = false;
  qint64 longestNs = 0;
  qint64 longestCpuNs = 0;
  int events = 0;

  void reset() {
    longestNs = longestCpuNs = 0;
    events = 0;
  }

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_ > 0 || !counting) {
      ++depth_;
      const bool result = QApplication::notify(receiver, event);
      --depth_;
      return result;
    }
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu = threadCpuNs();
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    longestNs = std::max(longestNs, wall.nsecsElapsed());
    longestCpuNs = std::max(longestCpuNs, threadCpuNs() - cpu);
    ++events;
    return result;
  }

 private:
  int depth_ = 0;
};

TimingApp* timingApp() { return static_cast<TimingApp*>(qApp); }

struct Figure {
  double wallMs = 0;
  double cpuMs = 0;
  void keepWorst(const TimingApp& app) {
    wallMs = std::max(wallMs, double(app.longestNs) / 1e6);
    cpuMs = std::max(cpuMs, double(app.longestCpuNs) / 1e6);
  }
};

// Runs the event loop until `done` holds (or the deadline), then for the settle time.
bool runUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(kDeadlineMs);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QDeadlineTimer settle(kSettleMs);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// A window as the app's: a navigator at 1280x720 with the forum's routes, frames ticking.
struct Window {
  std::unique_ptr<Navigator> nav;
  QTimer frames;
  Window() {
    ControllerRegistry::clearForTests();
    ControllerRegistry::put(std::make_unique<ForumStateManager>());
    RouteGenerator::clearPagesForTests();
    registerForumRoutes();
    nav = std::make_unique<Navigator>();
    nav->resize(1280, 720);
    WindowMetrics::setRoot(nav.get());
    auto* home = new QWidget;
    nav->push(home);
    nav->show();
    QObject::connect(&frames, &QTimer::timeout, nav.get(), [this] { nav->update(); });
    frames.start(16);
    runUntil([] { return true; });
  }
  ~Window() {
    nav.reset();
    WindowMetrics::setRoot(nullptr);
    RouteGenerator::clearPagesForTests();
    ControllerRegistry::clearForTests();
  }
};

Figure idleBaseline() {
  Window window;
  TimingApp* app = timingApp();
  app->reset();
  app->counting = true;
  QDeadlineTimer idle(1000);
  while (!idle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  app->counting = false;
  Figure f;
  f.keepWorst(*app);
  return f;
}

// The forum opened on `reply`; with `scroll`, then flicked to the end a screen a frame.
Figure forum(const FakeReply& reply, bool scroll, int* built) {
  FakeWebService service;
  service.setReply("GET", "/forum/api/threads", reply);
  Window window;
  TimingApp* app = timingApp();
  app->reset();
  app->counting = true;
  window.nav->pushNamed(QStringLiteral("/forum-list-threads"));
  auto* page = qobject_cast<ListThreadsPage*>(window.nav->currentPage());
  ForumPageFragment* fragment = page->fragment();
  const bool shown = runUntil([&] {
    return !ForumStateManager::instance()->isLoading() && ForumStateManager::instance()->page() &&
           fragment->threadList() && fragment->threadList()->builtCount() > 0;
  });
  if (!shown) std::fprintf(stderr, "the forum did not show its list in time\n");
  if (scroll && fragment->threadList()) {
    PlatformList* list = fragment->threadList();
    QScrollBar* bar = list->verticalScrollBar();
    QDeadlineTimer deadline(kDeadlineMs);
    while ((list->builtCount() < list->itemCount() || bar->value() < bar->maximum()) && !deadline.hasExpired()) {
      bar->setValue(bar->value() + list->viewport()->height());
      QDeadlineTimer frame(16);
      while (!frame.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    runUntil([] { return true; });
  }
  app->counting = false;
  if (built) *built = fragment->threadList() ? fragment->threadList()->builtCount() : 0;
  Figure f;
  f.keepWorst(*app);
  return f;
}

Figure notifications() {
  const QJsonObject item = HeavyReplies::hugeTitleAnnouncement(1);
  AppNotificationDb().createIfNotExists(AppNotification::fromJson(parseJson(QJsonDocument(item).toJson().toStdString())))
      .waitForFinished();
  Window window;
  TimingApp* app = timingApp();
  app->reset();
  app->counting = true;
  auto* page = new NotificationsPage;
  window.nav->push(page);
  if (!runUntil([page] { return page->isLoaded(); })) std::fprintf(stderr, "the notifications did not load in time\n");
  app->counting = false;
  Figure f;
  f.keepWorst(*app);
  return f;
}

void print(const char* what, const Figure& f, const Figure& idle) {
  std::printf("%-44s longest event %8.1f ms wall %8.1f ms CPU   (idle %5.1f ms wall %5.1f ms CPU)\n", what, f.wallMs,
              f.cpuMs, idle.wallMs, idle.cpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir data;
  QDir().mkpath(data.path() + "/support");
  qputenv("WF_APP_SUPPORT_DIR", (data.path() + "/support").toUtf8());
  qputenv("WF_DOCUMENTS_DIR", data.path().toUtf8());
  TimingApp app(argc, argv);
  const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 3;
  PartnerParams::setPartner("wrenfield");

  Figure idle, huge, many, notes;
  int built = 0;
  for (int run = 0; run < runs; ++run) {
    const Figure i = idleBaseline();
    idle.wallMs = std::max(idle.wallMs, i.wallMs);
    idle.cpuMs = std::max(idle.cpuMs, i.cpuMs);
    const Figure h = forum(HeavyReplies::hugeTitleForum(), false, nullptr);
    huge.wallMs = std::max(huge.wallMs, h.wallMs);
    huge.cpuMs = std::max(huge.cpuMs, h.cpuMs);
    const Figure m = forum(HeavyReplies::thousandThreadForum(), true, &built);
    many.wallMs = std::max(many.wallMs, m.wallMs);
    many.cpuMs = std::max(many.cpuMs, m.cpuMs);
    const Figure n = notifications();
    notes.wallMs = std::max(notes.wallMs, n.wallMs);
    notes.cpuMs = std::max(notes.cpuMs, n.cpuMs);
  }
  std::printf("worst of %d runs\n", runs);
  print("forum, 3,000,000-character title", huge, idle);
  print("forum, 1,000 threads, scrolled to the end", many, idle);
  std::printf("%-44s %d of %d cards built\n", "", built, HeavyReplies::kManyThreads);
  print("notifications, 3,000,000-character title", notes, idle);
  db::DbConnection::instance().restartForTests();
  return 0;
}
