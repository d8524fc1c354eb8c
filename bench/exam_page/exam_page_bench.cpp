// The real exam page on a four-subject exam of the sample bank (20 questions each), in the wide
// layout (1280x720, moved with the N and P keys as a candidate does) and the narrow one
// (400x800, the page's next and previous buttons):
// - exam start: a fresh page made and shown, to the first paint of its question heading and to
//   the end of that frame; the first page of the run is the cold one;
// - first showing of a question: each move of the first forward sweep on a fresh page (a
//   question screen not shown on that page before);
// - question change: sweeps forward and back, timed from the key or click to the first paint of
//   the new question's heading, and to the end of that frame.
// After every timed step the page gets a short idle spell, as between a candidate's moves; the
// work the page does then is reported too (its longest single event is what a click arriving
// then could wait for). Beside each figure, in the same run, the baseline: a repaint of the
// unchanged page.
// As the app does once it has started, the first-use work of an exam page is paid first, while
// idle (its time is printed); with "cold" it is not, and the first page of the run pays it.
// Usage: bench_exam_page [sweeps [wide|narrow|both [pages [cold]]]] (default 20 sweeps: 380 moves
// a layout, both layouts, 12 fresh pages a layout); offscreen unless QT_QPA_PLATFORM says otherwise.
//
// bench_exam_page idle [wide|narrow]: the program itself (the host, its engine and data/app.so)
// started in this process as a returning candidate (a stored user, not the first launch), in
// the 1280x720 window of the host or at 400x800. Every UI event is timed from the start to 6 s
// after the home page first paints: the longest events before the home page (the splash and
// what the program starts meanwhile) and after it (its start-up actions, the single-copy
// socket, the first-use work, ...) are printed, then, as the baseline, the longest event of
// the next 6 s, when the program has nothing left to do. Then the splash's move to the home
// page: its turns after the maximise one by one (wall and UI-thread CPU), apart from the
// window's frames meanwhile. The web service is a closed port unless WF_API_BASE_URL says
// otherwise; offscreen, the screen is a desktop's 1920x1080.
#include "bench_timing.h"
#include "first_use_run.h"
#include "watching_app.h"
#include "engine_host_window.h"
#include "startup_fonts.h"

#include "fragments/exam/exam_course_page.h"
#include "pages/exam/exam_page.h"
#include "sample_subject.h"
#include "models/user.h"
#include "support/prefs/prefs_handler.h"
#include "support/prefs/settings_prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "util/core/asset_bundle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace wf;

namespace {

using bench::WatchingApp;
using bench::watchingApp;

constexpr qint64 kDeadlineNs = 5'000'000'000;
constexpr int kIdleMs = 30;  // far quicker than a candidate reads a question

std::shared_ptr<Exam> benchExam() {
  auto exam =
      std::make_shared<Exam>(120,
                             std::vector<ExamCoursePtr>{test::sampleSubject(1, 101), test::sampleSubject(2, 201),
                                                        test::sampleSubject(3, 301), test::sampleSubject(4, 401)},
                             QStringLiteral("Ada"), ExamOptions{.mode = QStringLiteral("exam")});
  exam->prepareForStart();
  return exam;
}

using Timing = bench::FrameTiming;

// Runs `move`, then the event loop until the widget named after the move has painted and its
// frame is done.
template <class Move, class Watched>
Timing timeMove(Move move, Watched watchedAfter) {
  return bench::timeFrame(
      [&] {
        move();
        return watchedAfter();
      },
      int(kDeadlineNs / 1'000'000));
}

// The idle spell between two moves.
struct Idle : bench::IdleSpells {
  void spell() { IdleSpells::spell(kIdleMs); }
};

void print(const char* what, const std::vector<double>& ms, std::size_t warm, const char* goal) {
  std::vector<double> later(ms.begin() + std::ptrdiff_t(std::min(warm, ms.size())), ms.end());
  std::printf("  %-38s median %6.2f ms, p95 %6.2f, worst %6.2f (worst after the first %zu %6.2f)%s\n", what,
              bench::median(ms), bench::percentile(ms, 0.95), bench::percentile(ms, 1), warm,
              bench::percentile(later, 1), goal);
}

void printIdle(const Idle& idle) {
  std::printf("  %-38s median %6.2f ms, worst %6.2f; longest single event: median %6.2f, worst %6.2f\n",
              "idle work after each step", bench::median(idle.busy), bench::percentile(idle.busy, 1),
              bench::median(idle.longest), bench::percentile(idle.longest, 1));
}

// The same page repainted, nothing changed.
Timing baseline(QWidget* page) { return bench::timeRepaint(page, int(kDeadlineNs / 1'000'000)); }

void press(QWidget* page, Qt::Key key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(char(key))).toLower());
  QCoreApplication::sendEvent(page, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(char(key))).toLower());
  QCoreApplication::sendEvent(page, &up);
}

