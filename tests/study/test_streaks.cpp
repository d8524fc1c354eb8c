// Recording study-streak days through the real database on temporary files, and the counter and
// sheet that show them.
#include "components/alert_message.h"
#include "components/modal_bottom_sheet.h"
#include "components/readable_colour.h"
#include "components/text_pairs.h"
#include "database/db_connection.h"
#include "database/streak_db.h"
#include "db_fixture.h"
#include "fragments/streak/streak_button.h"
#include "fragments/streak/streak_display.h"
#include "focus_ring_check.h"
#include "settle.h"
#include "support/streak/record_streak.h"
#include "support/streak/streak_overview.h"
#include "test_registry.h"
#include "util/core/clock.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace wf;

namespace {

QDateTime at(const QString& text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"); }

struct TempDb {
  explicit TempDb(const QString& tag)
      : path(wf::test::freshDataDir(tag) + "/drift_app.db"),
        connection(std::make_unique<db::DbConnection>([p = path] { return p; })) {}
  QString path;
  std::unique_ptr<db::DbConnection> connection;
  db::DbConnection* conn() { return connection.get(); }
};

using test::await;

// The failure of a future that must fail; empty when it succeeded.
QString failed(QFuture<void> future) {
  try {
    WF_FINISH(future);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

// Records one activity with the clock at `when`.
void recordAt(TempDb& db, const QString& when, StreakType type = StreakType::exam) {
  Clock::setFixedForTests(at(when));
  await(RecordStreak(db.conn()).run(type));
}

std::vector<Streak> allDays(TempDb& db) { return await(StreakDb(db.conn()).fetchByTime(at("2000-01-01 00:00:00"))); }

}  // namespace

class TestStreaks : public QObject {
  Q_OBJECT
  // A fixed wait: a count that must not come has come by then.
  static constexpr int kUncountedMs = 100;

 private slots:
  void cleanup() {
    Clock::setNowForTests({});
    if (ModalBottomSheet* sheet = ModalBottomSheet::current()) sheet->close();
  }

  void firstActivityStartsARun() {
    TempDb db("streak_first");
    recordAt(db, "2024-03-08 20:15:00", StreakType::flash_card);
    const auto days = allDays(db);
    QCOMPARE(days.size(), std::size_t(1));
    QCOMPARE(days[0].practice_type, QString("flash_card"));
    QCOMPARE(days[0].date_reference, QString("2024-03-08"));
    const auto run = await(StreakCountDb(db.conn()).fetchBestStreak());
    QVERIFY(run);
    QCOMPARE(run->count, 1);
    QCOMPARE(run->start_date, QString("2024-03-08 20:15:00"));
    QCOMPARE(run->end_date, run->start_date);
    QCOMPARE(run->batch_reference, days[0].batch_reference);
    QCOMPARE(run->active, 1);
  }

  // The second activity decides by day keys only: same day, the next day, or later.
  void secondActivity_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("newestCount");
    QTest::newRow("same day, other type") << "2024-03-08 23:59:59" << 1 << 1 << 1;
    QTest::newRow("just after midnight") << "2024-03-09 00:00:00" << 2 << 1 << 2;
    QTest::newRow("late the next day") << "2024-03-09 23:59:59" << 2 << 1 << 2;
    QTest::newRow("a day missed") << "2024-03-10 00:00:00" << 2 << 2 << 1;
  }
  void secondActivity() {
    QFETCH(QString, second);
    QFETCH(int, days);
    QFETCH(int, runs);
    QFETCH(int, newestCount);
    TempDb db("streak_second");
    recordAt(db, "2024-03-08 10:00:00", StreakType::exam);
    recordAt(db, second, StreakType::study_note);
    const auto stored = allDays(db);
    QCOMPARE(int(stored.size()), days);
    QCOMPARE(stored.back().practice_type, QString("exam"));  // the day's first activity names it
    const auto newest = await(StreakCountDb(db.conn()).currentStreakCount());
    QVERIFY(newest);
    QCOMPARE(newest->count, newestCount);
    QCOMPARE(newest->batch_reference == stored.back().batch_reference, runs == 1);
    if (runs == 1 && days == 2) {
      QCOMPARE(newest->start_date, QString("2024-03-08 10:00:00"));
      QCOMPARE(newest->end_date, second);
    }
    // A broken run keeps its count and stays the best.
    if (runs == 2)
      QCOMPARE(await(StreakCountDb(db.conn()).fetchBestStreak())->batch_reference, stored.back().batch_reference);
  }

  void theDayIsFixedWhenTheRecorderIsMade() {
    TempDb db("streak_fixed_day");
    recordAt(db, "2024-03-08 10:00:00");
    Clock::setFixedForTests(at("2024-03-09 23:59:59"));
    RecordStreak recorder(db.conn());
    QCOMPARE(recorder.nowReference(), QString("2024-03-09"));
    Clock::setFixedForTests(at("2024-03-10 00:00:05"));  // the database is reached after midnight
    await(recorder.run(StreakType::exam));
    QCOMPARE(allDays(db).front().date_reference, QString("2024-03-09"));
    QCOMPARE(await(StreakCountDb(db.conn()).fetchBestStreak())->count, 2);
  }

  void recordingsAtOnceStoreOneDay() {
    TempDb db("streak_race");
    recordAt(db, "2024-03-08 10:00:00");
    Clock::setFixedForTests(at("2024-03-09 09:00:00"));
    std::vector<QFuture<void>> running;
    for (StreakType type :
         {StreakType::exam, StreakType::flash_card, StreakType::study_note, StreakType::read_novel_summary})
      running.push_back(RecordStreak(db.conn()).run(type));  // the recorder object is gone at once
    for (auto& f : running) await(f);
    QCOMPARE(allDays(db).size(), std::size_t(2));
    QCOMPARE(await(StreakCountDb(db.conn()).fetchBestStreak())->count, 2);
  }

  void overviewCountsDaysOfThisMonth() {
    TempDb db("streak_month");
    recordAt(db, "2024-02-29 18:00:00");
    recordAt(db, "2024-03-01 00:00:00");
    recordAt(db, "2024-03-01 08:00:00");  // same day again: one day
    recordAt(db, "2024-03-01 21:00:00");
    recordAt(db, "2024-03-02 07:00:00");
    QCOMPARE(StreakOverview::monthStart(at("2024-03-17 13:45:10")), at("2024-03-01 00:00:00"));
    Clock::setFixedForTests(at("2024-03-03 12:00:00"));
    const StreakOverview overview = await(StreakOverview::load(db.conn()));
    QCOMPARE(overview.daysThisMonth, 2);
    QCOMPARE(overview.currentCount(), 3);
    QCOMPARE(overview.best->count, 3);
  }

  void buttonShowsTheCurrentRun_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("count");
    QTest::newRow("latest day today") << "2024-03-09 12:00:00" << 2;
    QTest::newRow("latest day yesterday") << "2024-03-10 23:00:00" << 2;
    QTest::newRow("latest day the day before yesterday") << "2024-03-11 00:00:00" << 0;
  }
  void buttonShowsTheCurrentRun() {
    QFETCH(QString, now);
    QFETCH(int, count);
    TempDb db("streak_button");
    recordAt(db, "2024-03-08 10:00:00");
    recordAt(db, "2024-03-09 10:00:00");
    Clock::setFixedForTests(at(now));
    StreakButton button(nullptr, db.conn());
    QSignalSpy loaded(&button, &StreakButton::countLoaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(button.count(), count);
    // accent 600 for a run, accent 200 for none, each in the shade that reads on the app bar.
    QCOMPARE(button.colour(), (count ? pairs::kStreakCount : pairs::kStreakCountNone).textColour());
    QVERIFY(ReadableColour::contrast(button.colour(), PartnerParams::instance().primary50()) >=
            ReadableColour::kNormalText);
  }

  // The app bar's counter shows the ring when Tab reaches it, standing out from the bar's fill.
  void buttonShowsTheKeyboardFocus() {
    TempDb db("streak_button_focus");
    QWidget bar;
    bar.setAutoFillBackground(true);
    QPalette fill = bar.palette();
    fill.setColor(QPalette::Window, pairs::kStreakCount.fillColour());
    bar.setPalette(fill);
    auto* row = new QHBoxLayout(&bar);
    row->addWidget(new QLineEdit(&bar));
    auto* button = new StreakButton(&bar, db.conn());
    // Watched from the start: the read may end while the focus is checked below.
    QSignalSpy loaded(button, &StreakButton::countLoaded);
    row->addWidget(button);
    bar.show();
    bar.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    QCOMPARE(FocusRing::of(button)->style().under, pairs::kStreakCount.fillColour());
    const QString fault = test::focusRingFault(button);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));  // its read is over before the database goes
  }

