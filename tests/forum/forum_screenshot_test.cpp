// Pictures of the forum's three pages for looking at; runs only when WF_SCREENSHOT_DIR names
// a folder.
#include "forum_fixture.h"
#include "test_registry.h"

#include "fragments/forum/forum_controls.h"
#include "fragments/forum/forum_page_fragment.h"
#include "fragments/forum/thread_comment_fragment.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/list_threads_page.h"
#include "pages/forum/show_thread_page.h"

#include <QDir>
#include <QTest>

using namespace wf;
using namespace wf::test;

class ForumScreenshots : public QObject {
  Q_OBJECT
  QString dir_;

 private slots:
  void cleanup() { AppGlobalProvider::instance().resetForTests(); }

  void pages_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("700x800") << QSize(700, 800);
    QTest::newRow("400x800") << QSize(400, 800);
  }
  void pages() {
    QFETCH(QSize, size);
    // Skipped here, not in initTestCase: a skipped initTestCase also empties the next class's run.
    dir_ = qEnvironmentVariable("WF_SCREENSHOT_DIR");
    if (dir_.isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set");
    QDir().mkpath(dir_);
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    AppGlobalProvider::instance().setUser(forumUser(40));
    FakeWebService service;
    service.setReply(
        "GET", "/forum/api/threads",
        FakeForum::ok(FakeForum::page(
            {FakeForum::thread(11, "Physics past questions",
                               "Does anyone have the 2019 physics paper with worked answers? I am stuck on the "
                               "questions about projectile motion and would like to compare my working.",
                               FakeForum::author("tolu"), 4, 1),
             FakeForum::thread(12, "Use of English tips", "Lexis and structure drills that helped me.",
                               FakeForum::author("ngozi")),
             FakeForum::thread(13, "Study group in Lagos", "Weekends at the library, all subjects welcome.", "null",
                               2, 5)})));
    service.setReply(
        "GET", "/forum/api/threads/{thread}/posts",
        FakeForum::ok(FakeForum::page(
            {FakeForum::post(70, 11, "I have it. Check the resources section of the library.",
                             FakeForum::author("ngozi"), 4, 1),
             FakeForum::post(71, 11, "Projectile questions come up every year; practise the range formula.", "null",
                             0, 2)})));
    ForumRoot root(size);
    root.nav->pushNamed("/forum-list-threads");
    auto* list = root.topAs<ListThreadsPage>();
    QTRY_VERIFY_WITH_TIMEOUT(list->fragment()->threadItems().size() == 3, kWaitMs);
    QTest::qWait(150);
    QVERIFY(root.nav->grab().save(dir_ + "/forum_list_" + tag + ".png"));

    QTest::mouseClick(list->fragment()->threadItems()[0]->readMoreButton(), Qt::LeftButton);
    auto* thread = root.topAs<ShowThreadPage>();
    QTRY_VERIFY_WITH_TIMEOUT(thread->comments()->comments().size() == 2, kWaitMs);
    QTest::qWait(150);
    QVERIFY(root.nav->grab().save(dir_ + "/forum_thread_" + tag + ".png"));
    root.nav->pop();
    QTest::qWait(50);

    // The list when the first load failed: "No records found" under the header.
    service.setReply("GET", "/forum/api/threads", FakeReply::envelope(false, "Forum is closed"));
    ForumStateManager::instance()->setPage(std::nullopt);
    root.nav->pushNamed("/forum-list-threads");
    auto* failed = root.topAs<ListThreadsPage>();
    QTRY_VERIFY_WITH_TIMEOUT(failed->fragment()->isShowingEmpty(), kWaitMs);
    QTest::qWait(150);
    QVERIFY(root.nav->grab().save(dir_ + "/forum_empty_" + tag + ".png"));
    root.nav->pop();
    QTest::qWait(50);

    root.nav->pushNamed("/forum-create-thread");
    auto* create = root.topAs<CreateThreadPage>();
    typeInto(create->titleField(), "Mock exam timing");
    QTest::qWait(150);
    QVERIFY(root.nav->grab().save(dir_ + "/forum_create_" + tag + ".png"));
  }
};

WF_REGISTER_TEST(ForumScreenshots)
#include "forum_screenshot_test.moc"
