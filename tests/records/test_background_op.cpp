// The one way pages follow background work: the result on the context's thread, every kind of
// failure logged and shown (or handed to the caller), nothing once the context is gone.
#include "settle.h"
#include "test_registry.h"

#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <stdexcept>
#include <thread>

using namespace wf;

namespace {

using test::kWaitMs;

struct Shown {
  // Null when the followed context has no window; otherwise the widget the work was followed for.
  QObject* context = nullptr;
  QString text;
};

// Collects what the user is shown while it lives.
struct ShownOnScreen {
  QList<Shown> shown;
  ShownOnScreen() {
    // The sink keeps a pointer to this object, so the object must stay where it was built. There
    // is one sink for the process: a second ShownOnScreen would take over from the first.
    Helpers::setMessageSink([this](QObject* c, const QString& t, Helpers::MessageStyle) { shown.push_back({c, t}); });
  }
  // Without this, a later message would be written into a list that no longer exists.
  ~ShownOnScreen() { Helpers::setMessageSink({}); }
};

// Gives queued deliveries a bounded chance to run (for checks that something did not happen).
void settleEvents() {
  // Five rounds of at least 10 ms give about 50 ms in all. A delivery that comes later than that
  // goes unnoticed by the checks that follow.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(10);
  }
}

}  // namespace

// Starts its read in its constructor, as the pages do, and announces what it got.
class ReadsOnConstruction : public QObject {
  Q_OBJECT
 public:
  // The read is followed before anyone can connect to the signals, so listeners hear the outcome
  // only if it is delivered after the constructor returns. The two-argument failure handler drops
  // the full message and passes on the bare reason.
  explicit ReadsOnConstruction(QFuture<int> read) {
    BackgroundOp::follow(this, std::move(read), [this](int value) { emit announced(value); },
                         {"Reading failed", [this](const QString&, const QString& reason) { emit failed(reason); }});
  }
 signals:
  void announced(int value);
  void failed(const QString& reason);
};

// How the followed work ends.
enum class BackgroundOpEnding { Fails, Cancelled, NoResult, SuccessThrows };
using Ending = BackgroundOpEnding;
// Lets the test table store the enum in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(BackgroundOpEnding)

class BackgroundOpTest : public QObject {
  Q_OBJECT

 private slots:
  void successContinuesOnTheContextsThread() {
    ShownOnScreen screen;
    QWidget page;
    QPromise<int> promise;
    promise.start();
    int got = 0;
    QThread* ranOn = nullptr;
    BackgroundOp::follow(&page, promise.future(),
                         [&](int value) {
                           got = value;
                           ranOn = QThread::currentThread();
                         },
                         {"Reading failed"});
    // The promise is finished on another thread while this one waits in join without running
    // events. A result delivered on the worker would already show in got; one queued for the page
    // has to wait for the event loop, which first runs in the timed comparison below.
    std::thread worker([&] {
      promise.addResult(42);
      promise.finish();
    });
    worker.join();
    QCOMPARE(got, 0);  // not on the thread that finished it
    QTRY_COMPARE_WITH_TIMEOUT(got, 42, kWaitMs);
    QCOMPARE(ranOn, page.thread());
    QVERIFY(screen.shown.isEmpty());
  }

  void runWorksOffTheUiThread() {
    QObject context;
    QThread* workedOn = nullptr;
    bool done = false;
    // The two calls cover work that gives a value and work that gives none, whose continuation
    // takes no argument.
    BackgroundOp::run(
        &context, [] { return QThread::currentThread(); }, [&](QThread* t) { workedOn = t; }, {"x"});
    BackgroundOp::run(
        &context, [] {}, [&] { done = true; }, {"x"});
    // Waits for both, as neither is assumed to end first; workedOn stays null until its
    // continuation has run.
    QTRY_VERIFY_WITH_TIMEOUT(workedOn && done, kWaitMs);
    QVERIFY(workedOn != QCoreApplication::instance()->thread());
  }

