// A heavy study note (formula_note.html beside this file: 336 formulas, tables and worked
// examples) opened on the reading page as the app opens it ("/display-html-page" pushed on the
// root navigator), in the wide (1280x720) and the narrow (400x800) window:
// - cold: the first note of the process; warm: the same note opened again, as each visit
//   builds the page anew;
// - from the push to the end of the first frame (the first screen shown), and to the end of the
//   build (every part of the note built and laid out);
// - the longest single UI event from the push until the build has ended and the page has been
//   idle a while: what a click arriving meanwhile could wait for.
// Beside each, in the same run, the baselines: a bare page pushed and painted, the longest event
// of the same window left idle, and the note built in one go (one event) at the page's width.
// The push is one event of its own, as a tap's. Each run is a process of its own (so each has its cold
// open, in the wide window); every figure is printed for each run, with the load average.
// Usage: bench_study_note [runs [warm opens]] (default 3 runs, 10 warm opens each); offscreen
// unless QT_QPA_PLATFORM says otherwise. With WF_BENCH_SHOTS set to a folder (and a window
// system), the screen at the first frame and once built, of the first warm open in the wide window.
#include "bench_timing.h"
#include "watching_app.h"

#include "dto/route_arguments.h"
#include "first_use_run.h"
#include "fragments/exam/exam_course_page.h"
#include "models/course.h"
#include "models/topic.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/materials/load_study_materials.h"
#include "pages/study/study_pages_routes.h"
#include "support/html/html_display.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/core/asset_bundle.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <cstdio>

using namespace wf;

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kIdleMs = 300;  // after the build: what the page still does then counts too
constexpr double kEventGoalMs = 8;

using bench::watchingApp;

struct Open {
  double firstFrameMs = -1;  // push to the end of the first frame
  double builtMs = -1;       // push to the end of the build
  double longestMs = 0;      // the longest UI event from the push to the end of the idle spell
  double longestCpuMs = 0;
  QByteArray longestWhat;
  int parts = 0;  // text views of the note, once built
  int width = 0;  // the note's, on the page
};

// The longest outermost event recorded since `from`.
void keepLongest(Open& open, qint64 from) {
  for (const auto& e : watchingApp()->recorded) {
    if (e.at < from || double(e.ns) / 1e6 <= open.longestMs) continue;
    open.longestMs = double(e.ns) / 1e6;
    open.longestCpuMs = double(e.cpuNs) / 1e6;
    open.longestWhat = e.receiver + " (event " + QByteArray::number(int(e.type)) + ")";
  }
}

// Runs `work` as the handling of one event, as a tap's handler runs it, so that it is timed as one.
class AsEvent : public QObject {
 public:
  explicit AsEvent(std::function<void()> work) : work_(std::move(work)) { setObjectName(QStringLiteral("push")); }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    work_();
    return true;
  }

 private:
  std::function<void()> work_;
};

void runAsEvent(std::function<void()> work) {
  AsEvent receiver(std::move(work));
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&receiver, &event);
}

