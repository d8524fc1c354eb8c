// The longest event of the UI thread while a list page receives what once held the window:
// - the forum with a thread whose title and content are 3,000,000 characters each;
// - the forum with a page of 1,000 threads, then scrolled to its end a screen at a time, as a
//   candidate flicking through it would (one step a frame);
// - the notifications page open while the fetch of the announcements brings one whose title is
//   3,000,000 characters: the reply read, the announcement stored, the page showing it.
// Each case runs from the page's opening until the page has shown its list and stayed idle for
// a while; beside it, in the same run, the idle baseline: the same window open with nothing to
// do but a frame timer. The fake web service answers from a thread of its own, so the figures
// are the program's alone. Wall time and the UI thread's own CPU time of the longest event are
// printed (on a loaded machine the CPU time is what the page itself cost).
// Usage: bench_list_pages [runs] (default 3; each run's figures, then the worst of the runs);
// offscreen unless QT_QPA_PLATFORM says otherwise.
#include "actions/announcements/retrieve_notifications.h"
#include "bench_timing.h"
#include "components/status_switch.h"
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
#include "service_thread.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace wf;
using namespace wf::test;

namespace {

constexpr int kSettleMs = 500;
constexpr int kDeadlineMs = 120000;

using bench::ServiceThread;
using bench::threadCpuNs;

// Times every outermost event the UI thread handles.
class TimingApp : public QApplication {
 public:
  using QApplication::QApplication;
  bool counting = false;
  qint64 longestNs = 0;
  qint64 longestCpuNs = 0;
  int events = 0;
  // What the longest event was: its receiver's class and the event's type.
  const char* longestReceiver = "";
  int longestType = 0;

  void reset() {
    longestNs = longestCpuNs = 0;
    events = 0;
    longestReceiver = "";
    longestType = 0;
  }

  bool notify(QObject* receiver, QEvent* event) override {
    // The service's thread delivers its own events: only the UI thread's are timed.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    if (depth_ > 0 || !counting) {
      ++depth_;
      const bool result = QApplication::notify(receiver, event);
      --depth_;
      return result;
    }
    const char* receiverClass = receiver->metaObject()->className();
    const int type = event->type();
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu = threadCpuNs();
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    if (wall.nsecsElapsed() > longestNs) {
      longestNs = wall.nsecsElapsed();
      longestReceiver = receiverClass;
      longestType = type;
    }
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
  QString what;  // the longest event: receiver and event type
  void keepWorst(const TimingApp& app) {
    if (double(app.longestNs) / 1e6 > wallMs)
      what = QStringLiteral("%1, event %2").arg(QString::fromLatin1(app.longestReceiver)).arg(app.longestType);
    wallMs = std::max(wallMs, double(app.longestNs) / 1e6);
    cpuMs = std::max(cpuMs, double(app.longestCpuNs) / 1e6);
  }
  void keepWorst(const Figure& run) {
    if (run.wallMs > wallMs) what = run.what;
    wallMs = std::max(wallMs, run.wallMs);
    cpuMs = std::max(cpuMs, run.cpuMs);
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
Figure forum(ServiceThread& service, const FakeReply& reply, bool scroll, int* built) {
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

// A fresh database folder for each run, so that every run's fetch stores the announcement anew.
void freshDatabase(const QString& folder) {
  QDir().mkpath(folder);
  qputenv("WF_APP_SUPPORT_DIR", folder.toUtf8());
  db::DbConnection::instance().restartForTests();
}

// The notifications page opened with nothing stored, as the bell starts the fetch: the reply
// brings one announcement whose title is 3,000,000 characters.
Figure notifications(ServiceThread& service, const QString& folder) {
  freshDatabase(folder);
  QJsonObject item = HeavyReplies::hugeTitleAnnouncement(1);
  item["message"] = QStringLiteral("Mock exam week starts on Monday.");
  const QByteArray data = QJsonDocument(QJsonArray{item}).toJson(QJsonDocument::Compact);
  service.setReply("POST", "/api/announcements/{lastId}", FakeReply::envelope(true, "Done", data));
  Window window;
  TimingApp* app = timingApp();
  app->reset();
  app->counting = true;
  auto* page = new NotificationsPage;
  window.nav->push(page);
  RetrieveNotifications::run(nullptr, {});
  auto shown = [page] {
    auto* list = qobject_cast<PlatformList*>(page->status()->content());
    return !RetrieveNotifications::isInFlight() && page->isLoaded() && page->notifications().size() == 1 && list &&
           list->builtCount() == 1;
  };
  if (!runUntil(shown)) std::fprintf(stderr, "the notifications did not show the announcement in time\n");
  app->counting = false;
  Figure f;
  f.keepWorst(*app);
  return f;
}

void print(const char* what, const Figure& f, const Figure& idle) {
  std::printf("%-44s longest event %8.1f ms wall %8.1f ms CPU   (idle %5.1f ms wall %5.1f ms CPU)   %s\n", what,
              f.wallMs, f.cpuMs, idle.wallMs, idle.cpuMs, qPrintable(f.what));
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
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) AssetBundle::setRoot(QStringLiteral(WF_BENCH_ASSET_ROOT));
  const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 3;
  PartnerParams::setPartner("wrenfield");

  ServiceThread service;
  Figure idle, huge, many, notes;
  int built = 0;
  for (int run = 0; run < runs; ++run) {
    // Each run's figures beside that run's idle baseline, with the machine's load then.
    const Figure runIdle = idleBaseline();
    const Figure runHuge = forum(service, HeavyReplies::hugeTitleForum(), false, nullptr);
    const Figure runMany = forum(service, HeavyReplies::thousandThreadForum(), true, &built);
    const Figure runNotes = notifications(service, data.path() + QStringLiteral("/run%1").arg(run));
    std::printf("run %d; load average %s\n", run + 1, qPrintable(bench::loadAverage()));
    print("forum, 3,000,000-character title", runHuge, runIdle);
    print("forum, 1,000 threads, scrolled to the end", runMany, runIdle);
    print("notifications, fetch of a 3,000,000-char title", runNotes, runIdle);
    idle.keepWorst(runIdle);
    huge.keepWorst(runHuge);
    many.keepWorst(runMany);
    notes.keepWorst(runNotes);
  }
  std::printf("worst of %d runs (goal: no event over 8 ms)\n", runs);
  print("forum, 3,000,000-character title", huge, idle);
  print("forum, 1,000 threads, scrolled to the end", many, idle);
  std::printf("%-44s %d of %d cards built\n", "", built, HeavyReplies::kManyThreads);
  print("notifications, fetch of a 3,000,000-char title", notes, idle);
  db::DbConnection::instance().restartForTests();
  return 0;
}