// One move forward or back, as the layout's candidate makes it.
void moveOn(ExamPage* page, bool keys, bool forward) {
  if (keys) press(page, forward ? Qt::Key_N : Qt::Key_P);
  else if (forward) page->navNext();
  else page->navPrev();
}

QWidget* headingOf(ExamPage* page) { return page->coursePage()->headingLabel(); }

struct Window {
  std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
  explicit Window(QSize size) {
    widget->resize(size);
    WindowMetrics::setRoot(widget.get());
    widget->show();
    watchingApp()->window = widget.get();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  ~Window() { WindowMetrics::setRoot(nullptr); }
};

// Fresh pages one after another: the start of each, then its first forward sweep.
bool runStarts(const char* name, QSize size, int pages, bool keys) {
  Window window(size);
  std::vector<double> startPaint, startFrame, startCpu, startBase, firstPaint, firstFrame, firstCpu, firstBase;
  Idle idle;
  int questions = 0;
  for (int p = 0; p < pages; ++p) {
    auto exam = benchExam();  // reading the bank is not the page's
    ExamPage* page = nullptr;
    const Timing start = timeMove(
        [&] {
          page = new ExamPage(exam, window.widget.get());
          page->setGeometry(QRect(QPoint(0, 0), size));
          page->show();
        },
        [&] { return headingOf(page); });
    if (start.paintMs < 0) {
      std::printf("%s: page %d painted nothing within the deadline\n", name, p);
      return false;
    }
    startPaint.push_back(start.paintMs);
    startFrame.push_back(start.frameMs);
    startCpu.push_back(start.paintCpuMs);
    idle.spell();
    startBase.push_back(baseline(page).frameMs);
    idle.spell();
    questions = int(page->coursePage()->course()->questions->size());
    for (int step = 0; step + 1 < questions; ++step) {
      const Timing t = timeMove([&] { moveOn(page, keys, true); }, [&] { return headingOf(page); });
      if (t.paintMs < 0) {
        std::printf("%s: first showing %d of page %d painted nothing within the deadline\n", name, step, p);
        return false;
      }
      firstPaint.push_back(t.paintMs);
      firstFrame.push_back(t.frameMs);
      firstCpu.push_back(t.paintCpuMs);
      idle.spell();
      firstBase.push_back(baseline(page).frameMs);
      idle.spell();
    }
    delete page;
    idle.spell();
  }
  std::printf("%s, %d fresh pages:\n", name, pages);
  std::printf("  %-38s %6.2f ms, end of its frame %6.2f, UI thread CPU %6.2f\n",
              "first page of the run, start to paint", startPaint.front(), startFrame.front(), startCpu.front());
  print("exam start to first paint", startPaint, 1, "  goal: worst <= 16");
  print("exam start to end of its frame", startFrame, 1, "");
  print("exam start, UI thread CPU to paint", startCpu, 1, "");
  print("baseline: repaint of the started page", startBase, 1, "");
  print("first showing of a question, paint", firstPaint, std::size_t(questions - 1), "  goal: worst <= 16");
  print("first showing, end of its frame", firstFrame, std::size_t(questions - 1), "");
  print("first showing, UI thread CPU to paint", firstCpu, std::size_t(questions - 1), "");
  print("baseline: repaint of the same page", firstBase, std::size_t(questions - 1), "");
  printIdle(idle);
  return true;
}

bool runLayout(const char* name, QSize size, int sweeps, bool keys) {
  Window window(size);
  auto* page = new ExamPage(benchExam(), window.widget.get());
  page->setGeometry(QRect(QPoint(0, 0), size));
  page->show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  Idle idle;
  idle.spell();

  std::vector<double> paint, frame, cpu, basePaint, baseFrame;
  const int questions = int(page->coursePage()->course()->questions->size());
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    const bool forward = sweep % 2 == 0;
    for (int step = 0; step + 1 < questions; ++step) {
      const Timing t = timeMove([&] { moveOn(page, keys, forward); }, [&] { return headingOf(page); });
      if (t.paintMs < 0) {
        std::printf("%s: move %d of sweep %d painted nothing within the deadline\n", name, step, sweep);
        return false;
      }
      paint.push_back(t.paintMs);
      frame.push_back(t.frameMs);
      cpu.push_back(t.paintCpuMs);
      idle.spell();
      const Timing b = baseline(page);
      basePaint.push_back(b.paintMs);
      baseFrame.push_back(b.frameMs);
      idle.spell();
    }
  }
  const std::size_t firstSweep = std::size_t(questions - 1);
  std::printf("%s, %zu moves:\n", name, paint.size());
  print("move to first paint of the question", paint, firstSweep, keys ? "  goal: median <= 4, worst <= 16" : "");
  print("move to end of its frame", frame, firstSweep, "");
  print("move, UI thread CPU to paint", cpu, firstSweep, "");
  print("baseline: repaint of the same page", baseFrame, firstSweep, "");
  std::printf("  ratio of medians, move's frame / baseline: %.2f\n", bench::median(frame) / bench::median(baseFrame));
  printIdle(idle);
  delete page;
  return true;
}

