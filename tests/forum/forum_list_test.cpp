// The forum list against the fake web service: the first page in the service's order, empty
// and failed loads, the loading view, the cards, and the way to a new thread and back.
#include "focus_ring_check.h"
#include "forum_fixture.h"
#include "heavy_replies.h"
#include "service_down.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/status_blocks.h"
#include "components/status_switch.h"
#include "fragments/forum/forum_controls.h"
#include "fragments/forum/forum_page_fragment.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/list_threads_page.h"
#include "models/shown_text.h"
#include "pages/forum/show_thread_page.h"
#include "support/responsive/platform_list.h"
#include "util/network/network_request.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

// Three threads as raw JSON. The third has a null author, so tests that load this page also cover
// a thread without one.
QList<QByteArray> threeThreads() {
  return {FakeForum::thread(11, "Physics past questions", "Who has the 2019 paper?", FakeForum::author("tolu"), 4, 1),
          FakeForum::thread(12, "Use of English tips", "Lexis and structure drills", FakeForum::author("ngozi"), 0, 0),
          FakeForum::thread(13, "Study group", "Lagos, weekends", "null", 2, 5)};
}

// Reads the titles from the cards on screen, not from the controller's page, so a comparison
// covers both the order and what was really built.
QStringList titlesOf(ForumPageFragment* fragment) {
  QStringList out;
  for (ThreadItem* item : fragment->threadItems()) out << item->thread()->title;
  return out;
}

// Opens the list by its route, as the app does, and returns the fragment inside the page, or null
// when another page ended up on top.
ForumPageFragment* openList(ForumRoot& root) {
  root.nav->pushNamed("/forum-list-threads");
  auto* page = root.topAs<ListThreadsPage>();
  return page ? page->fragment() : nullptr;
}

// The count covers the service's whole life, so after one refresh a test asks for 2. The loading
// check is needed as well, because the service records a request before the fragment has dealt
// with the reply.
bool loaded(ForumPageFragment* f, const FakeWebService& service, int gets) {
  return countOf(service, "GET", "/forum/api/threads") >= gets && !f->isShowingLoading();
}

}  // namespace

// Most tests set a reply for the threads address, open the list on a fresh root and wait until the
// cards or the failure appear. The fragment draws what the forum controller holds, so the tests
// look at both: the controller for the load's state and its page, the fragment for what the user
// sees. Replies are swapped while a test runs, before the click that starts the next load.
class ForumListTest : public QObject {
  Q_OBJECT
  // A fixed wait: a fragment not on screen has sent nothing by then.
  static constexpr int kUnshownMs = 50;
  // A fixed wait: a second message that must not come has shown by then.
  static constexpr int kLateMessageMs = 50;
  // A fixed wait: a request that must not be sent (again) has gone out by then.
  static constexpr int kUnsentMs = 100;

 private slots:
  // The tests run as a registered user unless they change it.
  void init() { AppGlobalProvider::instance().setUser(forumUser(40)); }
  // Clears the shared provider, so the user does not outlive the test.
  void cleanup() { AppGlobalProvider::instance().resetForTests(); }

