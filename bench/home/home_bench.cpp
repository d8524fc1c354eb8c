// The home page as the app opens it ("/home" pushed on the root navigator, every area's routes
// and home pieces registered), from the start of its build to its first paint and to the end of
// that frame:
// - cold: the first home page of the process (after a page with one line of text, as the
//   splash has painted before the home opens);
// - warm: later builds, as each return to the home makes the page anew.
// Beside each, in the same run, the baselines: a repaint of the built home page, and a bare page
// of the same size pushed and painted. After each step the page gets a short idle spell; the work
// it does then is reported too (its longest single event is what a click arriving then could
// wait for), and for the cold build, when the banner's picture is shown.
// The cold build is timed twice, each in a process of its own: as the program has it, after the
// home's first-use work (run while the splash is up), and without that work.
// Usage: bench_home [builds [wide|narrow [bare]]] (default 20 warm builds; both layouts, each
// with and without the first-use work); offscreen unless QT_QPA_PLATFORM says otherwise.
#include "bench_timing.h"
#include "first_use_run.h"
#include "watching_app.h"

#include "entry/page_routes.h"
#include "fragments/home/main_page/main_page_components.h"
#include "pages/home/home_page.h"
#include "support/route/app_start.h"
#include "support/route/navigator.h"
#include "support/responsive/window_metrics.h"
#include "util/core/asset_bundle.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>
#include <memory>
#include <vector>

using namespace wf;

namespace {

constexpr int kDeadlineMs = 5000;
constexpr int kIdleMs = 150;  // past the home's start-up actions (100 ms after its build)
constexpr int kMaximiseRounds = 10;
const QSize kMaximisedSize(1920, 1080);  // a desktop's screen

// Where the figures go: the program's standard output as it was at the start. The app's own log
// lines and Qt's messages are left out, so the figures stand together.
FILE* figures = stdout;

void keepOnlyFigures() {
  figures = fdopen(dup(STDOUT_FILENO), "w");
  std::setvbuf(figures, nullptr, _IOLBF, 0);
  if (!std::freopen("/dev/null", "w", stdout)) std::perror("/dev/null");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

using bench::WatchingApp;
using bench::watchingApp;

using Timing = bench::FrameTiming;

template <class Step>
Timing timeStep(Step step) {
  return bench::timeFrame(step, kDeadlineMs);
}

// The idle spell after a step.
struct Idle : bench::IdleSpells {
  void spell() { IdleSpells::spell(kIdleMs); }
};

void printOne(const char* what, const Timing& t, const char* goal) {
  std::fprintf(figures, "  %-44s paint %6.2f ms, end of frame %6.2f, UI thread CPU %6.2f%s\n", what, t.paintMs,
               t.frameMs, t.frameCpuMs, goal);
}

void print(const char* what, const std::vector<double>& ms, const char* goal) {
  std::fprintf(figures, "  %-44s median %6.2f ms, p95 %6.2f, worst %6.2f%s\n", what, bench::median(ms),
               bench::percentile(ms, 0.95), bench::percentile(ms, 1), goal);
}

// A page of the window's size with nothing on it but its fill (and, for the page shown before
// the home, one line of text).
QWidget* plainPage(bool withText) {
  auto* page = new QWidget;
  page->setObjectName("PlainPage");
  page->setAutoFillBackground(true);
  if (withText) {
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("The Best UTME CBT Practice Software")), 0, Qt::AlignCenter);
  }
  return page;
}

// Pushes a page and times it to its first frame; the navigator shows one page at a time.
Timing push(Navigator& nav, const std::function<QWidget*()>& make) {
  return timeStep([&] {
    nav.push(make());
    return nav.currentPage();
  });
}