// Idle mode.
constexpr qint64 kIdleWindowNs = 6'000'000'000;
constexpr qint64 kHomeDeadlineNs = 60'000'000'000;
constexpr double kIdleGoalMs = 8;

void runFor(qint64 untilNs) {
  WatchingApp* app = watchingApp();
  while (app->clock.nsecsElapsed() < untilNs) {
    QEventLoop loop;
    QTimer::singleShot(int(std::max<qint64>(1, (untilNs - app->clock.nsecsElapsed()) / 1'000'000)), &loop,
                       &QEventLoop::quit);
    loop.exec();
  }
}

const char* eventName(QEvent::Type type) {
  switch (type) {
    case QEvent::Timer: return "Timer";
    case QEvent::MetaCall: return "MetaCall";
    case QEvent::Paint: return "Paint";
    case QEvent::UpdateRequest: return "UpdateRequest";
    case QEvent::LayoutRequest: return "LayoutRequest";
    case QEvent::DeferredDelete: return "DeferredDelete";
    case QEvent::Expose: return "Expose";
    case QEvent::Resize: return "Resize";
    case QEvent::Show: return "Show";
    case QEvent::SockAct: return "SockAct";
    default: return nullptr;
  }
}

// The longest events that began in [from, to), longest first; prints the longest `shown` of
// them and returns the longest one's milliseconds.
double printLongest(const char* what, qint64 from, qint64 to, qint64 origin, std::size_t shown, const char* goal) {
  std::vector<WatchingApp::Recorded> in;
  for (const auto& e : watchingApp()->recorded)
    if (e.at >= from && e.at < to) in.push_back(e);
  std::sort(in.begin(), in.end(), [](const auto& a, const auto& b) { return a.ns > b.ns; });
  const double longest = in.empty() ? 0 : double(in.front().ns) / 1e6;
  const auto over = std::count_if(in.begin(), in.end(), [](const auto& e) { return double(e.ns) / 1e6 > kIdleGoalMs; });
  std::printf("  %-46s %7.2f ms, %zu events over %.0f ms%s\n", what, longest, std::size_t(over), kIdleGoalMs, goal);
  for (std::size_t i = 0; i < std::min(shown, in.size()); ++i) {
    const auto& e = in[i];
    const char* name = eventName(e.type);
    std::printf("      %7.2f ms (CPU %6.2f) at %+7.0f ms: %s %s", double(e.ns) / 1e6, double(e.cpuNs) / 1e6,
                double(e.at - origin) / 1e6, e.receiver.constData(), name ? name : "");
    if (!name) std::printf("event %d", int(e.type));
    std::printf("\n");
  }
  return longest;
}

