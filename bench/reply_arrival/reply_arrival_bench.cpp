// The longest UI-thread event while a reply arrives and is handled, beside the longest event of
// an idle spell of the same length in the same run. The fake web service sends each reply from
// a thread of its own, so the figure is the program's alone. A UI event over a frame (16 ms) is
// a window that stops answering.
//
// Beside it, the memory the process holds at most while the reply arrives (its peak resident
// size), against what it held before the request (the baseline, which already holds the fake
// service's copy of the reply): a refused reply should cost the size limit and a little more.
//
// Cases are rows of `cases()`: a reply, and what it arrives at (by default the request layer
// alone; a list page's case starts its page instead and says when the reply has been handled).
// Usage: bench_reply_arrival [runs [case-name-part]] (default 3 runs of every case); offscreen
// unless QT_QPA_PLATFORM says otherwise.
#include "bench_timing.h"
#include "fake_web_service.h"
#include "service_thread.h"

#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace wf;
using namespace wf::test;
using wf::bench::ServiceThread;

namespace {

constexpr int kDeadlineMs = 120000;
constexpr int kSettleMs = 100;  // after the reply is handled: the bar, deleteLater, the pool's hand-over
constexpr int kFrameMs = 16;

// Times every event the UI thread handles (nested ones inside their outer event).
class TimingApp : public QApplication {
 public:
  using QApplication::QApplication;
  qint64 longestNs = 0;
  qint64 events = 0;

  void reset() {
    longestNs = 0;
    events = 0;
  }

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_ > 0 || QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    ++depth_;
    QElapsedTimer clock;
    clock.start();
    const bool result = QApplication::notify(receiver, event);
    longestNs = std::max(longestNs, clock.nsecsElapsed());
    ++events;
    --depth_;
    return result;
  }

 private:
  int depth_ = 0;
};

TimingApp* timingApp() { return static_cast<TimingApp*>(qApp); }

// One row: the reply, and what it arrives at.
struct Case {
  QString name;
  QByteArray method;  // "GET" or "POST"
  QString path;
  std::function<FakeReply()> reply;
  // Starts the receiver of the reply at `url`; `handled` is called, once, when the reply has
  // been dealt with; `outcome` says how (for the printout). Empty: the request layer alone.
  std::function<void(const QString& url, std::function<void(QString outcome)> handled)> start;
  // Set: the reply is that many MB of chunked JSON sent as fast as the connection takes it by
  // chunked_sender.py, a process of its own, in place of the fake service.
  int senderMb = 0;
};

// chunked_sender.py for one case; the URL it answers at.
class Sender {
 public:
  explicit Sender(int megabytes) {
    process_.start(QStringLiteral("python3"), {QStringLiteral(CHUNKED_SENDER), QString::number(megabytes)});
    if (process_.waitForReadyRead(10000))
      url_ = QStringLiteral("http://127.0.0.1:%1/api/sent").arg(QString::fromLatin1(process_.readLine().trimmed()));
  }
  ~Sender() {
    process_.kill();
    process_.waitForFinished(10000);
  }
  const QString& url() const { return url_; }

 private:
  QProcess process_;
  QString url_;
};

// The request layer alone, with callbacks that only note the outcome.
void requestLayerAlone(const Case& c, const QString& url, std::function<void(QString)> handled) {
  auto outcome = std::make_shared<QString>(QStringLiteral("success"));
  auto onError = [outcome](const QString& text) { *outcome = text; };
  auto onLoading = [outcome, handled](bool loading) {
    if (!loading) handled(*outcome);
  };
  if (c.method == "POST") {
    NetworkRequest::post<Json>(nullptr, url, onLoading, onError);
  } else {
    NetworkRequest::get<Json>(
        nullptr, url, [](const BaseResponse<Json>&) {}, onLoading, onError);
  }
}

QByteArray envelopeAround(const QByteArray& text) {
  return "{\"success\":true,\"message\":\"ok\",\"data\":\"" + text + "\"}";
}

std::vector<Case> cases() {
  const QString path = WebService::kChallengeEvents;
  return {
      {"3 MB reply, read", "GET", path, [] { return FakeReply::json(envelopeAround(QByteArray(3 << 20, 'x'))); }, {}},
      {"50 MB chunked body",
       "GET",
       path,
       [] { return FakeReply::chunked(envelopeAround(QByteArray(50 << 20, 'x')), 64 * 1024); },
       {}},
      {"50 MB chunked, own sender", "GET", path, {}, {}, 50},
      {"500 MB chunked, own sender", "GET", path, {}, {}, 500},
      {"1 GB gzip bomb", "GET", path, [] { return FakeReply::gzipBomb(qint64(1) << 30); }, {}},
      {"1 GB gzip bomb, POST", "POST", WebService::kFeedback, [] { return FakeReply::gzipBomb(qint64(1) << 30); }, {}},
  };
}

