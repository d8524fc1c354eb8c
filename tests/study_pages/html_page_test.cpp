// The reading page: what its loader's callbacks show, images through the resolver, the streak
// recorded when the candidate leaves after five minutes, and loaders that answer too late.
#include "database/streak_db.h"
#include "pages/study/html_page/display_html_page.h"
#include "settle.h"
#include "study_pages_fixture.h"
#include "support/html/html_display.h"
#include "support/html/html_text_view.h"
#include "test_registry.h"
#include "util/core/clock.h"

#include "components/status_blocks.h"
#include "layout/custom_app_bar.h"

#include <QLabel>
#include <QTextDocument>

using namespace wf;
using namespace wf::test;

namespace {

// The moment at which pages open; tests move the clock to an offset from it to set how long a page
// was open.
const QDateTime kOpened = QDateTime(QDate(2025, 3, 3), QTime(9, 0, 0));

// A loader that keeps its callbacks for the test to call.
struct HeldLoader {
  int calls = 0;
  // A plain pointer, good only for comparing while the page lives; it does not turn null when the
  // page is deleted.
  QWidget* page = nullptr;
  HtmlPageFile::SetLoading setLoading;
  HtmlPageFile::SetContent setContent;
  DisplayHtmlPage::ReportFailure fail;
  // The returned function captures `this`, so the HeldLoader must outlive every call of it. It
  // delivers nothing by itself: the page stays as opened until the test calls one of the stored
  // callbacks.
  HtmlPageFile::Loader loader() {
    return [this](QWidget* p, HtmlPageFile::SetLoading l, HtmlPageFile::SetContent c) {
      ++calls;
      page = p;
      setLoading = std::move(l);
      setContent = std::move(c);
      // The reporter is made while the page is alive and may be called after it is gone, which
      // `callbacksAfterClosingChangeNothing` does.
      fail = DisplayHtmlPage::failureReporter(p);
    };
  }
};

// The title is the same for every page, and `titlesAndActionsAsGiven` looks for it on screen.
// Subtitle, actions and image resolver stay unset unless a test fills them in before pushing the
// route.
std::shared_ptr<HtmlPageFile> pageFile(HtmlPageFile::Loader loader, HtmlPageType type = HtmlPageType::study_note) {
  auto file = std::make_shared<HtmlPageFile>();
  file->title = "Trigonometry";
  file->type = type;
  file->loader = std::move(loader);
  return file;
}

// Delivers its content inside the loader call and never touches the loading flag, so tests using
// it need not wait for content.
std::shared_ptr<HtmlPageFile> staticPage(const QString& html, HtmlPageType type = HtmlPageType::study_note) {
  return pageFile([html](QWidget*, HtmlPageFile::SetLoading, HtmlPageFile::SetContent set) { set(html); }, type);
}

}  // namespace

// Each test builds its own Root, opens the page through its named route and then acts as loader,
// reader or navigator. The recorder and the clock are replaced for the whole process, so `init`
// and `cleanup` put them in place and take them away around every test and every data row.
class HtmlPageTest : public QObject {
  Q_OBJECT
  std::vector<StreakType> recorded_;

 private slots:
  void init() {
    recorded_.clear();
    // Recordings land in `recorded_` and not in the database, so a test can count them as soon as
    // the page has closed.
    DisplayHtmlPage::setStreakRecorderForTests([this](StreakType t) { recorded_.push_back(t); });
    Clock::setFixedForTests(kOpened);
  }
  void cleanup() {
    // The recorder captures this object, so it must be removed before the object goes; the clock
    // likewise must not stay fixed for other tests.
    DisplayHtmlPage::setStreakRecorderForTests({});
    Clock::setNowForTests({});
  }

  void loaderRunsOnceAndItsCallbacksDriveThePage() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    HeldLoader held;
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", pageFile(held.loader()));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    // Pushing the route already runs the loader, once, and hands it the page itself. The count is
    // checked again at the end, after the callbacks have rebuilt the page.
    QCOMPARE(held.calls, 1);
    QCOMPARE(held.page, page);
    // Nothing delivered yet: an empty view, no spinner.
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    QVERIFY(page->display());
    QCOMPARE(page->display()->plainText(), QString());

