// The side drawer: its items at each width band and per edition, its width, the selection of
// "Home", every tap closing the drawer below 600 (and none of them from 600), and what the
// items do.
#include "home_fixture.h"

#include "fragments/home/side_drawer.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "util/links/url_launcher.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace wf;
using namespace wf::test;

namespace {

// Drives the side drawer through a navigator and compares what it shows and does with tables of
// expected values. The home page holds a drawer in either of two forms: the desktop form at 1280
// has it ready to click, while the mobile form at 500 and 700 needs its menu button pressed first.
// A tap's effect is read from the name of the page on top, from what a Calls object recorded, or
// from a dialog or a hook. Pages are cleared after each run, so what one case opened doesn't reach
// the next.
const QStringList kAfterNotifications = {"Reminder Settings", "Rate Us",       "Chat Us", "Share",
                                         "Contact Us",        "Privacy Policy"};

// Titles in the order the drawer must show them, since the lists are compared whole. Without Home
// there are 14: seven up to Notifications, six from kAfterNotifications and the About item; with
// Home there are 15. The last title takes its name from the current edition.
QStringList qorItems(bool withHome) {
  QStringList items;
  if (withHome) items << "Home";
  items << "Forum"
        << "Feedback"
        << "Saved Results"
        << "Flash Card"
        << "Analyze Performance"
        << "Bookmarks"
        << "Notifications" << kAfterNotifications << ("About " + PartnerParams::instance().name());
  return items;
}

}  // namespace

class SideDrawerTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before each data row but calls a test's _data function ahead of it, so
  // expected values built there from PartnerParams must not depend on what is set up here.
  void init() { freshHomeRun("drawer"); }
  void cleanup() { RouteGenerator::clearPagesForTests(); }

  void itemsByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("drawerWidth");
    QTest::newRow("1000") << 1000 << qorItems(true) << 249;
    QTest::newRow("700") << 700 << qorItems(true) << 249;
    QTest::newRow("500") << 500 << qorItems(false) << 240;
  }
  void itemsByWidth() {
    QFETCH(int, width);
    QFETCH(QStringList, items);
    QFETCH(int, drawerWidth);
    // The static list is checked before a drawer exists, then the built drawer is held against the
    // same titles, so a failure tells whether the choice of items or their display is wrong.
    QCOMPARE(SideDrawer::itemTitlesAt(width, PartnerParams::instance()), items);
    HomeRoot root(QSize(width, 800));
    auto* drawer = new SideDrawer;
    root.nav->push(drawer);
    QCOMPARE(drawer->shownTitles(), items);
    QCOMPARE(drawer->width(), drawerWidth);
    QVERIFY(drawer->findChild<QWidget*>("DrawerHeader"));
    QVERIFY(drawer->findChild<QWidget*>("DrawerFooter"));
  }

  void noForumItemWithoutTheForumFlag_data() {
    QTest::addColumn<QString>("edition");
    QTest::newRow("Tamsford") << "tamsford";
    QTest::newRow("Dunmere") << "dunmeer";
  }
  void noForumItemWithoutTheForumFlag() {
    QFETCH(QString, edition);
    // The missing item hangs on the edition and not on the width, so each edition is tried in
    // every band.
    for (int width : {500, 700, 1000})
      QVERIFY(!SideDrawer::itemTitlesAt(width, *PartnerParams::create(edition)).contains("Forum"));
    // The counter-case: an edition that does have the item, at a width already tried above.
    // Without it the checks before would also pass if the title were renamed or dropped
    // everywhere.
    QVERIFY(SideDrawer::itemTitlesAt(500, *PartnerParams::create("brindlemoor")).contains("Forum"));
  }

  // Below 600 every tap first closes the drawer, then the item acts.
  void everyTapClosesTheDrawerBelow600() {
    Calls calls;
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    const QStringList titles = SideDrawer::itemTitlesAt(500, PartnerParams::instance());
    for (const QString& title : titles) {
      // An item may have pushed a page over the home page, which was pushed first and so has index
      // 0. Going back to it puts the menu button within reach for the next title; on the first
      // turn there is nothing to remove.
      root.nav->popUntil([](int index, QWidget*) { return index == 0; });
      HomeMobileForm* mobile = root.home()->mobileForm();
      click(mobile->appBar()->menuButton());
      QVERIFY2(mobile->isDrawerOpen(), qPrintable(title));
      click(mobile->drawer()->itemWidget(title));
      QVERIFY2(!mobile->isDrawerOpen(), qPrintable(title));
    }
  }

  // The drawer of the mobile form closes on an item's tap below 600 only, and never on a tap
  // of its header; a tap on the veil beside it closes it at every width.
  void whatATapDoesToTheOpenDrawer_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("500, item") << 500 << "item" << false;
    QTest::newRow("500, header") << 500 << "header" << true;
    QTest::newRow("500, veil") << 500 << "veil" << false;
    QTest::newRow("700, item") << 700 << "item" << true;
    QTest::newRow("700, header") << 700 << "header" << true;
    QTest::newRow("700, veil") << 700 << "veil" << false;
  }
  void whatATapDoesToTheOpenDrawer() {
    QFETCH(int, width);
    QFETCH(QString, tapped);
    QFETCH(bool, staysOpen);
    Calls calls;  // the item opens a link: recorded, not launched
    HomeRoot root(QSize(width, 800));
    root.nav->pushNamed("/home");
    HomeMobileForm* mobile = root.home()->mobileForm();
    QVERIFY(mobile);
    click(mobile->appBar()->menuButton());
    QVERIFY(mobile->isDrawerOpen());
    SideDrawer* drawer = mobile->drawer();
    if (tapped == "item") {
      click(drawer->itemWidget("Privacy Policy"));
      // Proves that the tap reached the item, so at 700 a drawer that stays open can't be the
      // result of a missed click.
      QVERIFY(!calls.urls("launch").isEmpty());
    } else if (tapped == "header") {
      click(drawer->findChild<QWidget*>("DrawerHeader"));
    } else {
      // The drawer is a child of the veil, so its geometry is already in the veil's coordinates.
      // QRect::right() is left plus width minus one: a drawer 240 wide at x 0 ends at 239 and the
      // click lands at x 279, clear of it and still inside a window 500 wide.
      QWidget* veil = drawer->parentWidget();
      const QPoint beside(drawer->geometry().right() + 40, veil->height() / 2);
      QTest::mouseClick(veil, Qt::LeftButton, {}, beside);
    }
    QCOMPARE(mobile->isDrawerOpen(), staysOpen);
  }

  void itemsOpenTheirRoutes_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("route");
    QTest::newRow("Forum") << "Forum"
                           << "/forum-list-threads";
    QTest::newRow("Feedback") << "Feedback"
                              << "/feedback-page";
    QTest::newRow("Saved Results") << "Saved Results"
                                   << "/list-saved-result-page";
    QTest::newRow("Analyze Performance") << "Analyze Performance"
                                         << "course-performance-page";
    QTest::newRow("Bookmarks") << "Bookmarks"
                               << "/list-bookmarked-questions-page";
    QTest::newRow("Notifications") << "Notifications"
                                   << "/notifications-page";
    QTest::newRow("Reminder Settings") << "Reminder Settings"
                                       << "/practice-reminder-settings";
    QTest::newRow("Contact Us") << "Contact Us"
                                << "/contact-us-page";
  }
  void itemsOpenTheirRoutes() {
    QFETCH(QString, item);
    QFETCH(QString, route);
    // Both forms must lead to the same route. Each turn builds its own HomeRoot, so the page
    // opened at 1280 is not on the stack at 500.
    for (int width : {1280, 500}) {
      HomeRoot root(QSize(width, 800));
      root.nav->pushNamed("/home");
      SideDrawer* drawer =
          root.home()->isDesktopForm() ? root.home()->desktopForm()->drawer() : root.home()->mobileForm()->drawer();
      if (!root.home()->isDesktopForm()) click(root.home()->mobileForm()->appBar()->menuButton());
      click(drawer->itemWidget(item));
      // The whole route is part of the name, so it must match to the letter: Forum has to give
      // "Marker:/forum-list-threads".
      QCOMPARE(root.topName(), "Marker:" + route);
    }
  }

  void feedbackWithAUserOpensTheFeedbackPage() {
    // The route table above sets no user itself; with one set, Feedback must still lead to the
    // same page.
    AppGlobalProvider::instance().setUser(User("Ada Obi", "08030000000", "ada"));
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(root.home()->desktopForm()->drawer()->itemWidget("Feedback"));
    QCOMPARE(root.topName(), QString("Marker:/feedback-page"));
  }

  void linksGoThroughTheUrlLauncher_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("url");
    const PartnerParams& e = PartnerParams::instance();
    // Addresses are compared as fully encoded text, so a space in a name or URL must reach the
    // launcher in its escaped form.
    QTest::newRow("Privacy Policy") << "Privacy Policy"
                                    << "launch" << QUrl(e.privacyPolicyUrl()).toString(QUrl::FullyEncoded);
    QTest::newRow("About") << ("About " + e.name()) << "launch" << QUrl(e.website()).toString(QUrl::FullyEncoded);
    // The chat row looks for the canLaunch question, not for a launch: it passes once the address
    // was asked about and says nothing of what followed.
    QTest::newRow("Chat Us") << "Chat Us"
                             << "canLaunch"
                             << UrlLauncher::whatsappUri("Hello " + e.name(), e.phone()).toString(QUrl::FullyEncoded);
  }
  void linksGoThroughTheUrlLauncher() {
    QFETCH(QString, item);
    QFETCH(QString, method);
    QFETCH(QString, url);
    Calls calls;
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(root.home()->desktopForm()->drawer()->itemWidget(item));
    QVERIFY2(calls.urls(method).contains(url), qPrintable(calls.urls(method).join(", ")));
  }

  // When nothing opens a link, the chat or the share, the candidate is told, with what to copy.
  void whatNothingOpensIsToldWithTheAddress_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("copy");
    const PartnerParams& e = PartnerParams::instance();
    // Here the address is expected as the edition spells it, not encoded through QUrl as in the
    // launch table, because this is the text offered for copying.
    QTest::newRow("Privacy Policy") << "Privacy Policy" << LinkNotOpened::kLinkTitle << e.privacyPolicyUrl();
    QTest::newRow("About") << ("About " + e.name()) << LinkNotOpened::kLinkTitle << e.website();
    QTest::newRow("Chat Us") << "Chat Us" << LinkNotOpened::kLinkTitle
                             << UrlLauncher::whatsappUri("Hello " + e.name(), e.phone()).toString(QUrl::FullyEncoded);
    // The share text ends with a space after "playstore:", and the copy box must hold it without
    // that space.
    QTest::newRow("Share") << "Share" << LinkNotOpened::kShareTitle << SideDrawer::kShareText.trimmed();
  }
  void whatNothingOpensIsToldWithTheAddress() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, copy);
    Calls calls;
    calls.answer = false;  // no browser, mail or chat program
    // Routes what could not be opened to the dialog, so it has to be in place before the click.
    LinkNotOpened::install();
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(root.home()->desktopForm()->drawer()->itemWidget(item));
    // Cleared before the first check, because a failing QVERIFY returns at once and would leave
    // the sink set for the tests that follow.
    UrlLauncher::setNotOpenedSink({});
    auto* dialog = root.nav->findChild<MessageDialog*>("LinkNotOpenedDialog");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>("DialogTitle")->text(), title);
    QCOMPARE(LinkNotOpened::copyBox(dialog)->toPlainText(), copy);
  }

  void rateUsAlwaysEndsWithTheMessage() {
    Calls calls;
    for (int width : {500, 1280}) {
      // The recorder outlives both turns. Without this the second width would start with the first
      // one's message and never equal the list of one.
      calls.messages.clear();
      HomeRoot root(QSize(width, 800));
      root.nav->pushNamed("/home");
      SideDrawer* drawer =
          root.home()->isDesktopForm() ? root.home()->desktopForm()->drawer() : root.home()->mobileForm()->drawer();
      if (!root.home()->isDesktopForm()) click(root.home()->mobileForm()->appBar()->menuButton());
      click(drawer->itemWidget("Rate Us"));
      // The message may come after the click has returned, hence the wait. The whole list is
      // compared, so another message beside it would fail the match.
      QTRY_COMPARE_WITH_TIMEOUT(calls.messages, QStringList{SideDrawer::kRateMessage}, kWaitMs);
    }
  }

  void shareHandsTheTextToTheShareService() {
    Calls calls;
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(root.home()->desktopForm()->drawer()->itemWidget("Share"));
    // The text must go out exactly once, and with no message to the candidate, as the last check
    // confirms.
    QCOMPARE(int(calls.calls.size()), 1);
    QCOMPARE(calls.calls[0].channel, QString(WF_CHANNEL_SHARE));
    // Spelled out instead of taken from kShareText, so a change to the constant, its line break or
    // its closing space shows up here.
    QCOMPARE(QString::fromStdString(calls.calls[0].args["text"].get<std::string>()),
             QString("Learn and get yourself prepared for UTME examination with this wonderful CBT software.\n"
                     "Download the app on playstore: "));
    QVERIFY(calls.messages.isEmpty());
  }

  void shareLinkIsAMailWithTheTextAsBody() {
    const QUrl link = SideDrawer::shareLink(SideDrawer::kShareText);
    QCOMPARE(link.scheme(), QString("mailto"));
    // An empty path in a mailto link means that no addressee is filled in.
    QCOMPARE(link.path(), QString());
    const QString encoded = link.toString(QUrl::FullyEncoded);
    QVERIFY(encoded.startsWith("mailto:?body=Learn%20and%20get%20yourself"));
    QVERIFY(encoded.contains("software.%0ADownload"));
    QVERIFY(encoded.endsWith("playstore%3A%20"));
    // Cuts off the 13 characters of "mailto:?body=" and decodes the rest. fromPercentEncoding
    // leaves a plus sign as it is, so a body with its spaces written as "+" would not come back
    // equal.
    QCOMPARE(QUrl::fromPercentEncoding(encoded.mid(QString("mailto:?body=").size()).toUtf8()), SideDrawer::kShareText);
  }

  void homeItemIsSelectedOnlyOnTheFirstTab() {
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    SideDrawer* drawer = root.home()->desktopForm()->drawer();
    QCOMPARE(drawer->selectedTitle(), QString("Home"));
    click(root.home()->desktopForm()->nav()->item(1));
    // Asked for again after the tab change, so the check reads the drawer that the form holds now,
    // even if it is another widget.
    drawer = root.home()->desktopForm()->drawer();
    QCOMPARE(drawer->selectedTitle(), QString());
    click(drawer->itemWidget("Home"));
    QCOMPARE(PlatformStateManager::instance()->pageIndex(), 0);
    QCOMPARE(root.home()->desktopForm()->drawer()->selectedTitle(), QString("Home"));
  }

  void flashCardGoesThroughItsHook() {
    int shown = 0;
    // QVERIFY in a lambda returns from the lambda only. With a null context the count stays 0, so
    // the comparison at the end fails as well.
    HomeHooks::setFlashCardDialog([&shown](QWidget* context) {
      QVERIFY(context);
      ++shown;
    });
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    click(root.home()->desktopForm()->drawer()->itemWidget("Flash Card"));
    QCOMPARE(shown, 1);
  }
};

WF_REGISTER_TEST(SideDrawerTest)
#include "side_drawer_test.moc"
