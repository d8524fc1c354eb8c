// Pictures of the forum's three pages for looking at; runs only when WF_SCREENSHOT_DIR names
// a folder.
#include "forum_fixture.h"
#include "screenshots.h"
#include "service_down.h"
#include "test_registry.h"

#include "fragments/forum/forum_controls.h"
#include "fragments/forum/forum_page_fragment.h"
#include "fragments/forum/thread_comment_fragment.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/list_threads_page.h"
#include "pages/forum/show_thread_page.h"

#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

// Walks the forum's pages through a root navigator with canned replies and saves a picture of each
// state, once for each size row. A test sets its user and replies first, since a pushed page asks
// for its data as it opens, then waits until the page reports the state wanted and only then keeps
// the shot. One test goes through list, thread, failure and create page on a single navigator; the
// other shows the list under each kind of bad service. The user and the current list page are
// app-wide state.
class ForumScreenshots : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each data row, also when the row failed, so user 40 does not carry
  // over into the next one.
  void cleanup() { AppGlobalProvider::instance().resetForTests(); }

  void pages_data() { addSizeRows(); }
  void pages() {
    QFETCH(QSize, size);
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString tag = sizeTag(size);
    AppGlobalProvider::instance().setUser(forumUser(40));
    FakeWebService service;
    // The third thread has null where the others have an author, so the picture also covers a
    // thread without one.
    service.setReply(
        "GET", "/forum/api/threads",
        FakeForum::ok(FakeForum::page(
            {FakeForum::thread(11, "Physics past questions",
                               "Does anyone have the 2019 physics paper with worked answers? I am stuck on the "
                               "questions about projectile motion and would like to compare my working.",
                               FakeForum::author("tolu"), 4, 1),
             FakeForum::thread(12, "Use of English tips", "Lexis and structure drills that helped me.",
                               FakeForum::author("ngozi")),
             FakeForum::thread(13, "Study group in Lagos", "Weekends at the library, all subjects welcome.", "null", 2,
                               5)})));
    service.setReply(
        "GET", "/forum/api/threads/{thread}/posts",
        FakeForum::ok(FakeForum::page(
            {FakeForum::post(70, 11, "I have it. Check the resources section of the library.",
                             FakeForum::author("ngozi"), 4, 1),
             FakeForum::post(71, 11, "Projectile questions come up every year; practise the range formula.", "null", 0,
                             2)})));
    ForumRoot root(size);
    root.nav->pushNamed("/forum-list-threads");
    auto* list = root.topAs<ListThreadsPage>();
    // On a timeout the macro returns from the test, so threadItems()[0] below is reached only with
    // three items.
    QTRY_VERIFY_WITH_TIMEOUT(list->fragment()->threadItems().size() == 3, kWaitMs);
    // qWait keeps handling events, which gives layout and painting time to finish once the items
    // exist.
    QTest::qWait(150);
    keepShot(root.nav.get(), "forum_list_" + tag);

    QTest::mouseClick(list->fragment()->threadItems()[0]->readMoreButton(), Qt::LeftButton);
    auto* thread = root.topAs<ShowThreadPage>();
    QTRY_VERIFY_WITH_TIMEOUT(thread->comments()->comments().size() == 2, kWaitMs);
    QTest::qWait(150);
    keepShot(root.nav.get(), "forum_thread_" + tag);
    root.nav->pop();
    QTest::qWait(50);

    // The list when the first load failed: the failure and "Try again" under the header.
    service.setReply("GET", "/forum/api/threads", FakeReply::envelope(false, "Forum is closed"));
    // Drops the page of threads held since the first visit, so the new list page starts empty and
    // its failure counts as that of a first load.
    ForumStateManager::instance()->setPage(std::nullopt);
    root.nav->pushNamed("/forum-list-threads");
    auto* failed = root.topAs<ListThreadsPage>();
    QTRY_VERIFY_WITH_TIMEOUT(failed->fragment()->isShowingFailure(), kWaitMs);
    QTest::qWait(150);
    keepShot(root.nav.get(), "forum_closed_" + tag);
    root.nav->pop();
    QTest::qWait(50);

    root.nav->pushNamed("/forum-create-thread");
    auto* create = root.topAs<CreateThreadPage>();
    typeInto(create->titleField(), "Mock exam timing");
    QTest::qWait(150);
    keepShot(root.nav.get(), "forum_create_" + tag);
  }

  // The list with the service out of reach, answering 500 and sending what cannot be read.
  void failures_data() { addBadServiceRows(); }
  void failures() {
    QFETCH(QSize, size);
    QFETCH(BadService, bad);
    WF_NEEDS_SCREENSHOT_FOLDER();
    AppGlobalProvider::instance().setUser(forumUser(40));
    FakeWebService service;
    // Declared here so that what serveBadly puts in it lasts until the shot is taken; the
    // navigator, declared later, is destroyed before it.
    std::optional<ServiceDown> down;
    serveBadly(service, "/forum/api/threads", bad, down);
    ForumRoot root(size);
    root.nav->pushNamed("/forum-list-threads");
    auto* list = root.topAs<ListThreadsPage>();
    QTRY_VERIFY_WITH_TIMEOUT(list->fragment()->isShowingFailure(), kWaitMs);
    QTest::qWait(150);
    // The failure's name is part of the file name, otherwise the rows of one size would overwrite
    // each other.
    keepShot(root.nav.get(), QString("forum_failed_%1_").arg(badServiceName(bad)) + sizeTag(size));
  }
};

// Q_OBJECT stands in a .cpp file, so its moc output has to be included below, after the class.
WF_REGISTER_TEST(ForumScreenshots)
#include "forum_screenshot_test.moc"