struct Figure {
  double longestMs = 0;
  double spellMs = 0;
  double baselineMb = 0;
  double peakMb = 0;
  QString outcome;
  bool finished = false;
};

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in MB.
double statusMb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

// The peak resident size starts again from the present one.
void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Runs the event loop until `done` (then kSettleMs more) or the deadline.
void runLoop(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer clock;
  clock.start();
  qint64 doneAt = -1;
  QEventLoop loop;
  QTimer tick;  // a frame's tick, as a window animating would have
  tick.start(kFrameMs);
  while (clock.elapsed() < maxMs) {
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kFrameMs);
    if (doneAt < 0 && done()) doneAt = clock.elapsed();
    if (doneAt >= 0 && clock.elapsed() - doneAt >= kSettleMs) break;
  }
}

Figure arrival(const Case& c, ServiceThread& service) {
  std::unique_ptr<Sender> sender;
  if (c.senderMb > 0) sender = std::make_unique<Sender>(c.senderMb);
  else service.setReply(c.method, c.path, c.reply());
  Figure f;
  f.baselineMb = statusMb("VmRSS:");
  resetPeak();
  bool handled = false;
  auto onHandled = [&](QString outcome) {
    if (handled) return;
    handled = true;
    f.outcome = outcome;
  };
  TimingApp* app = timingApp();
  app->reset();
  QElapsedTimer clock;
  clock.start();
  const QString url = sender ? sender->url() : WebService::url(c.path);
  if (c.start) c.start(url, onHandled);
  else requestLayerAlone(c, url, onHandled);
  runLoop([&] { return handled; }, kDeadlineMs);
  f.peakMb = statusMb("VmHWM:");
  f.spellMs = double(clock.nsecsElapsed()) / 1e6;
  f.longestMs = double(app->longestNs) / 1e6;
  f.finished = handled;
  return f;
}

double idleLongestMs(double spellMs) {
  TimingApp* app = timingApp();
  app->reset();
  runLoop([] { return false; }, int(spellMs + 0.5));
  return double(app->longestNs) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TimingApp app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

  ServiceThread service;
  // The first request pays for loading the network module and starting its thread.
  service.setReply("GET", "/warm-up", FakeReply::envelope(true, "ok"));
  requestLayerAlone({"warm-up", "GET", "/warm-up", {}, {}}, WebService::url("/warm-up"), [](QString) {});
  runLoop([] { return false; }, 500);

  std::printf("Longest UI-thread event while a reply arrives (ms), %d run(s) each; a frame is %d ms\n", runs, kFrameMs);
  std::printf("%-26s %10s %10s %10s %10s %10s  %s\n", "case", "longest", "idle", "spell", "base MB", "peak MB",
              "outcome");
  for (const Case& c : cases()) {
    if (!only.isEmpty() && !c.name.contains(only, Qt::CaseInsensitive)) continue;
    std::vector<double> longest, idle, spell, baseline, peak;
    QString outcome;
    bool allFinished = true;
    for (int i = 0; i < runs; ++i) {
      const Figure f = arrival(c, service);
      allFinished = allFinished && f.finished;
      outcome = f.finished ? f.outcome : QStringLiteral("no outcome before the deadline");
      longest.push_back(f.longestMs);
      spell.push_back(f.spellMs);
      baseline.push_back(f.baselineMb);
      peak.push_back(f.peakMb);
      idle.push_back(idleLongestMs(f.spellMs));
    }
    std::printf("%-26s %10.2f %10.2f %10.0f %10.1f %10.1f  %s\n", qPrintable(c.name), bench::percentile(longest, 1.0),
                bench::percentile(idle, 1.0), bench::median(spell), bench::median(baseline),
                bench::percentile(peak, 1.0), qPrintable(outcome.left(70)));
  }
  std::printf(
      "longest and idle: the worst of the runs; spell: the median time from the request to the end of its "
      "handling, plus %d ms;\nbase MB: the median resident size before the request (the service's copy of the "
      "reply in it); peak MB: the worst peak while it arrived; the size limit is %lld KB\n",
      kSettleMs, NetworkRequest::kMaxReplyBytes / 1024);
  return 0;
}
