// A question change on the real exam page: a four-subject exam of the sample bank (20 questions
// each) at 1280x720, moved through with the N and P keys as a candidate does, and in the narrow
// layout (400x800) with the page's next and previous buttons. Each move is timed from the key
// or click to the first paint of the new question's heading, and to the end of that frame.
// Beside it, in the same run, the baseline: a repaint of the unchanged page.
// Usage: bench_exam_page [sweeps [wide|narrow]] (default 20 sweeps: 380 moves a layout, both
// layouts); offscreen unless QT_QPA_PLATFORM says otherwise.
#include "bench_timing.h"

#include "fragments/exam/exam_course_page.h"
#include "pages/exam/exam_page.h"
#include "sample_subject.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "util/core/asset_bundle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

using namespace wf;

namespace {

constexpr qint64 kDeadlineNs = 5'000'000'000;

// Sees every event: the paint of the watched widget, and the end of the top-level repaint
// that follows it.
class WatchingApp : public QApplication {
 public:
  using QApplication::QApplication;
  QWidget* watched = nullptr;
  QWidget* window = nullptr;
  QElapsedTimer clock;
  qint64 paintedAt = -1;
  qint64 frameDoneAt = -1;
  QEventLoop* loop = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool ours = receiver == watched && type == QEvent::Paint && paintedAt < 0;
    if (ours) paintedAt = clock.nsecsElapsed();
    const bool frame = receiver == window && type == QEvent::UpdateRequest;
    const bool result = QApplication::notify(receiver, event);
    if (frame && paintedAt >= 0 && frameDoneAt < 0) {
      frameDoneAt = clock.nsecsElapsed();
      if (loop) loop->quit();
    }
    return result;
  }
};

WatchingApp* watchingApp() { return static_cast<WatchingApp*>(qApp); }

std::shared_ptr<Exam> benchExam() {
  auto exam = std::make_shared<Exam>(
      120,
      std::vector<ExamCoursePtr>{test::sampleSubject(1, 101), test::sampleSubject(2, 201), test::sampleSubject(3, 301), test::sampleSubject(4, 401)},
      QStringLiteral("Ada"), ExamOptions{.mode = QStringLiteral("exam")});
  exam->prepareForStart();
  return exam;
}

struct Timing {
  double paintMs = -1;
  double frameMs = -1;
};

// Runs `move`, then an event loop (as the program's, so that deleteLater is honoured) until the
// watched widget (given after the move) has painted and its frame is done.
template <class Move, class Watched>
Timing timeMove(Move move, Watched watchedAfter) {
  WatchingApp* app = watchingApp();
  app->paintedAt = -1;
  app->frameDoneAt = -1;
  app->watched = nullptr;
  const qint64 start = app->clock.nsecsElapsed();
  move();
  app->watched = watchedAfter();
  if (app->frameDoneAt < 0) {
    QEventLoop loop;
    app->loop = &loop;
    QTimer::singleShot(int(kDeadlineNs / 1'000'000), &loop, &QEventLoop::quit);
    loop.exec();
    app->loop = nullptr;
  }
  if (app->frameDoneAt < 0) return {};
  return {double(app->paintedAt - start) / 1e6, double(app->frameDoneAt - start) / 1e6};
}

void print(const char* what, const std::vector<double>& ms, std::size_t warm, const char* goal) {
  std::vector<double> later(ms.begin() + std::ptrdiff_t(std::min(warm, ms.size())), ms.end());
  std::printf("  %-34s median %6.2f ms, p95 %6.2f, worst %6.2f (worst after the first sweep %6.2f)%s\n", what,
              bench::median(ms), bench::percentile(ms, 0.95), bench::percentile(ms, 1), bench::percentile(later, 1),
              goal);
}

bool runLayout(const char* name, QSize size, int sweeps, bool keys) {
  auto window = std::make_unique<QWidget>();
  window->resize(size);
  WindowMetrics::setRoot(window.get());
  auto* page = new ExamPage(benchExam(), window.get());
  page->setGeometry(QRect(QPoint(0, 0), size));
  window->show();
  watchingApp()->window = window.get();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

  auto heading = [page] { return static_cast<QWidget*>(page->coursePage()->headingLabel()); };
  auto press = [page](Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(char(key))).toLower());
    QCoreApplication::sendEvent(page, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(char(key))).toLower());
    QCoreApplication::sendEvent(page, &up);
  };
  std::vector<double> paint, frame, basePaint, baseFrame;
  const int questions = int(page->coursePage()->course()->questions->size());
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    const bool forward = sweep % 2 == 0;
    for (int step = 0; step + 1 < questions; ++step) {
      const Timing t = timeMove(
          [&] {
            if (keys)
              press(forward ? Qt::Key_N : Qt::Key_P);
            else if (forward)
              page->navNext();
            else
              page->navPrev();
          },
          heading);
      if (t.paintMs < 0) {
        std::printf("%s: move %d of sweep %d painted nothing within the deadline\n", name, step, sweep);
        return false;
      }
      paint.push_back(t.paintMs);
      frame.push_back(t.frameMs);
      // The baseline: the same page repainted, nothing changed.
      const Timing b = timeMove([&] { page->update(); }, [page] { return static_cast<QWidget*>(page); });
      basePaint.push_back(b.paintMs);
      baseFrame.push_back(b.frameMs);
    }
  }
  const std::size_t firstSweep = std::size_t(questions - 1);
  std::printf("%s, %zu moves:\n", name, paint.size());
  print("move to first paint of the question", paint, firstSweep, keys ? "  goal: median <= 4, worst <= 16" : "");
  print("move to end of its frame", frame, firstSweep, "");
  print("baseline: repaint of the same page", baseFrame, firstSweep, "");
  std::printf("  ratio of medians, move's frame / baseline: %.2f\n", bench::median(frame) / bench::median(baseFrame));
  WindowMetrics::setRoot(nullptr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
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
  std::printf("question change on the exam page, platform %s\n", qPrintable(QGuiApplication::platformName()));
  const QString only = argc > 2 ? QString(argv[2]) : QString();
  if (only != "narrow" && !runLayout("wide 1280x720, N and P keys", QSize(1280, 720), sweeps, true)) return 1;
  if (only != "wide" && !runLayout("narrow 400x800, next and previous buttons", QSize(400, 800), sweeps, false))
    return 1;
  return 0;
}