void runEvents(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The note pushed as the study materials push a topic's note; timed to its first frame, then
// until it is built, then idle.
Open openNote(Navigator& nav, const std::shared_ptr<HtmlPageFile>& file, bool shotThisOpen) {
  auto* app = watchingApp();
  app->recorded.clear();
  app->record = true;
  const qint64 start = app->clock.nsecsElapsed();
  Open open;
  const bench::FrameTiming frame = bench::timeFrame(
      [&] {
        runAsEvent([&] { nav.pushNamed(QStringLiteral("/display-html-page"), file); });
        return nav.currentPage();
      },
      kDeadlineMs);
  open.firstFrameMs = frame.frameMs;
  // The screen as the window system has it, at the end of the first frame and once built.
  const QString shots = qEnvironmentVariable("WF_BENCH_SHOTS");
  auto shoot = [&](const char* name) {
    if (shots.isEmpty() || !shotThisOpen) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/" + name + ".png");
  };
  shoot("note_first_frame");
  auto* page = qobject_cast<DisplayHtmlPage*>(nav.currentPage());
  html::HtmlDisplay* display = page ? page->display() : nullptr;
  QDeadlineTimer deadline(kDeadlineMs);
  while (display && !display->isComplete() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (display && display->isComplete()) {
    // The last part's layout and paint: one more frame.
    bench::timeFrame([&] { return static_cast<QWidget*>(page); }, 50);
    open.builtMs = double(app->clock.nsecsElapsed() - start) / 1e6;
    shoot("note_built");
    open.parts = int(display->textViews().size());
    open.width = display->width();
  }
  runEvents(kIdleMs);
  app->record = false;
  keepLongest(open, start);
  return open;
}

// The baselines: a bare page pushed and painted; the window left idle.
double barePage(Navigator& nav) {
  const bench::FrameTiming t = bench::timeFrame(
      [&] {
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        nav.push(page);
        return nav.currentPage();
      },
      kDeadlineMs);
  nav.pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  runEvents(50);
  return t.frameMs;
}

double idleLongest() {
  auto* app = watchingApp();
  app->recorded.clear();
  app->record = true;
  const qint64 start = app->clock.nsecsElapsed();
  runEvents(kIdleMs);
  app->record = false;
  Open idle;
  keepLongest(idle, start);
  return idle.longestMs;
}

struct Layout {
  const char* name;
  QSize size;
};

// The note built in one go, as the page built it before it was built in parts: the display made
// and laid out at the page's reading width.
double builtAtOnce(const QString& html, int width) {
  return bench::medianMs(3, [&] {
    html::HtmlDisplay display(html);
    (void)display.heightForWidth(width);
  });
}

// `primed`: the exam page's first-use work (its maths font and formulas) has run first, as the
// program runs it while idle after its start; only the cold open is printed then.
bool runOnce(int run, int warmOpens, bool primed, const std::shared_ptr<HtmlPageFile>& file, const QString& html) {
  bool cold = true;  // the first open of the process
  for (const Layout layout : {Layout{"wide 1280x720", QSize(1280, 720)}, Layout{"narrow 400x800", QSize(400, 800)}}) {
    Navigator nav;
    nav.resize(layout.size);
    WindowMetrics::setRoot(&nav);
    watchingApp()->window = &nav;
    nav.show();
    nav.push(new QWidget);  // the topic list under the note
    runEvents(100);
    std::vector<Open> opens;
    for (int i = 0; i < warmOpens + 1; ++i) {
      // WF_BENCH_SHOTS (a folder): the screen of the first warm open in the wide window.
      opens.push_back(openNote(nav, file, i == 1 && layout.size.width() > 1000));
      if (opens.back().firstFrameMs < 0 || opens.back().builtMs < 0) {
        std::printf("%s: the note did not show or finish within the deadline\n", layout.name);
        return false;
      }
      nav.pop();
      // The page goes now, as the app's loop deletes it, not within the next open.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      runEvents(50);
    }
    std::vector<double> bare, idle;
    for (int i = 0; i < 5; ++i) {
      bare.push_back(barePage(nav));
      idle.push_back(idleLongest());
    }
    const int readingWidth = opens.back().width;
    const double atOnce = builtAtOnce(html, readingWidth);
    WindowMetrics::setRoot(nullptr);
    watchingApp()->window = nullptr;

    std::vector<double> first, built, longest, longestCpu;
    const Open* worst = &opens[1];
    for (std::size_t i = 1; i < opens.size(); ++i) {
      first.push_back(opens[i].firstFrameMs);
      built.push_back(opens[i].builtMs);
      longest.push_back(opens[i].longestMs);
      longestCpu.push_back(opens[i].longestCpuMs);
      if (opens[i].longestMs > worst->longestMs) worst = &opens[i];
    }
    const Open& first_ = opens.front();
    if (primed) {
      std::printf("run %d, %s, after the program's first-use work; load average %s\n", run, layout.name,
                  qPrintable(bench::loadAverage()));
      std::printf(
          "  cold: first frame %6.2f ms, built %7.2f ms, longest event %6.2f ms (CPU %5.2f): %s  goal: <= %.0f\n",
          first_.firstFrameMs, first_.builtMs, first_.longestMs, first_.longestCpuMs, first_.longestWhat.constData(),
          kEventGoalMs);
      return true;
    }
    std::printf("run %d, %s, %d parts; load average %s\n", run, layout.name, first_.parts,
                qPrintable(bench::loadAverage()));
    std::printf("  %s: first frame %6.2f ms, built %7.2f ms, longest event %6.2f ms (CPU %5.2f): %s\n",
                cold ? "cold" : "first at this size", first_.firstFrameMs, first_.builtMs, first_.longestMs,
                first_.longestCpuMs, first_.longestWhat.constData());
    cold = false;
    std::printf("  warm (%d opens): first frame median %6.2f ms (worst %6.2f), built median %7.2f ms\n", warmOpens,
                bench::median(first), bench::percentile(first, 1), bench::median(built));
    std::printf("  warm: longest event median %6.2f ms, worst %6.2f (CPU %5.2f): %s  goal: <= %.0f\n",
                bench::median(longest), worst->longestMs, worst->longestCpuMs, worst->longestWhat.constData(),
                kEventGoalMs);
    std::printf(
        "  baseline: bare page pushed, end of frame median %5.2f ms; idle window, longest event median %5.2f ms\n",
        bench::median(bare), bench::median(idle));
    std::printf("  baseline: the note built in one go (one event), %d wide, median %6.2f ms\n", readingWidth, atOnce);
  }
  return true;
}

}  // namespace

// Each run in a process of its own, so that each has its cold open; then one more whose cold
// open follows the program's first-use work.
int runEach(int runs, int warmOpens) {
  for (int run = 1; run <= runs; ++run) {
    for (const bool primed : {false, true}) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedChannels);
      QStringList args{QStringLiteral("run"), QString::number(run), QString::number(primed ? 1 : warmOpens)};
      if (primed) args << QStringLiteral("primed");
      child.start(QCoreApplication::applicationFilePath(), args);
      if (!child.waitForFinished(300'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("run %d failed\n", run);
        return 1;
      }
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2 || QString(argv[1]) != "run") {
    QCoreApplication parent(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return runEach(argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 3,
                   argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 10);
  }
  QTemporaryDir support;
  qputenv("WF_APP_SUPPORT_DIR", support.path().toUtf8());
  qputenv("WF_DOCUMENTS_DIR", support.path().toUtf8());
  bench::WatchingApp app(argc, argv);
  app.clock.start();
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // figures only
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) AssetBundle::setRoot(QStringLiteral(WF_BENCH_ASSET_ROOT));
  const int run = argc > 2 ? QString(argv[2]).toInt() : 1;
  const int warmOpens = argc > 3 ? std::max(1, QString(argv[3]).toInt()) : 10;
  const bool primed = argc > 4 && QString(argv[4]) == QLatin1String("primed");
  PartnerParams::setPartner("wrenfield");
  PrefsHandler::init().waitForFinished();
  RouteGenerator::clearPagesForTests();
  registerStudyPagesRoutes();
  (void)QFontDatabase::families();  // the app lists the system's fonts on a thread of its own

  QFile source(QStringLiteral(WF_BENCH_NOTE));
  if (!source.open(QIODevice::ReadOnly)) {
    std::printf("cannot read %s\n", WF_BENCH_NOTE);
    return 1;
  }
  Topic topic;
  topic.id = 251;
  topic.title = QStringLiteral("Revision note");
  topic.content = QString::fromUtf8(source.readAll());
  Course course;
  course.id = 2;
  course.course_code = QStringLiteral("MTH");
  const std::shared_ptr<HtmlPageFile> file = LoadStudyMaterials::getHtmlPageFile(topic, course);
  if (run == 1)
    std::printf("study note: %lld formulas, %lld characters\n",
                qlonglong(topic.content->count(QStringLiteral("<math"))), qlonglong(topic.content->size()));
  if (primed && !bench::runFirstUse(
                    stdout, ExamCoursePage::kFirstUseName,
                    [](std::function<void()> done) { ExamCoursePage::prepareFirstUse(std::move(done)); }, kDeadlineMs))
    return 1;
  return runOnce(run, warmOpens, primed, file, *topic.content) ? 0 : 1;
}
