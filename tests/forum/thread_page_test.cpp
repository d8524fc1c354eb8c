// The thread page against the fake web service: its comments, commenting, likes, dislikes
// and favourites, one request per button at a time.
#include "focus_ring_check.h"
#include "forum_fixture.h"
#include "physics_thread.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/status_switch.h"
#include "fragments/forum/forum_controls.h"
#include "fragments/forum/thread_comment_fragment.h"
#include "fragments/forum/thread_display_fragment.h"
#include "pages/forum/show_thread_page.h"
#include "util/network/network_request.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace wf;
using namespace wf::test;

namespace {

// Opens the thread page on a root navigator, presses its controls and compares what it shows with
// what the fake service was sent. Tests that use the service set its replies before opening the
// page, because opening it requests the posts, and those that touch a comment first wait until the
// comments are laid out. The Thread handed in is shared with the page, so a test that keeps its
// own pointer can watch posts_count change. Delayed replies hold a request open long enough to
// check the busy state and press a second time.
ShowThreadPage* openThread(ForumRoot& root, std::shared_ptr<Thread> thread) {
  root.nav->pushNamed("/forum-show-threads", thread);
  return root.topAs<ShowThreadPage>();
}

}  // namespace

class ThreadPageTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that must not be sent (again) has gone out by then.
  static constexpr int kUnsentMs = 100;

 private slots:
  // Runs before each data row. The id 40 is the one the comment test expects in the request body;
  // a test that needs another user sets it again in its own body.
  void init() { AppGlobalProvider::instance().setUser(forumUser(40)); }
  void cleanup() { AppGlobalProvider::instance().resetForTests(); }

  void showsTheThreadAndItsComments() {
    FakeWebService service;
    serveTwoComments(service);
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QVERIFY(page);
    QVERIFY(page->display()->headingHtml().contains("Physics past questions"));
    QVERIFY(page->display()->headingHtml().contains("tolu"));
    QCOMPARE(page->display()->contentText(), QString("Who has the 2019 paper?"));
    // Both counts are read before any reply has been waited for: they come from the Thread handed
    // in, not from the posts.
    QCOMPARE(page->display()->commentsButton()->count(), 2);
    QCOMPARE(page->display()->favouriteButton()->count(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    // The posts request is the first one the page sends, with the id of the opened thread, 7, in
    // its path.
    QCOMPARE(service.requests()[0].path, QString("/forum/api/threads/7/posts"));
    CommentDisplay* first = page->comments()->comments()[0];
    CommentDisplay* second = page->comments()->comments()[1];
    QCOMPARE(first->authorText(), QString("ngozi"));
    QCOMPARE(first->contentText(), QString("I have it"));
    QCOMPARE(first->likeButton()->shownCount(), 4);
    QCOMPARE(first->dislikeButton()->shownCount(), 1);
    // Compared letter for letter, so a change to this text in the page has to be made here too.
    QCOMPARE(second->authorText(), QString("Annonymous"));
    QCOMPARE(second->dislikeButton()->shownCount(), 2);
  }

  // Every stop of Tab on the thread shows the ring, at both widths: its comments and favourite
  // counts, a comment's like and dislike, and the comment form's Submit.
  void keyboardFocusShowsOnEveryControl_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("control");
    // Two widths times four controls make eight rows, with names such as "400, LikeButton".
    for (int width : {400, 1280})
      for (const char* control : {"ThreadCommentsButton", "FavouriteButton", "LikeButton", "DislikeButton"})
        QTest::addRow("%d, %s", width, control) << width << control;
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(int, width);
    QFETCH(QString, control);
    FakeWebService service;
    serveTwoComments(service);
    ForumRoot root(QSize(width, 800));
    ShowThreadPage* page = openThread(root, physicsThread());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    // Keyboard focus belongs to the active window, so the rings can be checked only once the
    // window system has activated this one.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // stops that lack a ring.
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // findChild looks the control up by its object name, so the names in the rows must match the
    // object names the widgets set.
    QWidget* shown = page->findChild<QWidget*>(control);
    QVERIFY(shown);
    // Like and dislike are both LikeButton widgets that wrap the icon button; the ring is looked
    // for on that inner button.
    if (auto* like = qobject_cast<LikeButton*>(shown)) shown = like->findChild<ForumIconButton*>();
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void aLongThreadIsLaidOutInSlicesInItsOrder() {
    FakeWebService service;
    QList<QByteArray> posts;
    // Numbered texts from "Reply 1" to "Reply 60" let the end of the test check the order by the
    // first and last comment.
    for (int i = 1; i <= 60; ++i)
      posts << FakeForum::post(i, 7, QString("Reply %1").arg(i), FakeForum::author("ngozi"));
    service.setReply("GET", "/forum/api/threads/{thread}/posts", FakeForum::ok(FakeForum::page(posts)));
    ForumRoot root(QSize(400, 800));
    ShowThreadPage* page = openThread(root, physicsThread());
    // The window answers between slices: a timer sees the comments part-way laid out.
    std::vector<int> seen;
    QTimer ticker;
    // The timer can fire only when control returns to the event loop, so each tick marks a moment
    // at which the window could also have answered the user.
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, [&] { seen.push_back(int(page->comments()->comments().size())); });
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 60, kWaitMs);
    ticker.stop();
    // Laid out in one go, the comments would give samples of 0 and 60 only. A single sample in
    // between, such as 20, shows that the work was split.
    QVERIFY(std::any_of(seen.begin(), seen.end(), [](int n) { return n > 0 && n < 60; }));
    const QList<CommentDisplay*> shown = page->comments()->comments();
    QCOMPARE(shown.first()->contentText(), QString("Reply 1"));
    QCOMPARE(shown.last()->contentText(), QString("Reply 60"));
  }

  void failedPostsLoadShowsTheErrorAndNoComments() {
    FakeWebService service;
    service.setReply("GET", "/forum/api/threads/{thread}/posts", FakeReply::envelope(false, "Thread not found"));
    ForumMessages messages;
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    // Waits for the message and not for the empty comment list, which is just as empty before the
    // reply has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!messages.texts.isEmpty(), kWaitMs);
    QCOMPARE(messages.texts, QStringList{"Thread not found"});
    QVERIFY(page->comments()->comments().isEmpty());
    // In the comments' place the failure and "Try again", which shows them once they come.
    QCOMPARE(page->commentsStatus()->shown(), StatusSwitch::Shown::Failed);
    QCOMPARE(page->commentsStatus()->failureText(), QString("Thread not found"));
    QAbstractButton* tryAgain = page->commentsStatus()->tryAgainButton();
    QVERIFY(tryAgain);
    // Replaces the failing reply for the same route, so the request sent by "Try again" succeeds.
    serveTwoComments(service);
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    // Checked right after the click with no event loop run in between, so the switch to Loading
    // must happen in the click itself and not when the reply comes.
    QCOMPARE(page->commentsStatus()->shown(), StatusSwitch::Shown::Loading);  // the press is seen
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    QCOMPARE(page->commentsStatus()->shown(), StatusSwitch::Shown::Content);
  }

  void commentIsPostedAppendedAndCounted_data() {
    QTest::addColumn<bool>("hasServerId");
    QTest::newRow("registered user") << true;
    QTest::newRow("user without a server id") << false;
  }
  void commentIsPostedAppendedAndCounted() {
    QFETCH(bool, hasServerId);
    // Replaces the user from init; with nullopt the user has no server id.
    AppGlobalProvider::instance().setUser(forumUser(hasServerId ? std::optional<int>(40) : std::nullopt));
    FakeWebService service;
    serveTwoComments(service);
    FakeReply reply =
        FakeForum::ok(FakeForum::post(90, 7, "Check the library", FakeForum::author("ada")), "Comment added");
    // Keeps the request open while the sending state is checked and Submit is pressed again; an
    // immediate reply could end it before the second click.
    reply.delayMs = 200;
    service.setReply("POST", "/forum/api/threads/{thread}/posts", reply);
    ForumMessages messages;
    ForumRoot root;
    auto thread = physicsThread();
    ShowThreadPage* page = openThread(root, thread);
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    ThreadCommentForm* form = page->commentForm();
    typeInto(form->field(), "Check the library");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QVERIFY(form->isSending());
    QVERIFY(form->submitButton()->isLoading());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);  // ignored while sending
    // Waits for both conditions, so the checks below do not depend on whether the form is released
    // before or after the comment is appended.
    QTRY_VERIFY_WITH_TIMEOUT(!form->isSending() && page->comments()->comments().size() == 3, kWaitMs);
    // The second click would show up here as a count of 2.
    QCOMPARE(countOf(service, "POST", "/forum/api/threads/7/posts"), 1);
    QCOMPARE(page->comments()->comments()[2]->contentText(), QString("Check the library"));
    QCOMPARE(page->comments()->comments()[2]->authorText(), QString("ada"));
    QCOMPARE(page->display()->commentsButton()->count(), 3);
    // The page raised the count on the shared Thread itself, from 2 to 3, and the comments button
    // shows the same number.
    QCOMPARE(thread->posts_count, 3);
    QCOMPARE(form->field()->text(), QString());
    QCOMPARE(messages.texts, QStringList{"Comment added"});
    const Json body = bodyOf(service.requests().back());
    // Comparing the whole body as text also catches a missing or an extra field. Without a server
    // id, userable_id must still be sent, as null, and not be left out.
    QCOMPARE(QString::fromStdString(body.dump()),
             QString::fromStdString(Json{{"content", "Check the library"},
                                         {"userable_id", hasServerId ? Json(40) : Json(nullptr)},
                                         {"userable_type", "app-user"},
                                         {"partner", PartnerParams::instance().partnerCode().toStdString()}}
                                        .dump()));
  }

  void commentBeforeThePostsArriveOnlyRaisesTheCount() {
    FakeWebService service;
    FakeReply slow = FakeForum::ok(FakeForum::page({FakeForum::post(70, 7, "I have it")}));
    // Holds the posts back well beyond the time the comment needs, so the comment is finished
    // while the list is still empty.
    slow.delayMs = 1500;
    service.setReply("GET", "/forum/api/threads/{thread}/posts", slow);
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    typeInto(page->commentForm()->field(), "First!");
    QTest::mouseClick(page->commentForm()->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->display()->commentsButton()->count() == 3, kWaitMs);
    QVERIFY(page->comments()->comments().isEmpty());
    // The list then holds just the one post of the delayed reply. The user's own comment raised
    // the count from 2 to 3 but was not added to the list, so the size is 1 and not 2.
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 1, kWaitMs);
  }

  void blankCommentIsRefusedWithoutARequest_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("blank lines") << " \n \t";
  }
  void blankCommentIsRefusedWithoutARequest() {
    QFETCH(QString, text);
    FakeWebService service;
    serveTwoComments(service);
    ForumMessages messages;
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    // setText puts the line break and the tab into the field as characters; a Tab key press could
    // move the focus instead.
    page->commentForm()->field()->setText(text);
    QTest::mouseClick(page->commentForm()->submitButton(), Qt::LeftButton);
    // Read straight after the click: the refusal is made on the page, without waiting for the
    // service.
    QCOMPARE(messages.texts, QStringList{ThreadCommentForm::kEmptyComment});
    // A request that is not sent leaves nothing to wait for, so the test gives a wrong one time to
    // arrive before counting.
    QTest::qWait(kUnsentMs);
    QCOMPARE(countOf(service, "POST", "/forum/api/threads/7/posts"), 0);
    QCOMPARE(page->display()->commentsButton()->count(), 2);
  }

  void failedCommentKeepsTheTextAndCount() {
    FakeWebService service;
    serveTwoComments(service);
    // Replies are kept by method as well as path: the GET on this path still delivers the two
    // comments while the POST fails.
    service.setReply("POST", "/forum/api/threads/{thread}/posts", FakeReply::envelope(false, "You are muted"));
    ForumMessages messages;
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    typeInto(page->commentForm()->field(), "Hello");
    QTest::mouseClick(page->commentForm()->submitButton(), Qt::LeftButton);
    // The form must be free again and the message shown, in whichever order the page does the two.
    QTRY_VERIFY_WITH_TIMEOUT(!page->commentForm()->isSending() && !messages.texts.isEmpty(), kWaitMs);
    QCOMPARE(messages.texts, QStringList{"You are muted"});
    // The text stays in the field, so the user can send it again without retyping; only a
    // successful comment clears it.
    QCOMPARE(page->commentForm()->field()->text(), QString("Hello"));
    QCOMPARE(page->display()->commentsButton()->count(), 2);
    QCOMPARE(page->comments()->comments().size(), 2);
    QVERIFY(!page->commentForm()->submitButton()->isLoading());
  }

  void doubleTapOnLikeOrDislikeSendsOneRequest_data() {
    QTest::addColumn<bool>("like");
    QTest::addColumn<QString>("path");
    // Post 70 is the first of the two served comments, the one pressed below.
    QTest::newRow("like") << true << "/forum/api/posts/70/likes";
    QTest::newRow("dislike") << false << "/forum/api/posts/70/dislikes";
  }
  void doubleTapOnLikeOrDislikeSendsOneRequest() {
    QFETCH(bool, like);
    QFETCH(QString, path);
    FakeWebService service;
    serveTwoComments(service);
    // The service's counts after the vote: the shown count is the reply's, not a local guess.
    FakeReply reply = FakeForum::ok(FakeForum::post(70, 7, "I have it", FakeForum::author("ngozi"), 9, 6));
    // Keeps the first vote running until the second click has been made.
    reply.delayMs = 300;
    service.setReply("POST", like ? "/forum/api/posts/{post}/likes" : "/forum/api/posts/{post}/dislikes", reply);
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    CommentDisplay* comment = page->comments()->comments()[0];
    LikeButton* pressed = like ? comment->likeButton() : comment->dislikeButton();
    LikeButton* other = like ? comment->dislikeButton() : comment->likeButton();
    // Remembered because the reply carries new counts for both buttons, while only the pressed one
    // may change.
    const int otherBefore = other->shownCount();
    QTest::mouseClick(pressed->button(), Qt::LeftButton);
    QVERIFY(pressed->isRunning());
    QVERIFY(pressed->button()->isBusy());
    QTest::mouseClick(pressed->button(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!pressed->isRunning(), kWaitMs);
    // Once the first request is over, a second one held back until then would still have time to
    // go out and be counted.
    QTest::qWait(kUnsentMs);
    QCOMPARE(countOf(service, "POST", path), 1);
    // The comment starts with 4 likes and 1 dislike, so adding one locally would show 5 or 2; 9
    // and 6 can come only from the reply.
    QCOMPARE(pressed->shownCount(), like ? 9 : 6);
    QVERIFY(pressed->button()->isEnabled());
    // After a like, for example, the dislike button still shows 1 although the reply says 6.
    QCOMPARE(other->shownCount(), otherBefore);
  }

  void failedLikeKeepsTheCount() {
    FakeWebService service;
    serveTwoComments(service);
    service.setReply("POST", "/forum/api/posts/{post}/likes", FakeReply::html(500, "boom"));
    ForumMessages messages;
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    LikeButton* like = page->comments()->comments()[0]->likeButton();
    QTest::mouseClick(like->button(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!like->isRunning() && !messages.texts.isEmpty(), kWaitMs);
    // The body "boom" is not shown to the user; for a status of 500 the message is the text
    // NetworkRequest has for that status.
    QCOMPARE(messages.texts, QStringList{NetworkRequest::statusText(500)});
    QCOMPARE(like->shownCount(), 4);
    QVERIFY(like->button()->isEnabled());
  }

  void doubleTapOnFavouriteSendsOneRequestAndShowsTheReturnedThread() {
    FakeWebService service;
    serveTwoComments(service);
    // The returned thread has 4 favourites against the 3 of the opened one, and the same 2 posts.
    FakeReply reply = FakeForum::ok(
        FakeForum::thread(7, "Physics past questions", "Who has the 2019 paper?", FakeForum::author("tolu"), 2, 4));
    reply.delayMs = 300;
    service.setReply("POST", "/forum/api/threads/{thread}/favourite", reply);
    service.setReply("POST", "/forum/api/threads/{thread}/posts", FakeForum::ok(FakeForum::post(91, 7, "Thanks")));
    ForumRoot root;
    auto thread = physicsThread();
    ShowThreadPage* page = openThread(root, thread);
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 2, kWaitMs);
    ThreadDisplayFragment* display = page->display();
    QTest::mouseClick(display->favouriteButton(), Qt::LeftButton);
    QVERIFY(display->isFavouriteRunning());
    QVERIFY(display->favouriteButton()->isBusy());
    QTest::mouseClick(display->favouriteButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!display->isFavouriteRunning(), kWaitMs);
    QTest::qWait(kUnsentMs);
    QCOMPARE(countOf(service, "POST", "/forum/api/threads/7/favourite"), 1);
    QCOMPARE(display->favouriteButton()->count(), 4);
    QVERIFY(display->favouriteButton()->isEnabled());
    // The fragment has swapped its pointer for the thread in the reply, so it and the page now
    // hold different objects.
    QVERIFY(display->thread() != thread);
    // From now on the fragment shows the returned thread: a new comment raises the page's count only.
    typeInto(page->commentForm()->field(), "Thanks");
    QTest::mouseClick(page->commentForm()->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->comments()->comments().size() == 3, kWaitMs);
    // The new comment raises posts_count on the opened thread from 2 to 3, but the button reads
    // the returned thread and stays at 2. Without the favourite before it, both would show 3, as
    // in the comment test above.
    QCOMPARE(thread->posts_count, 3);
    QCOMPARE(display->commentsButton()->count(), 2);
  }

  void favouriteWithoutDataIsAFailure() {
    FakeWebService service;
    serveTwoComments(service);
    // The envelope reports success but brings no thread, so there is nothing to show; the page
    // must treat that as an error and keep its count of 3.
    service.setReply("POST", "/forum/api/threads/{thread}/favourite", FakeReply::envelope(true, "Done"));
    ForumMessages messages;
    ForumRoot root;
    ShowThreadPage* page = openThread(root, physicsThread());
    QTest::mouseClick(page->display()->favouriteButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->display()->isFavouriteRunning() && !messages.texts.isEmpty(), kWaitMs);
    // Only the start is compared, which leaves room for details after the fixed text.
    QVERIFY(messages.texts[0].startsWith(NetworkRequest::kProcessingError));
    QCOMPARE(page->display()->favouriteButton()->count(), 3);
  }

  void aWrongArgumentGivesTheErrorPage() {
    ForumRoot root;
    // The route needs a shared Thread. Neither a missing argument nor the string "7" is turned
    // into one, so no thread page results. The caller owns the widget it gets, and the unique_ptr
    // deletes it before root is destroyed.
    std::unique_ptr<QWidget> none(RouteGenerator::generateRoute({"/forum-show-threads", {}}));
    QVERIFY(!qobject_cast<ShowThreadPage*>(none.get()));
    std::unique_ptr<QWidget> text(RouteGenerator::generateRoute({"/forum-show-threads", QString("7")}));
    QVERIFY(!qobject_cast<ShowThreadPage*>(text.get()));
  }
};

WF_REGISTER_TEST(ThreadPageTest)
#include "thread_page_test.moc"