// Milliseconds from now until the banner of the shown home page shows its picture; -1 when it
// has none or it did not come within the deadline.
double bannerArrival(Navigator& nav) {
  auto* banner = nav.currentPage()->findChild<ImageCarousel*>("Banner");
  if (!banner) return -1;
  QElapsedTimer t;
  t.start();
  QDeadlineTimer deadline(kDeadlineMs);
  while (!banner->showsPicture() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return banner->showsPicture() ? double(t.nsecsElapsed()) / 1e6 : -1;
}

bool runLayout(const QString& name, QSize size, int builds, bool firstUse) {
  Navigator nav;
  nav.resize(size);
  WindowMetrics::setRoot(&nav);
  watchingApp()->window = &nav;
  nav.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  Idle idle;
  std::fprintf(figures, "%s, %s:\n", qPrintable(name),
               firstUse ? "after the home's first-use work" : "without the first-use work");
  // As the program runs it while its splash is up.
  if (firstUse && !bench::runFirstUse(figures, HomePage::kFirstUseName, HomePage::prepareFirstUse, kDeadlineMs))
    return false;

  const Timing text = push(nav, [] { return plainPage(true); });
  idle.spell();
  const Timing cold = push(nav, [&] {
    nav.pushNamed("/home");
    return nav.currentPage();
  });
  const double arrival = bannerArrival(nav);
  idle.spell();
  const Timing coldRepaint = bench::timeRepaint(nav.currentPage(), kDeadlineMs);
  nav.pop();
  idle.spell();
  if (text.frameMs < 0 || cold.frameMs < 0 || coldRepaint.frameMs < 0) {
    std::fprintf(figures, "%s: a page painted nothing within the deadline\n", qPrintable(name));
    return false;
  }

  std::vector<double> paint, frame, cpu, repaint, bare;
  for (int i = 0; i < builds; ++i) {
    const Timing home = timeStep([&] {
      nav.pushNamed("/home");
      return nav.currentPage();
    });
    idle.spell();
    const Timing again = bench::timeRepaint(nav.currentPage(), kDeadlineMs);
    nav.pop();
    idle.spell();
    const Timing plain = push(nav, [] { return plainPage(false); });
    idle.spell();
    nav.pop();
    idle.spell();
    if (home.frameMs < 0 || again.frameMs < 0 || plain.frameMs < 0) {
      std::fprintf(figures, "%s: build %d painted nothing within the deadline\n", qPrintable(name), i);
      return false;
    }
    paint.push_back(home.paintMs);
    frame.push_back(home.frameMs);
    cpu.push_back(home.frameCpuMs);
    repaint.push_back(again.frameMs);
    bare.push_back(plain.frameMs);
  }
  // The window maximised over the shown page, and made its size again, as a candidate does (the
  // program's own maximise, 2 s after its start, lands while the splash is up). First a bare
  // page: its first round pays for the window's larger picture, made for the first time (the
  // later rounds reuse that memory); then the home page, whose rounds are its own layout and
  // paint at the new size.
  const auto maximised = [&](const std::function<QWidget*()>& make, std::vector<double>& grown) {
    push(nav, make);
    idle.spell();
    for (int i = 0; i < kMaximiseRounds; ++i) {
      const Timing grow = timeStep([&] {
        nav.resize(kMaximisedSize);
        return nav.currentPage();
      });
      idle.spell();
      const Timing back = timeStep([&] {
        nav.resize(size);
        return nav.currentPage();
      });
      idle.spell();
      if (grow.frameMs < 0 || back.frameMs < 0) return false;
      grown.push_back(grow.frameMs);
    }
    nav.pop();
    idle.spell();
    return true;
  };
  std::vector<double> homeGrown, bareGrown;
  if (!maximised([] { return plainPage(false); }, bareGrown) || !maximised(
                                                                    [&] {
                                                                      nav.pushNamed("/home");
                                                                      return nav.currentPage();
                                                                    },
                                                                    homeGrown)) {
    std::fprintf(figures, "%s: a maximised page painted nothing within the deadline\n", qPrintable(name));
    return false;
  }
  WindowMetrics::setRoot(nullptr);

  std::fprintf(figures, "  cold build then %d warm builds:\n", builds);
  printOne("before: a page with one line of text", text, "");
  printOne("cold: first home page, build to first paint", cold, "  goal: end of frame <= 30");
  printOne("baseline: repaint of that home page", coldRepaint, "");
  if (arrival >= 0)
    std::fprintf(figures, "  %-44s %6.2f ms after its first frame\n", "cold: the banner's picture shown", arrival);
  print("warm: home build to first paint", paint, "");
  print("warm: home build to end of its frame", frame, "  goal: median and worst <= 16");
  print("warm: home build, UI thread CPU", cpu, "");
  print("baseline: repaint of the built home page", repaint, "");
  print("baseline: bare page built and painted", bare, "");
  std::fprintf(figures, "  ratio of medians, home build / bare page: %.2f\n",
               bench::median(frame) / bench::median(bare));
  std::fprintf(figures, "  %-44s first %6.2f ms, median %6.2f\n", "baseline: a bare page maximised", bareGrown.front(),
               bench::median(bareGrown));
  std::fprintf(figures, "  %-44s first %6.2f ms, median %6.2f, worst %6.2f\n", "maximised: the home page, end of frame",
               homeGrown.front(), bench::median(homeGrown), bench::percentile(homeGrown, 1));
  std::fprintf(
      figures,
      "  idle work after each step: median %.2f ms, worst %.2f; longest single event: median %.2f, worst %.2f\n",
      bench::median(idle.busy), bench::percentile(idle.busy, 1), bench::median(idle.longest),
      bench::percentile(idle.longest, 1));
  return true;
}

// Each layout in a process of its own, so that each has its own cold build.
int runEachLayout(int builds) {
  for (const char* layout : {"wide", "narrow"}) {
    for (const bool bare : {false, true}) {
      QStringList args{QString::number(builds), QString::fromLatin1(layout)};
      if (bare) args << QStringLiteral("bare");
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedChannels);
      child.start(QCoreApplication::applicationFilePath(), args);
      if (!child.waitForFinished(120'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(figures, "the %s layout's run failed\n", layout);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int builds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 20;
  const QString only = argc > 2 ? QString(argv[2]) : QString();
  if (only != "wide" && only != "narrow") {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return runEachLayout(builds);
  }
  keepOnlyFigures();
  QTemporaryDir support;
  qputenv("WF_APP_SUPPORT_DIR", support.path().toUtf8());
  qputenv("WF_API_BASE_URL", "http://127.0.0.1:9");  // the home's requests fail at once, offline
  qputenv("WF_DOCUMENTS_DIR", support.path().toUtf8());
  WatchingApp app(argc, argv);
  app.clock.start();
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) AssetBundle::setRoot(QStringLiteral(WF_BENCH_ASSET_ROOT));
  // As the app starts: the edition, the preference store and the controllers, every route, the theme.
  PartnerParams::setPartner("wrenfield");
  QFuture<void> started = AppStart::init();
  QDeadlineTimer deadline(kDeadlineMs);
  while (!started.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!started.isFinished()) {
    std::fprintf(figures, "the preference store did not open within the deadline\n");
    return 1;
  }
  registerPageRoutes();
  AppStart::applyTheme();
  std::fprintf(figures, "home page, platform %s\n", qPrintable(QGuiApplication::platformName()));
  // The app lists the system's fonts on a thread of its own while it starts.
  (void)QFontDatabase::families();
  const bool wide = only == "wide";
  const bool firstUse = !(argc > 3 && QString(argv[3]) == "bare");
  return runLayout(wide ? "wide 1280x720" : "narrow 400x800", wide ? QSize(1280, 720) : QSize(400, 800), builds,
                   firstUse)
             ? 0
             : 1;
}