int runIdle(int argc, char** argv, bool narrow) {
  StartupFonts::BeginBeforeApplication();  // as the host does, before the UI application
  WatchingApp app(argc, argv);
  StartupFonts::ApplicationReady();
  app.clock.start();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // A returning candidate: a stored user, and not the first launch, so the splash goes home.
  PrefsHandler::init().waitForFinished();
  PrefsHandler::saveUser(User(QStringLiteral("Ada Obi"), QStringLiteral("08012345678"), QStringLiteral("ada")));
  SettingsPrefsHandler::instance().setFirstLaunch().waitForFinished();
  const QSize size = narrow ? QSize(400, 800) : QSize(1280, 720);
  std::printf("program idle work, platform %s, %dx%d; load average %s\n", qPrintable(QGuiApplication::platformName()),
              size.width(), size.height(), qPrintable(bench::loadAverage()));
  app.record = true;
  const qint64 started = app.clock.nsecsElapsed();
  EngineHostWindow window(EngineProject::FromDataFolder(WF_BENCH_DATA_DIR));
  if (!window.CreateNativeWindow(QStringLiteral("brindlemoor_online"), QPoint(10, 10), size)) {
    std::printf("the program could not be started from %s\n", WF_BENCH_DATA_DIR);
    return 1;
  }
  while (app.homePaintedAt < 0 && app.clock.nsecsElapsed() - started < kHomeDeadlineNs)
    runFor(app.clock.nsecsElapsed() + 50'000'000);
  if (app.homePaintedAt < 0) {
    std::printf("the home page did not paint within the deadline\n");
    return 1;
  }
  const qint64 home = app.homePaintedAt;
  runFor(home + 2 * kIdleWindowNs);
  app.record = false;
  std::printf("home page first painted %.0f ms after the start\n", double(home - started) / 1e6);
  printLongest("start to the home page, longest UI event", started, home, home, 5, "");
  const double idle =
      printLongest("home page to 6 s after it, longest UI event", home, home + kIdleWindowNs, home, 8, "  goal: <= 8");
  const double base = printLongest("baseline: the next 6 s, longest UI event", home + kIdleWindowNs,
                                   home + 2 * kIdleWindowNs, home, 3, "");
  if (base > 0) std::printf("  ratio, idle work's longest event / baseline's: %.1f\n", idle / base);
  // The maximise (the window's resize, 2 s after the start) and the splash's move to the home
  // page: its turns after the resize, up to the home's first paint; the window's frames (a
  // repaint of the splash, the home's first frame) apart.
  const WatchingApp::Recorded* grown = nullptr;
  for (const auto& e : app.recorded)
    if (e.at >= started && e.at < home && e.type == QEvent::Resize && (!grown || e.ns > grown->ns)) grown = &e;
  auto isFrame = [](const WatchingApp::Recorded& e) {
    return e.type == QEvent::UpdateRequest || e.type == QEvent::Expose || e.type == QEvent::Paint;
  };
  const WatchingApp::Recorded* longestTurn = nullptr;
  const WatchingApp::Recorded* longestFrame = nullptr;
  double homeFrameMs = 0;
  QByteArray turns;
  for (const auto& e : app.recorded) {
    if (e.at <= home && e.at + e.ns > home) homeFrameMs = double(e.ns) / 1e6;
    // Qt's own bookkeeping between turns (deferred deletes, layout requests) takes microseconds.
    if (!grown || e.at <= grown->at || e.at + e.ns > home || e.ns < 200'000) continue;
    const WatchingApp::Recorded*& longest = isFrame(e) ? longestFrame : longestTurn;
    if (!longest || e.ns > longest->ns) longest = &e;
    if (!isFrame(e))
      turns += QByteArray::number(double(e.ns) / 1e6, 'f', 1) + '/' +
               QByteArray::number(double(e.cpuNs) / 1e6, 'f', 1) + ' ';
  }
  const double grownMs = grown ? double(grown->ns) / 1e6 : -1;
  window.DestroyNativeWindow();
  // Baseline: a bare window of the same size maximised the same way; its resize fills the
  // window's new, larger backing store for the first time, as any window's does.
  double bareMs = -1;
  {
    QWidget bare;
    bare.resize(size);
    bare.show();
    runFor(app.clock.nsecsElapsed() + 300'000'000);
    app.recorded.clear();
    app.record = true;
    bare.setWindowState(bare.windowState() | Qt::WindowMaximized);
    runFor(app.clock.nsecsElapsed() + 300'000'000);
    app.record = false;
    for (const auto& e : app.recorded)
      if (e.type == QEvent::Resize) bareMs = std::max(bareMs, double(e.ns) / 1e6);
  }
  std::printf("  %-46s %7.2f ms  goal: <= 8\n", "the maximise, the window's resize event", grownMs);
  std::printf("  %-46s %7.2f ms\n", "baseline: a bare window maximised, its resize", bareMs);
  auto ms = [](const WatchingApp::Recorded* e, qint64 WatchingApp::Recorded::*field) {
    return e ? double(e->*field) / 1e6 : 0.0;
  };
  std::printf("  %-46s %7.2f ms (CPU %.2f)  goal: <= 8\n", "the move to the home page, its longest turn",
              ms(longestTurn, &WatchingApp::Recorded::ns), ms(longestTurn, &WatchingApp::Recorded::cpuNs));
  std::printf("    its turns in order, wall/CPU ms: %s\n", turns.constData());
  std::printf("  %-46s %7.2f ms (CPU %.2f)\n", "the window's frames meanwhile, the longest",
              ms(longestFrame, &WatchingApp::Recorded::ns), ms(longestFrame, &WatchingApp::Recorded::cpuNs));
  std::printf("  %-46s %7.2f ms\n", "the home page's first frame, its paint event", homeFrameMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "idle") == 0) {
    if (qEnvironmentVariableIsEmpty("WF_API_BASE_URL")) qputenv("WF_API_BASE_URL", "http://127.0.0.1:9");
    QTemporaryDir support;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      // A desktop's screen, so that the window the program maximises grows as it does there
      // (the offscreen screen is 800x600 unless told).
      QFile screens(support.filePath(QStringLiteral("screens.json")));
      if (screens.open(QIODevice::WriteOnly))
        screens.write(
            R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpi": 96, "dpr": 1}]})");
      screens.close();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    }
    qputenv("WF_APP_SUPPORT_DIR", support.path().toUtf8());
    qputenv("WF_DOCUMENTS_DIR", support.path().toUtf8());
    return runIdle(argc, argv, argc > 2 && std::strcmp(argv[2], "narrow") == 0);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir support;
  qputenv("WF_APP_SUPPORT_DIR", support.path().toUtf8());
  qputenv("WF_DOCUMENTS_DIR", support.path().toUtf8());
  WatchingApp app(argc, argv);
  app.clock.start();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) AssetBundle::setRoot(QStringLiteral(WF_BENCH_ASSET_ROOT));
  PrefsHandler::init().waitForFinished();
  const int sweeps = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 20;
  const QString only = argc > 2 ? QString(argv[2]) : QString();
  const int pages = argc > 3 ? std::max(1, QString(argv[3]).toInt()) : 12;
  const bool cold = argc > 4 && QString(argv[4]) == "cold";
  std::printf("exam page, platform %s\n", qPrintable(QGuiApplication::platformName()));
  // The app lists the system's fonts on a thread of its own while it starts.
  (void)QFontDatabase::families();
  if (!cold) {
    // As the program runs it while idle after its start.
    if (!bench::runFirstUse(stdout, ExamCoursePage::kFirstUseName, ExamCoursePage::prepareFirstUse,
                            int(kDeadlineNs / 1'000'000)))
      return 1;
  } else {
    std::printf("cold: no first-use work before the first page\n");
  }
  const bool wide = only != "narrow";
  const bool narrow = only != "wide";
  // The starts first, so the first page of the run is a cold one.
  if (wide && !runStarts("wide 1280x720, start and first showings", QSize(1280, 720), pages, true)) return 1;
  if (narrow && !runStarts("narrow 400x800, start and first showings", QSize(400, 800), pages, false)) return 1;
  if (wide && !runLayout("wide 1280x720, N and P keys", QSize(1280, 720), sweeps, true)) return 1;
  if (narrow && !runLayout("narrow 400x800, next and previous buttons", QSize(400, 800), sweeps, false)) return 1;
  return 0;
}
