#include "settle.h"
#include "support/responsive/window_metrics.h"
#include "test_registry.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace wf;

namespace {

// A form that builds its parts anew on each band change, as the pages' forms do: the old form
// goes (its parts inside it with it), a part it keeps is taken out first.
class ChangingForm : public QWidget {
 public:
  ChangingForm(QStringList& calls, QWidget* parent) : QWidget(parent), calls_(calls) {
    new QVBoxLayout(this);
    kept_ = part(QStringLiteral("kept part"), this);
    build();
    WindowMetrics::followBand(this, [this] {
      calls_ << QStringLiteral("form");
      kept_->setParent(this);  // out of the old body before it goes
      discardForm(body_);
      build();
    });
    WindowMetrics::followBand(
        this, [this] { calls_ << QStringLiteral("form, after its parts"); }, WindowMetrics::BandOrder::AfterParts);
  }
  QPointer<QWidget> body() const { return body_; }

 private:
  QWidget* part(const QString& name, QWidget* parent) {
    auto* w = new QWidget(parent);
    WindowMetrics::followBand(w, [this, name] { calls_ << name; });
    return w;
  }
  void build() {
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto* deeper = new QWidget(body_);
    part(QStringLiteral("part of a body"), deeper);
    kept_->setParent(body_);
  }

  QStringList& calls_;
  QWidget* kept_ = nullptr;
  QPointer<QWidget> body_;
};

}  // namespace

class BandFollowersTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { before_ = WindowMetrics::root(); }
  void cleanup() { WindowMetrics::setRoot(before_); }

  // Each crossing runs the form first, then what it kept, never the parts of the body it threw
  // away nor those of the body it made for the new band, then what follows after its parts.
  void aFormRunsBeforeItsPartsAndNoThrownAwayPartRuns_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("narrow to wide") << QSize(400, 800) << QSize(1280, 720);
    QTest::newRow("wide to middle") << QSize(1280, 720) << QSize(700, 800);
    QTest::newRow("middle to narrow") << QSize(700, 800) << QSize(400, 800);
  }
  void aFormRunsBeforeItsPartsAndNoThrownAwayPartRuns() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QWidget window;
    window.resize(from);
    window.show();
    WindowMetrics::setRoot(&window);
    QStringList calls;
    auto* form = new ChangingForm(calls, &window);
    auto* beside = new QWidget(&window);
    WindowMetrics::followBand(beside, [&calls] { calls << QStringLiteral("beside"); });
    const QPointer<QWidget> oldBody = form->body();

    window.resize(to);
    QCOMPARE(calls, (QStringList{QStringLiteral("form"), QStringLiteral("beside"), QStringLiteral("kept part"),
                                 QStringLiteral("form, after its parts")}));
    QVERIFY(oldBody && oldBody->isHidden());  // gone on a later turn
    QTRY_VERIFY_WITH_TIMEOUT(!oldBody, wf::test::kWaitMs);

    calls.clear();
    window.resize(from);
    QCOMPARE(calls.count(QStringLiteral("part of a body")), 0);
    QCOMPARE(calls.count(QStringLiteral("form")), 1);
    QCOMPARE(calls.count(QStringLiteral("kept part")), 1);
  }

  // Within a band nothing runs, and a follower that is gone is not called.
  void nothingRunsWithinABandOrForTheGone() {
    QWidget window;
    window.resize(900, 720);
    window.show();
    WindowMetrics::setRoot(&window);
    int calls = 0;
    auto* gone = new QWidget(&window);
    WindowMetrics::followBand(gone, [&calls] { ++calls; });
    auto* staying = new QWidget(&window);
    WindowMetrics::followBand(staying, [&calls] { calls += 10; });
    window.resize(1280, 720);
    QCOMPARE(calls, 0);
    delete gone;
    window.resize(500, 800);
    QCOMPARE(calls, 10);
  }

 private:
  QWidget* before_ = nullptr;
};

WF_REGISTER_TEST(BandFollowersTest)
#include "test_band_followers.moc"