  void buttonCountsFromZeroOnAnEmptyDatabase() {
    TempDb db("streak_button_empty");
    StreakButton button(nullptr, db.conn());
    QSignalSpy loaded(&button, &StreakButton::countLoaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(button.count(), 0);
    QCOMPARE(button.colour(), pairs::kStreakCountNone.textColour());
  }

  void sheetWithoutRunsExplainsStreaks() {
    TempDb db("streak_sheet_empty");
    StreakDisplay display(nullptr, db.conn());
    QVERIFY(display.isLoading());
    QSignalSpy loaded(&display, &StreakDisplay::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(display.texts(), QStringList({"Streaks",
                                           "Streaks will keep track of your activities, helping you evaluate your "
                                           "dedication and commitment to your study routine"}));
    QVERIFY(!display.currentItem());
  }

  void sheetShowsABrokenRunBesideTheBest() {
    TempDb db("streak_sheet_runs");
    recordAt(db, "2024-03-05 10:00:00");
    recordAt(db, "2024-03-06 10:00:00");
    recordAt(db, "2024-03-07 10:00:00");
    Clock::setFixedForTests(at("2024-03-09 12:00:00"));  // the run ended the day before yesterday
    StreakDisplay display(nullptr, db.conn());
    QSignalSpy loaded(&display, &StreakDisplay::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(display.texts(),
             QStringList({"0", "Streak", "3", "Best Streak", "You have practiced 3 time(s) this month",
                          "Streaks help you stay consistent in your study routine, building a daily habit that "
                          "ensures you're always prepared for your upcoming exams."}));
    QCOMPARE(display.currentItem()->colour(), QColor(Qt::white));
    QCOMPARE(display.bestItem()->colour(), StreakDisplay::bestColours(PartnerParams::instance()).text);
  }

  // In every edition the sheet's white reads, the best run's accent reads on the sheet, and the
  // best run stands apart from the current run's white.
  void bestStreakStandsApartInEveryEdition_data() {
    QTest::addColumn<QString>("edition");
    for (const char* e : {"brindlemoor", "wrenfield", "tamsford", "orrinvale", "dunmeer"}) QTest::newRow(e) << e;
  }
  void bestStreakStandsApartInEveryEdition() {
    QFETCH(QString, edition);
    const auto params = PartnerParams::create(edition);
    const TextPair::Colours best = StreakDisplay::bestColours(*params);
    QVERIFY(ReadableColour::contrast(Qt::white, best.background) >= ReadableColour::kNormalText);
    QVERIFY2(ReadableColour::contrast(best.text, best.background) >= ReadableColour::kNormalText,
             qPrintable(best.text.name() + " on " + best.background.name()));
    // Another colour beside the current run's white, not a tint of it: as far from white as the
    // eye tells a pale orange or pink (CIELAB 25 and more), where the palest shade of each accent
    // (about 10) reads as white.
    QVERIFY2(ReadableColour::difference(best.text, Qt::white) >= StreakDisplay::kApartFromWhite,
             qPrintable(QString("%1 beside white: %2")
                            .arg(best.text.name())
                            .arg(ReadableColour::difference(best.text, Qt::white))));
    QVERIFY(ReadableColour::difference(params->accent50(), Qt::white) < StreakDisplay::kApartFromWhite);
    // An accent shade, on a primary shade.
    const auto accents = ReadableColour::accentShades(*params);
    const auto primaries = ReadableColour::primaryShades(*params);
    QVERIFY(std::find(accents.begin(), accents.end(), best.text) != accents.end());
    QVERIFY(std::find(primaries.begin(), primaries.end(), best.background) != primaries.end());
  }

  void failedReadsLeaveTheLastState() {
    // A database that cannot open: every job fails.
    const QString blocker = wf::test::freshDataDir("streak_no_db") + "/not_a_folder";
    QFile(blocker).open(QIODevice::WriteOnly);
    db::DbConnection broken([blocker] { return blocker + "/drift_app.db"; });
    QStringList shown;
    Helpers::setMessageSink([&shown](QObject*, const QString& text, Helpers::MessageStyle) { shown << text; });
    struct Unset {
      ~Unset() { Helpers::setMessageSink({}); }
    } unset;
    StreakButton button(nullptr, &broken);
    StreakDisplay display(nullptr, &broken);
    QSignalSpy counted(&button, &StreakButton::countLoaded);
    QSignalSpy loaded(&display, &StreakDisplay::loaded);
    // Jobs run in order, so once this one has failed the reads above have too.
    QVERIFY(!failed(broken.run([](db::Database&) {})).isEmpty());
    QTest::qWait(kUncountedMs);
    QCOMPARE(counted.count(), 0);
    QCOMPARE(button.count(), 0);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(display.isLoading());
    // ... and each says why: the counter in a bar, the sheet in place of its wait.
    QTRY_COMPARE_WITH_TIMEOUT(int(shown.size()), 1, test::kWaitMs);
    QVERIFY2(shown[0].startsWith("Your study streak could not be read: "), qPrintable(shown[0]));
    auto* alert = display.findChild<AlertMessage*>("ReadFailure");
    QVERIFY(alert);
    QVERIFY2(alert->message().startsWith("Your study streaks could not be read: "), qPrintable(alert->message()));
    // Recording fails through its future and writes nothing.
    QVERIFY(!failed(RecordStreak(&broken).run(StreakType::exam)).isEmpty());
  }

  void tapOpensTheSheet() {
    TempDb db("streak_tap");
    recordAt(db, "2024-03-08 10:00:00");
    recordAt(db, "2024-03-09 10:00:00");
    recordAt(db, "2024-03-10 10:00:00");
    recordAt(db, "2024-03-12 10:00:00");
    Clock::setFixedForTests(at("2024-03-12 18:00:00"));
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
      QWidget window;
      window.setAutoFillBackground(true);
      QPalette cream = window.palette();
      cream.setColor(QPalette::Window, PartnerParams::instance().primary50());
      window.setPalette(cream);
      window.resize(size);
      auto* button = new StreakButton(&window, db.conn());
      QSignalSpy counted(button, &StreakButton::countLoaded);
      button->move(size.width() - 80, 12);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QVERIFY(counted.count() == 1 || counted.wait(test::kWaitMs));
      QCOMPARE(button->count(), 1);
      window.grab().save(QDir::tempPath() +
                         QString("/wf_streak_button_%1x%2.png").arg(size.width()).arg(size.height()));

      QTest::mouseClick(button, Qt::LeftButton);
      ModalBottomSheet* sheet = ModalBottomSheet::current();
      QVERIFY(sheet);
      auto* display = qobject_cast<StreakDisplay*>(sheet->content());
      QVERIFY(display);
      QTRY_VERIFY_WITH_TIMEOUT(!display->isLoading(), test::kWaitMs);
      QCOMPARE(display->bestItem()->countText(), QString("3"));
      QCOMPARE(display->currentItem()->countText(), QString("1"));
      QCOMPARE(sheet->panel()->geometry().bottom(), size.height() - 1);
      QVERIFY(sheet->panel()->height() <= size.height() * 9 / 16);
      QCoreApplication::processEvents();
      window.grab().save(QDir::tempPath() + QString("/wf_streak_sheet_%1x%2.png").arg(size.width()).arg(size.height()));
      sheet->close();
    }
  }
};

WF_REGISTER_TEST(TestStreaks)
#include "test_streaks.moc"
