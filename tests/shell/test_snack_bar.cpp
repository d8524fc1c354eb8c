// The message bar: how long each kind of message stays, failures that stay until they can be
// read or are dismissed, and the failures of requests and background work shown as such.
#include "components/snack_bar.h"
#include "screenshots.h"
#include "settle.h"
#include "support/route/navigator.h"
#include "test_registry.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/request_failure.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

using namespace wf;

namespace {

// A root with a page and the app's sink: messages show on the bar.
struct Screen {
  Navigator nav;
  QWidget* page = new QWidget;
  explicit Screen(QSize size = QSize(600, 400)) {
    nav.resize(size);
    page->setObjectName("page");
    nav.push(page);
    nav.show();
    Helpers::setMessageSink([](QObject* context, const QString& text, Helpers::MessageStyle style) {
      SnackBar::show(qobject_cast<QWidget*>(context), text, style == Helpers::MessageStyle::Floating);
    });
  }
  ~Screen() {
    Helpers::setMessageSink({});
    if (SnackBar* bar = SnackBar::current()) delete bar;
  }
};

const QString kUnreachable =
    NetworkRequest::kProcessingError + RequestFailure::wordsFor(RequestFailure::Kind::Unreachable);

}  // namespace

class SnackBarTest : public QObject {
  Q_OBJECT
  // Well inside a bar's own time (SnackBar::kStandardMs, longer for a failure): a bar gone by
  // then was put away.
  static constexpr int kBeforeItsOwnTimeMs = 2000;

 private slots:
  // The edition is chosen once per run: whichever class runs first chooses it for all.
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void durations_data() {
    QTest::addColumn<int>("chars");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("failure");
    QTest::addColumn<int>("ms");
    QTest::newRow("success") << 20 << false << false << SnackBar::kStandardMs;
    QTest::newRow("success without a screen") << 20 << true << false << SnackBar::kFloatingMs;
    QTest::newRow("long success keeps its time") << 300 << true << false << SnackBar::kFloatingMs;
    QTest::newRow("short failure") << 20 << false << true << SnackBar::kFailureMinMs;
    QTest::newRow("short failure without a screen") << 20 << true << true << SnackBar::kFailureMinMs;
    QTest::newRow("failure of 100 characters") << 100 << true << true << 100 * SnackBar::kReadingMsPerChar;
    QTest::newRow("very long failure") << 1000 << false << true << SnackBar::kFailureMaxMs;
  }
  void durations() {
    QFETCH(int, chars);
    QFETCH(bool, floating);
    QFETCH(bool, failure);
    QFETCH(int, ms);
    QCOMPARE(SnackBar::durationFor(QString(chars, 'x'), floating, failure), ms);
  }

  // A failure without a screen stays past a floating message's second, until dismissed.
  void failureStaysUntilDismissed() {
    Screen screen;
    {
      Helpers::FailureReport reporting;
      Helpers::showMessageWithGet(kUnreachable);
    }
    QPointer<SnackBar> bar = SnackBar::current();
    QVERIFY(bar);
    QVERIFY(bar->isFailure());
    QVERIFY(bar->isFloating());
    QVERIFY(bar->durationMs() >= SnackBar::kFailureMinMs);
    QTest::qWait(SnackBar::kFloatingMs + 300);
    QVERIFY2(bar && bar->isVisible(), "a failure went before it could be read");
    QVERIFY(bar->dismissButton());
    QCOMPARE(bar->dismissButton()->accessibleName(), QString("Dismiss"));
    QTest::mouseClick(bar->dismissButton(), Qt::LeftButton);
    // Well before the bar's own time would run out.
    QTRY_VERIFY_WITH_TIMEOUT(!bar, kBeforeItsOwnTimeMs);
  }

  // Any bar goes at a tap on it; a success has no close button and keeps its own time.
  void aTapPutsABarAway() {
    Screen screen;
    Helpers::showMessage(screen.page, "Saved");
    QPointer<SnackBar> bar = SnackBar::current();
    QVERIFY(bar);
    QVERIFY(!bar->isFailure());
    QVERIFY(!bar->dismissButton());
    QCOMPARE(bar->durationMs(), SnackBar::kStandardMs);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!bar, kBeforeItsOwnTimeMs);
  }

  // Whatever the caller does with the text, a request's failure shows as a failure.
  void aRequestsFailureIsShownAsAFailure_data() {
    QTest::addColumn<bool>("post");
    QTest::newRow("GET, floating") << false;
    QTest::newRow("POST, on the page") << true;
  }
  void aRequestsFailureIsShownAsAFailure() {
    QFETCH(bool, post);
    Screen screen;
    // The discard port, which nothing on a test machine listens on: refused.
    const QString url = QStringLiteral("http://127.0.0.1:9/api/feedback/store");
    bool done = false;
    auto loading = [&done](bool on) { done = !on; };
    if (post) {
      NetworkRequest::post<Json>(screen.page, url, loading,
                                 [&screen](const QString& text) { Helpers::showMessage(screen.page, text); });
    } else {
      NetworkRequest::get<Json>(
          screen.page, url, [](const BaseResponse<Json>&) {}, loading,
          [](const QString& text) { Helpers::showMessageWithGet(text); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(done, test::kWaitMs);
    SnackBar* bar = SnackBar::current();
    QVERIFY(bar);
    QCOMPARE(bar->text(), kUnreachable);
    QVERIFY(bar->isFailure());
    QCOMPARE(bar->isFloating(), !post);
    QVERIFY(!Helpers::FailureReport::active());  // only while the failure was being told
  }

  void aBackgroundFailureIsShownAsAFailure() {
    Screen screen;
    BackgroundOp::run(
        screen.page, []() -> int { throw std::runtime_error("disk full"); }, [](int) {},
        BackgroundFailure(QStringLiteral("The result could not be saved")));
    QTRY_VERIFY_WITH_TIMEOUT(SnackBar::current(), test::kWaitMs);
    QVERIFY(SnackBar::current()->isFailure());
    QVERIFY(SnackBar::current()->text().startsWith("The result could not be saved"));
  }

  // A failure on the bar at each width, for a look by eye when WF_SCREENSHOT_DIR names a folder.
  void screenshots() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
      for (const bool floating : {true, false}) {
        Screen screen(size);
        auto* text = new QLabel("The page behind the message", screen.page);
        text->move(20, 20);
        {
          Helpers::FailureReport reporting;
          if (floating) Helpers::showMessageWithGet(kUnreachable);
          else Helpers::showMessage(screen.page, kUnreachable);
        }
        QTest::qWait(100);
        const QString kind = floating ? "floating" : "standard";
        test::keepShot(&screen.nav, "snack_bar_failure_" + kind + "_" + test::sizeTag(size));
      }
    }
  }
};

WF_REGISTER_TEST(SnackBarTest)
#include "test_snack_bar.moc"