  // Each message is the caller's title, a colon and the reason. For a thrown exception the reason
  // is its what() text; cancelled and empty work have no exception text, so they get fixed
  // wording.
  void failureIsLoggedAndShown_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("message");
    QTest::newRow("the work throws") << Ending::Fails << "Reading failed: disk I/O error";
    QTest::newRow("cancelled") << Ending::Cancelled << "Reading failed: the work was cancelled";
    QTest::newRow("finished without a result") << Ending::NoResult << "Reading failed: the work gave no result";
    QTest::newRow("the continuation throws") << Ending::SuccessThrows << "Reading failed: bad row";
  }
  void failureIsLoggedAndShown() {
    QFETCH(Ending, ending);
    QFETCH(QString, message);
    ShownOnScreen screen;
    LogCapture logs;
    QWidget page;
    QPromise<int> promise;
    promise.start();
    int successes = 0;
    BackgroundOp::follow(&page, promise.future(),
                         [&](int) {
                           // Counted before the throw, so the row where the continuation throws
                           // ends with 1 and the others with 0.
                           ++successes;
                           if (ending == Ending::SuccessThrows) throw std::runtime_error("bad row");
                         },
                         {"Reading failed"});
    // Each case only prepares the ending; the shared finish() below completes the work. With
    // NoResult nothing is prepared, so the future finishes empty.
    switch (ending) {
      case Ending::Fails: promise.setException(std::make_exception_ptr(std::runtime_error("disk I/O error"))); break;
      case Ending::Cancelled: promise.future().cancel(); break;
      case Ending::NoResult: break;
      case Ending::SuccessThrows: promise.addResult(1); break;
    }
    promise.finish();
    QTRY_COMPARE_WITH_TIMEOUT(int(screen.shown.size()), 1, kWaitMs);
    QCOMPARE(screen.shown[0].text, message);
    QCOMPARE(screen.shown[0].context, &page);  // the bar of the page's own window
    QVERIFY(logs.contains(message));
    QCOMPARE(successes, ending == Ending::SuccessThrows ? 1 : 0);
    // The wait above stops at the first message, so a repeated one needs this extra time to turn
    // up.
    settleEvents();
    QCOMPARE(int(screen.shown.size()), 1);  // once
  }

  void contextWithoutAWindowGetsTheFloatingBar() {
    ShownOnScreen screen;
    QObject context;
    // The work's return type is spelled out because a lambda that only throws would be deduced as
    // void, while the continuation takes an int.
    BackgroundOp::run(
        &context, []() -> int { throw std::runtime_error("no file"); }, [](int) {}, {"Reading failed"});
    QTRY_COMPARE_WITH_TIMEOUT(int(screen.shown.size()), 1, kWaitMs);
    QVERIFY(!screen.shown[0].context);
    QCOMPARE(screen.shown[0].text, QString("Reading failed: no file"));
  }

  void contextDestroyedFirstDropsTheResult_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("a result") << false;
    QTest::newRow("a failure") << true;
  }
  void contextDestroyedFirstDropsTheResult() {
    QFETCH(bool, fails);
    ShownOnScreen screen;
    bool handled = false, succeeded = false;
    QPromise<QString> promise;
    promise.start();
    auto* page = new QWidget;
    // Two followers share one future: this one handles failures itself, the next leaves them to be
    // shown. Neither the handler nor the screen may hear anything once the page is deleted.
    BackgroundOp::follow(page, promise.future(), [&](const QString&) { succeeded = true; },
                         {"Reading failed", [&](const QString&) { handled = true; }});
    BackgroundOp::follow(page, promise.future(), [&](const QString&) { succeeded = true; }, {"Reading failed"});
    // Deleted while the work is still unfinished, so both outcomes arrive with no context left.
    delete page;
    if (fails) promise.setException(std::make_exception_ptr(std::runtime_error("late")));
    else promise.addResult(QStringLiteral("late"));
    promise.finish();
    settleEvents();
    QVERIFY(!succeeded);
    QVERIFY(!handled);
    QVERIFY(screen.shown.isEmpty());
  }

  // A future that finished before it was followed: delivered after the constructor returned,
  // so a listener that connects then hears it (success and failure alike).
  void finishedWorkIsDeliveredOnALaterTurn_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("a result") << false;
    QTest::newRow("a failure") << true;
  }
  void finishedWorkIsDeliveredOnALaterTurn() {
    QFETCH(bool, fails);
    ShownOnScreen screen;
    QPromise<int> promise;
    promise.start();
    if (fails) promise.setException(std::make_exception_ptr(std::runtime_error("locked")));
    else promise.addResult(7);
    promise.finish();
    QVERIFY(promise.future().isFinished());
    // No events run between this constructor and the spies. A delivery made inside the constructor
    // would be missed by both, and the wait below would time out.
    ReadsOnConstruction reader(promise.future());
    QSignalSpy announced(&reader, &ReadsOnConstruction::announced);
    QSignalSpy failed(&reader, &ReadsOnConstruction::failed);
    // Either signal ends the wait; the branch below then checks that it was the right one and what
    // it carried.
    QTRY_COMPARE_WITH_TIMEOUT(int(announced.size() + failed.size()), 1, kWaitMs);
    if (fails) {
      QCOMPARE(failed.at(0).at(0).toString(), QString("locked"));
    } else {
      QCOMPARE(announced.at(0).at(0).toInt(), 7);
    }
    settleEvents();
    QCOMPARE(int(announced.size() + failed.size()), 1);
    QVERIFY(screen.shown.isEmpty());
  }

  void failureTheCallerWordsGetsTheBareReason() {
    ShownOnScreen screen;
    LogCapture logs;
    QWidget page;
    QStringList messages, reasons;
    BackgroundOp::run(
        &page, []() -> int { throw std::runtime_error("database is locked"); }, [](int) {},
        {"Saved results", [&](const QString& message, const QString& reason) {
           messages << message;
           reasons << reason;
         }});
    QTRY_COMPARE_WITH_TIMEOUT(int(reasons.size()), 1, kWaitMs);
    QCOMPARE(reasons[0], QString("database is locked"));
    QCOMPARE(messages[0], QString("Saved results: database is locked"));
    QVERIFY(logs.contains("Saved results: database is locked"));
    settleEvents();
    QVERIFY(screen.shown.isEmpty());
  }

  void failureTheCallerHandlesShowsNothing() {
    ShownOnScreen screen;
    LogCapture logs;
    QWidget page;
    QStringList handed;
    BackgroundOp::run(
        &page, []() -> int { throw std::runtime_error("locked"); }, [](int) {},
        {"Reading failed", [&](const QString& m) { handed << m; }});
    QTRY_COMPARE_WITH_TIMEOUT(int(handed.size()), 1, kWaitMs);
    QCOMPARE(handed[0], QString("Reading failed: locked"));
    QVERIFY(logs.contains("Reading failed: locked"));
    settleEvents();
    QVERIFY(screen.shown.isEmpty());
  }
};

WF_REGISTER_TEST(BackgroundOpTest)
#include "test_background_op.moc"