  void firstPageIsShownInTheServicesOrder() {
    FakeWebService service;
    // The service says there is a second page; the list shows the first and asks for no other.
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads(), 1, 2)));
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QVERIFY(list);
    // Waits for the cards too, since they may be built a little after the loading view has gone.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(list, service, 1) && list->threadItems().size() == 3, kWaitMs);
    QCOMPARE(titlesOf(list), (QStringList{"Physics past questions", "Use of English tips", "Study group"}));
    QVERIFY(!list->isShowingEmpty());
    // A request for the second page would come after the first reply, so the count is taken after
    // a pause.
    QTest::qWait(kUnsentMs);
    // Counts the requests of every kind, so one to another address would fail here as well.
    QCOMPARE(int(service.requests().size()), 1);
    QCOMPARE(service.requests()[0].path, QString("/forum/api/threads"));
  }

  // Every stop of Tab on the list shows the ring, at both widths: the refresh, Create Post and
  // each "Read more >>".
  void keyboardFocusShowsOnEveryControl_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("control");
    // Two widths by three controls give six rows, named like "400, CreatePostButton".
    for (int width : {400, 1280})
      for (const char* control : {"ForumRefreshButton", "CreatePostButton", "ReadMoreButton"})
        QTest::addRow("%d, %s", width, control) << width << control;
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(int, width);
    QFETCH(QString, control);
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumRoot root(QSize(width, 800));
    ForumPageFragment* list = openList(root);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(list, service, 1) && list->threadItems().size() == 3, kWaitMs);
    // A widget gets keyboard focus only in an active window, so the ring could not appear without
    // this.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // Goes through the stops of the whole window. The list of those without a ring is compared
    // with an empty one, so a failure prints them.
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // Several cards have a "Read more" button of this name; findChild returns one of them.
    QWidget* shown = list->findChild<QWidget*>(control);
    QVERIFY(shown);
    // Returns a description of what is wrong with the ring, empty when nothing is.
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void refreshReplacesThePage() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 3, kWaitMs);
    // Set before the click, so the second load gets the new page with a single thread.
    service.setReply("GET", "/forum/api/threads",
                     FakeForum::ok(FakeForum::page({FakeForum::thread(20, "Fresh topic", "New")})));
    QTest::mouseClick(list->refreshButton(), Qt::LeftButton);
    // The titles must equal the new list exactly, so a card left over from the first page fails
    // the test.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(list, service, 2) && titlesOf(list) == QStringList{"Fresh topic"}, kWaitMs);
  }

  void emptyForumShowsAnEmptyListWithoutTheNotice() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page({})));
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    // An empty list looks the same before and after the reply, so the wait is for the controller
    // to hold a page.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(list, service, 1) && root.manager().page(), kWaitMs);
    QVERIFY(list->threadItems().isEmpty());
    // An empty page is not the same as no page: the "No records found" notice is kept for the
    // second case.
    QVERIFY(!list->isShowingEmpty());
  }

  void failedFirstLoadShowsTheFailureAndTryAgain_data() {
    // Index into the replies array below, which must stay in the order of these rows.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");  // "*" at the end: the text starts so
    QTest::newRow("success false") << 0 << "Forum is closed";
    QTest::newRow("status 500") << 1 << NetworkRequest::statusText(500);
    QTest::newRow("connection dropped") << 2 << NetworkRequest::kProcessingError + "*";
    QTest::newRow("malformed reply") << 3 << NetworkRequest::kProcessingError + "*";
    QTest::newRow("service down") << 4 << NetworkRequest::kProcessingError + "*";
    // The service gives no reason here, so the collected message is empty and the list falls back
    // on its general text.
    QTest::newRow("success false without a message") << 5 << "";
  }
  void failedFirstLoadShowsTheFailureAndTryAgain() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    FakeWebService service;
    // The fourth entry is JSON that breaks off in the middle of an object. The fifth is a good
    // reply: in that row the failure has to come from the service being down, not from what it
    // would answer.
    const FakeReply replies[] = {FakeReply::envelope(false, "Forum is closed"),
                                 FakeReply::html(500, "oops"),
                                 FakeReply::dropped(),
                                 FakeReply::json(R"({"success":true,"data":{"total":)"),
                                 FakeForum::ok(FakeForum::page({})),
                                 FakeReply::json(R"({"success":false})")};
    service.setReply("GET", "/forum/api/threads", replies[kind]);
    // Held in an optional so that the outage can be ended in the middle of the test.
    std::optional<ServiceDown> down;
    if (kind == 4) down.emplace();
    ForumMessages messages;
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    // Waits for the controller as well as the view, so the checks below do not run while the load
    // is still finishing.
    QTRY_VERIFY_WITH_TIMEOUT(list->isShowingFailure() && !root.manager().isLoading(), kWaitMs);
    // The failure in the request layer's words, never the empty forum's notice.
    QCOMPARE(messages.texts.size(), 1);
    if (shown.endsWith('*')) QVERIFY2(messages.texts[0].startsWith(shown.chopped(1)), qPrintable(messages.texts[0]));
    else QCOMPARE(messages.texts[0], shown);
    // The list repeats the message the user was shown; for an empty one it puts its general
    // failure text in its place.
    const QString expected = shown.isEmpty() ? StatusSwitch::kGeneralFailure : messages.texts[0];
    QCOMPARE(list->listStatus()->failureText(), expected);
    QVERIFY(!list->isShowingEmpty());
    // The notice must not exist even as a hidden child.
    QVERIFY(!list->findChild<EmptyRecords*>());
    QAbstractButton* tryAgain = list->listStatus()->tryAgainButton();
    QVERIFY(tryAgain);
    QVERIFY(tryAgain->isVisible());
    QCOMPARE(tryAgain->objectName(), QString("TryAgainButton"));

    // Once the service answers, "Try again" shows its threads.
    down.reset();
    // The outage has been ended just before, so in each row this second load can succeed.
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    // Three cards prove that the load went through; the failure view also goes away while a load
    // is running.
    QTRY_VERIFY_WITH_TIMEOUT(!root.manager().isLoading() && list->threadItems().size() == 3, kWaitMs);
    QCOMPARE(titlesOf(list), (QStringList{"Physics past questions", "Use of English tips", "Study group"}));
    QVERIFY(!list->isShowingFailure());
    // The controller has to forget the failure too, or a view drawn from it later would show it
    // again.
    QVERIFY(!root.manager().failure());
  }

  void noPageYetShowsNoRecords() {
    // Before any reply (no loader has answered), the place under the header is the empty notice.
    ForumRoot root;
    // The root provides the controller that the fragment reads. The fragment itself is not shown,
    // so it starts no load.
    ForumPageFragment fragment;
    // Makes sure that the notice below stands for "no page yet" and not for a load under way.
    QVERIFY(!root.manager().isLoading());
    QVERIFY(fragment.isShowingEmpty());
    QCOMPARE(fragment.findChild<EmptyRecords*>()->message(), QString("No records found"));
    QVERIFY(!fragment.isShowingFailure());
  }

  void failedReloadKeepsThePreviousPage_data() {
    QTest::addColumn<int>("kind");
    // The expected messages as a list, so that their number can be checked along with the text.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("success false") << 0 << QStringList{"Server busy, try again"};
    QTest::newRow("status 503") << 1 << QStringList{NetworkRequest::statusText(503)};
    QTest::newRow("connection dropped") << 2 << QStringList{NetworkRequest::kProcessingError + "*"};
  }
  void failedReloadKeepsThePreviousPage() {
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    const FakeReply replies[] = {FakeReply::envelope(false, "Server busy, try again"), FakeReply::html(503, "busy"),
                                 FakeReply::dropped()};
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumMessages messages;
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    // A good page has to be on screen first, or there would be nothing for the failed reload to
    // keep.
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 3, kWaitMs);
    service.setReply("GET", "/forum/api/threads", replies[kind]);
    QTest::mouseClick(list->refreshButton(), Qt::LeftButton);
    // Either sign shows that the reload has begun. A fast failure can pass between two polls
    // without the loading view being seen, and then the second request is the proof.
    QTRY_VERIFY_WITH_TIMEOUT(list->isShowingLoading() || countOf(service, "GET", "/forum/api/threads") == 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(list, service, 2) && !root.manager().isLoading(), kWaitMs);
    // Without the pause, a failure reported twice could still pass the count below.
    QTest::qWait(kLateMessageMs);
    QCOMPARE(messages.texts.size(), shown.size());
    // A dropped connection adds details to the message, so only its beginning is compared.
    if (shown[0].endsWith('*')) QVERIFY(messages.texts[0].startsWith(shown[0].chopped(1)));
    else QCOMPARE(messages.texts, shown);
    // Unlike a failed first load, a failed reload leaves the three old cards in place; the user
    // learns of it from the message.
    QCOMPARE(titlesOf(list), (QStringList{"Physics past questions", "Use of English tips", "Study group"}));
  }

  void theWholeViewIsLoadingWhileALoadRuns() {
    FakeWebService service;
    FakeReply slow = FakeForum::ok(FakeForum::page(threeThreads()));
    // Slow enough to look at the loading view before the reply ends it.
    slow.delayMs = 400;
    service.setReply("GET", "/forum/api/threads", slow);
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->isShowingLoading(), kWaitMs);
    QVERIFY(list->findChild<Loading*>()->isVisible());
    QCOMPARE(list->findChild<Loading*>()->text(), QString("Loading..."));
    // The loading view takes the place of the header as well, so neither a refresh nor a new post
    // can be started during a load.
    QVERIFY(!list->createPostButton()->isVisible());
    QVERIFY(!list->refreshButton()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!list->isShowingLoading() && list->threadItems().size() == 3, kWaitMs);
    // The buttons come back together with the cards.
    QVERIFY(list->createPostButton()->isVisible());
  }

  void cardsShowTitleAuthorAndTwoLinesOfContent() {
    FakeWebService service;
    // 43 characters repeated 30 times make 1290, far more than two lines hold in a window 400
    // wide.
    const QString longText = QString("Every line of this text is about the exam. ").repeated(30);
    service.setReply(
        "GET", "/forum/api/threads",
        FakeForum::ok(FakeForum::page({FakeForum::thread(1, "Maths <b>help</b>", longText, FakeForum::author("chidi")),
                                       FakeForum::thread(2, "No author here", "Short", "null")})));
    ForumRoot root(QSize(400, 800));
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 2, kWaitMs);
    // The lines are cut to the card's width, so the layout has to settle before they are read.
    QTest::qWait(50);
    ThreadItem* first = list->threadItems()[0];
    // The title is the service's text, shown as text, not as markup.
    QVERIFY(first->headingHtml().contains("Maths &lt;b&gt;help&lt;/b&gt;"));
    QVERIFY(first->headingHtml().contains(" by "));
    QVERIFY(first->headingHtml().contains("chidi"));
    const QStringList lines = first->contentText()->shownLines();
    QCOMPARE(lines.size(), 2);
    // The second line ends in an ellipsis (U+2026) to show that text was cut.
    QVERIFY(lines[1].endsWith(QChar(0x2026)));
    ThreadItem* second = list->threadItems()[1];
    // With a null author the heading leaves out the " by " along with the name.
    QVERIFY(!second->headingHtml().contains(" by "));
    // Text that fits is shown as it is, with no second line and no ellipsis.
    QCOMPARE(second->contentText()->shownLines(), QStringList{"Short"});
  }

  void aThousandThreadsAreBuiltAsTheyComeIntoView() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", HeavyReplies::thousandThreadForum());
    ForumRoot root(QSize(400, 800));
    ForumPageFragment* list = openList(root);
    // The list view may not exist before the first page has come, so the wait covers the pointer
    // too.
    QTRY_VERIFY_WITH_TIMEOUT(!root.manager().isLoading() && list->threadList(), kWaitMs);
    PlatformList* view = list->threadList();
    // The list knows the full number of threads from the start, although few of their cards exist
    // yet.
    QCOMPARE(view->itemCount(), HeavyReplies::kManyThreads);
    QTRY_VERIFY_WITH_TIMEOUT(view->builtCount() > 0, kWaitMs);
    // Lets the building around the first view come to rest, so that the number taken next is a
    // steady starting point.
    QTest::qWait(300);
    // What is near the view is built, not the whole reply.
    const int first = view->builtCount();
    // A wide limit: the number of cards near the view depends on their height, but must stay under
    // a quarter of the reply.
    QVERIFY2(first < HeavyReplies::kManyThreads / 4, qPrintable(QString::number(first)));
    QCOMPARE(list->threadItems().first()->thread()->title, QString("Thread 1 about the coming mock exam"));
    // Scrolling on builds the next cards, in the reply's order.
    QScrollBar* bar = view->verticalScrollBar();
    // Goes to the end of the scroll range as it is now, which makes the list build further cards.
    bar->setValue(bar->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(view->builtCount() > first, kWaitMs);
    const QList<ThreadItem*> items = list->threadItems();
    QCOMPARE(items.size(), view->builtCount());
    // The reply numbers its threads from 1, so the last card's id equals the number built when the
    // cards form an unbroken run from the top: with 40 built, the last one is thread 40.
    QCOMPARE(items.last()->thread()->id, view->builtCount());
  }

  void aHugeTitleIsShownCut() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", HeavyReplies::hugeTitleForum());
    ForumRoot root(QSize(400, 800));
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(!root.manager().isLoading() && list->threadItems().size() == 1, kWaitMs);
    const Thread& thread = *list->threadItems()[0]->thread();
    // The ellipsis is part of the limit: the cut title has exactly this many characters with it.
    QCOMPARE(thread.title.size(), qsizetype(ShownText::kShortChars));
    QVERIFY(thread.title.endsWith(QChar(0x2026)));
    // The content has a limit of its own and is cut in the record as well, not just in the card.
    QCOMPARE(thread.content.size(), qsizetype(ShownText::kBodyChars));
    // The heading is built from the cut title; the bound leaves room for the author, the markup
    // and escaped characters.
    QVERIFY(list->threadItems()[0]->headingHtml().size() < 2 * ShownText::kShortChars + 200);
  }

  void anAuthorWithoutAPhoneDoesNotFailTheList() {
    FakeWebService service;
    service.setReply(
        "GET", "/forum/api/threads",
        FakeForum::ok(FakeForum::page({FakeForum::thread(5, "Chemistry", "Moles", FakeForum::author("emeka", false)),
                                       FakeForum::thread(6, "Biology", "Cells", FakeForum::author("ify"))})));
    ForumMessages messages;
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 2, kWaitMs);
    QVERIFY(list->threadItems()[0]->headingHtml().contains("emeka"));
    // A missing phone reads as an empty string, and the rest of the author is kept.
    QCOMPARE(list->threadItems()[0]->thread()->userable->phone, QString());
    // The missing field must not be reported to the user as a failed load either.
    QVERIFY(messages.texts.isEmpty());
  }

  void readMoreOpensTheThreadWithTheListsRecord() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 3, kWaitMs);
    // The second card is used so that a page which simply took the first record would fail.
    ThreadItem* second = list->threadItems()[1];
    QTest::mouseClick(second->readMoreButton(), Qt::LeftButton);
    auto* page = root.topAs<ShowThreadPage>();
    QVERIFY(page);
    // The second of the three threads has the id 12.
    QCOMPARE(page->thread()->id, 12);
    // The same record as the list's, so what the thread page changes the list holds too.
    QCOMPARE(page->thread().get(), root.manager().page()->data.data() + 1);
    // The list's record comes without its posts, so the page asks for those of this thread, and
    // does so once.
    QTRY_VERIFY_WITH_TIMEOUT(countOf(service, "GET", "/forum/api/threads/12/posts") == 1, kWaitMs);
  }

  void creatingAThreadReloadsTheListAndCancelDoesNot() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumMessages messages;
    ForumRoot root;
    ForumPageFragment* list = openList(root);
    QTRY_VERIFY_WITH_TIMEOUT(list->threadItems().size() == 3, kWaitMs);

    QTest::mouseClick(list->createPostButton(), Qt::LeftButton);
    auto* create = root.topAs<CreateThreadPage>();
    QVERIFY(create);
    QTest::mouseClick(create->cancelButton(), Qt::LeftButton);
    // The page may take a moment to leave after the click, so its going is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(root.topAs<ListThreadsPage>(), kWaitMs);
    // A reload started by the cancelled page would have reached the service after this pause.
    QTest::qWait(kUnsentMs);
    QCOMPARE(countOf(service, "GET", "/forum/api/threads"), 1);

    QTest::mouseClick(list->createPostButton(), Qt::LeftButton);
    create = root.topAs<CreateThreadPage>();
    QVERIFY(create);
    // The longer list is set while the create page is open, so the new thread can reach the list
    // only through another load, not from the reply to the POST.
    QList<QByteArray> withNew = threeThreads();
    withNew.prepend(FakeForum::thread(30, "Mock exam timing", "Is 2 hours enough?", FakeForum::author("ada")));
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(withNew)));
    service.setReply("POST", "/forum/api/threads/store",
                     FakeForum::ok(FakeForum::thread(30, "Mock exam timing", "Is 2 hours enough?"), "Thread created"));
    typeInto(create->titleField(), "Mock exam timing");
    typeInto(create->contentField(), "Is 2 hours enough?");
    QTest::mouseClick(create->submitButton(), Qt::LeftButton);
    // The three conditions belong together: the create page has closed, a second GET has gone out,
    // and its four threads are on screen.
    QTRY_VERIFY_WITH_TIMEOUT(
        root.topAs<ListThreadsPage>() && loaded(list, service, 2) && list->threadItems().size() == 4, kWaitMs);
    // The new thread stands first because the service put it there; the list keeps the service's
    // order.
    QCOMPARE(titlesOf(list).first(), QString("Mock exam timing"));
    // One message from the whole test: neither cancelling nor reloading says anything to the user.
    QCOMPARE(messages.texts, QStringList{"Thread created"});
  }

  void aFragmentOnItsOwnLoadsWhenShown() {
    // The home page hosts the fragment as its Forum tab without the list page.
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page(threeThreads())));
    ForumRoot root;
    // Built directly with no page around it, and not shown yet. The root is still needed for the
    // controller and the routes.
    ForumPageFragment tab;
    tab.resize(700, 600);
    QTest::qWait(kUnshownMs);
    // Building and sizing the fragment must not load anything, so a tab that is not opened costs
    // no request.
    QCOMPARE(countOf(service, "GET", "/forum/api/threads"), 0);
    // Being shown is what starts the load.
    tab.show();
    QTRY_VERIFY_WITH_TIMEOUT(tab.threadItems().size() == 3, kWaitMs);
    // One request, so the first showing does not load twice.
    QCOMPARE(countOf(service, "GET", "/forum/api/threads"), 1);
  }
};

// As this class is declared in a .cpp file, the moc include has to follow it here.
WF_REGISTER_TEST(ForumListTest)
#include "forum_list_test.moc"