    held.setLoading(true);
    QCOMPARE(visibleChildren<Loading>(page).size(), 1);
    QCOMPARE(visibleChildren<Loading>(page).first()->text(), QString("Loading..."));
    // While loading, the spinner takes the place of the text view, so `display()` is null and must
    // be checked before use.
    QVERIFY(!page->display());
    held.setContent("<p>First</p>");  // content while still loading: the spinner stays
    QCOMPARE(visibleChildren<Loading>(page).size(), 1);
    // Ending the wait shows the content that arrived during it; nothing has to be delivered again.
    held.setLoading(false);
    QTRY_VERIFY_WITH_TIMEOUT(visibleChildren<Loading>(page).isEmpty(), kWaitMs);
    QVERIFY(page->display());
    QCOMPARE(page->display()->plainText().trimmed(), QString("First"));
    // Content set outside a loading phase replaces the old text at once.
    held.setContent("<p>Second</p>");
    QCOMPARE(page->display()->plainText().trimmed(), QString("Second"));
    QCOMPARE(held.calls, 1);
  }

  void contentWithoutTheFlagShowsAtOnce() {
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->pushNamed("/display-html-page", staticPage("<p>Sine over cosine.</p>"));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    // The flag was never set, so the page must not sit waiting for a `setLoading(false)` that this
    // loader does not send.
    QVERIFY(!page->isLoading());
    QVERIFY(page->display());
    QCOMPARE(page->display()->plainText().trimmed(), QString("Sine over cosine."));
  }

  void titlesAndActionsAsGiven_data() {
    QTest::addColumn<bool>("withExtras");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plain, narrow") << false << QSize(400, 800);
    QTest::newRow("plain, wide") << false << QSize(1280, 720);
    QTest::newRow("subtitle and action, narrow") << true << QSize(400, 800);
    QTest::newRow("subtitle and action, wide") << true << QSize(1280, 720);
  }
  void titlesAndActionsAsGiven() {
    QFETCH(bool, withExtras);
    QFETCH(QSize, size);
    StudyRoutes routes;
    Root root(size);
    auto file = staticPage("<p>x</p>");
    // The extras have to be on the file before the push, since the page is built from it then.
    if (withExtras) {
      file->subtitle = "Mathematics";
      file->actions = std::vector<HtmlPageFile::ActionBuilder>{[](QWidget* parent) {
        auto* w = new QLabel("Extra", parent);
        w->setObjectName("ExtraAction");
        return static_cast<QWidget*>(w);
      }};
    }
    root.nav->pushNamed("/display-html-page", file);
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    QStringList texts;
    for (QLabel* l : visibleChildren<QLabel>(page)) texts << l->text();
    QVERIFY2(texts.contains("Trigonometry"), qPrintable(texts.join('|')));
    // Without a subtitle the label must be missing, not merely empty; the same goes for the
    // action, whose count is 0 in the plain rows.
    QCOMPARE(texts.contains("Mathematics"), withExtras);
    QCOMPARE(visibleChildren<QLabel>(page, "ExtraAction").size(), withExtras ? 1 : 0);
  }

  void imagesGoThroughTheResolver() {
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    auto file =
        staticPage("<p><img alt=\"unit circle\"> and <img src=\"https://x.example/a/topic.png\" alt=\"t\"></p>");
    std::vector<std::pair<QString, QString>> asked;
    // Every picture gets the same existing asset, so what is tested is only what the resolver was
    // asked.
    file->imageResolver = [&asked](const QString& src, const QString& alt) {
      asked.emplace_back(src, alt);
      return QString("assets/content/main/images/topic255_unit_circle.png");
    };
    root.nav->pushNamed("/display-html-page", file);
    QVERIFY(top<DisplayHtmlPage>(root));
    // The resolver is asked once per picture, in document order, before the push returns. A
    // picture without `src` is still asked about, with an empty source, so a resolver can go by
    // the alt text alone.
    QCOMPARE(int(asked.size()), 2);
    QCOMPARE(asked[0], std::make_pair(QString(), QString("unit circle")));
    QCOMPARE(asked[1], std::make_pair(QString("https://x.example/a/topic.png"), QString("t")));
  }

  void withoutResolverTheSourceIsTheAssetPath() {
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->pushNamed(
        "/display-html-page",
        staticPage("<p>A<img src=\"assets/content/main/images/topic255_unit_circle.png\" alt=\"circle\">B"
                   "<img src=\"assets/content/main/images/none.png\" alt=\"none\"></p>"));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page && page->display());
    // The first picture is drawn from the asset at that path; the second names no asset.
    QCOMPARE(piecesIn<html::ImagePiece>(page->display()), 1);
  }

  void leavingRecordsTheStreakAfterFiveMinutes_data() {
    QTest::addColumn<int>("secondsOpen");
    QTest::addColumn<int>("type");
    // Enum values travel as `int` in these columns, and -1 marks the rows in which nothing may be
    // recorded.
    QTest::addColumn<int>("expected");  // -1: nothing recorded
    const int note = int(HtmlPageType::study_note), novel = int(HtmlPageType::novel);
    // The limit is inclusive: 299 seconds record nothing and 300 seconds do.
    QTest::newRow("4:59 study note") << 299 << note << -1;
    QTest::newRow("5:00 study note") << 300 << note << int(StreakType::study_note);
    QTest::newRow("10 min study note") << 600 << note << int(StreakType::study_note);
    // The page type decides the kind of streak: a novel counts as `read_novel_summary`, a study
    // note as `study_note`.
    QTest::newRow("10 min novel") << 600 << novel << int(StreakType::read_novel_summary);
    QTest::newRow("4:59 novel") << 299 << novel << -1;
    // A clock moved back by ten minutes makes the time open negative, which counts as too short
    // and not as a long stay.
    QTest::newRow("clock set back") << -600 << novel << -1;
  }
  void leavingRecordsTheStreakAfterFiveMinutes() {
    QFETCH(int, secondsOpen);
    QFETCH(int, type);
    QFETCH(int, expected);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", staticPage("<p>x</p>", HtmlPageType(type)));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    // The page was opened at `kOpened`, set in `init`, so moving the clock only now makes the time
    // open exactly `secondsOpen`.
    Clock::setFixedForTests(kOpened.addSecs(secondsOpen));
    clickBack(page);
    QCOMPARE(root.topName(), QString("Below"));
    if (expected < 0) {
      QVERIFY(recorded_.empty());
    } else {
      QCOMPARE(int(recorded_.size()), 1);
      QCOMPARE(int(recorded_[0]), expected);
    }
  }

  void desktopBackRecordsOnce() {
    StudyRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", staticPage("<p>x</p>"));
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    Clock::setFixedForTests(kOpened.addSecs(700));
    clickBack(page);
    // A later page change (another page opened and closed) does not count the page again.
    root.nav->push(RouteRecorder::stub("Other"));
    root.nav->pop();
    // Gives work still queued by the page changes a chance to run, so a second recording would be
    // counted below.
    QCoreApplication::processEvents();
    QCOMPARE(int(recorded_.size()), 1);
    QCOMPARE(recorded_[0], StreakType::study_note);
  }

  void pageCoveredOrClosedWithTheAppRecordsNothing() {
    StudyRoutes routes;
    // Held by pointer so that the test can destroy the whole window while the page is still open.
    auto root = std::make_unique<Root>(QSize(400, 800));
    root->nav->push(RouteRecorder::stub("Below"));
    root->nav->pushNamed("/display-html-page", staticPage("<p>x</p>"));
    QVERIFY(top<DisplayHtmlPage>(*root));
    // Fifteen minutes is well past the limit, so only the way the page is left can keep the streak
    // from being recorded.
    Clock::setFixedForTests(kOpened.addSecs(900));
    root->nav->push(RouteRecorder::stub("Above"));  // covered, not closed
    QVERIFY(recorded_.empty());
    root.reset();  // the app closes with the page still open
    QVERIFY(recorded_.empty());
  }

  void callbacksAfterClosingChangeNothing() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    HeldLoader held;
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", pageFile(held.loader()));
    // A QPointer turns null when the page is deleted, which may happen some time after `pop`
    // returns, hence the wait below.
    QPointer<DisplayHtmlPage> page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    held.setLoading(true);
    root.nav->pop();
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), kWaitMs);  // deleted
    // All three callbacks now refer to a deleted page. Each must notice that and do nothing, and
    // the page below must stay on top.
    held.setLoading(false);
    held.setContent("<p>late</p>");
    held.fail("late", "late");
    QCOMPARE(root.topName(), QString("Below"));
  }

  void failureShowsItsMessageAndGoesBack() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    HeldLoader held;
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", pageFile(held.loader()));
    auto* page = top<DisplayHtmlPage>(root);
    held.setLoading(true);
    // The failure ends the wait by itself: the loader never sends `setLoading(false)`, yet the
    // spinner must be gone and the message shown.
    held.fail("This chapter could not be opened", "Go back and choose another chapter.");
    QVERIFY(page->hasFailed());
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    LoadFailureView* failure = failureView(page);
    QVERIFY(failure);
    QCOMPARE(failure->title(), QString("This chapter could not be opened"));
    // `value(0)` gives a null pointer when there is no such button, where `first()` on an empty
    // list would assert.
    click(visibleChildren<QAbstractButton>(failure, "GoBackButton").value(0));
    QCOMPARE(root.topName(), QString("Below"));
  }

  void streakReachesTheDatabaseOnce() {
    // Undoes what `init` has just set for this one test, so leaving the page goes all the way to
    // the database.
    DisplayHtmlPage::setStreakRecorderForTests({});  // the real recording
    const QDateTime day = QDateTime(QDate(2031, 5, 6), QTime(18, 0, 0));
    Clock::setFixedForTests(day);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/display-html-page", staticPage("<p>x</p>", HtmlPageType::novel));
    auto* page = top<DisplayHtmlPage>(root);
    // Six minutes, past the five-minute limit.
    Clock::setFixedForTests(day.addSecs(360));
    clickBack(page);
    std::optional<Streak> stored;
    // The write ends some time after the page closes, so each try runs a fresh read until the day
    // is there. The assignment inside the condition keeps the row that was found for the checks
    // below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = StreakDb().fetchByReference("2031-05-06").result()).has_value(), kWaitMs);
    QCOMPARE(stored->practice_type, QString("read_novel_summary"));
    // Reading from a minute before the page opened takes in everything this visit could have
    // stored, so a single row shows that the streak was written once.
    const auto rows = StreakDb().fetchByTime(day.addSecs(-60)).result();
    QCOMPARE(int(rows.size()), 1);
  }
};

WF_REGISTER_TEST(HtmlPageTest)
#include "html_page_test.moc"
