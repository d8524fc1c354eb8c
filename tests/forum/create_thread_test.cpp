// The new-thread page against the fake web service: what it sends, what it refuses, and how
// it keeps the typed texts when the service fails.
#include "forum_fixture.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "pages/forum/create_thread_page.h"
#include "util/network/network_request.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace wf;
using namespace wf::test;

// Each test opens the page by its route on a fresh navigator, types into its fields and clicks its
// buttons. What follows is read from three places: the requests the fake service recorded, the
// messages collected from the sink, and the result the page closes with.
class CreateThreadTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 100;

 private slots:
  // Runs before each test and each data row, so a test that sets another user does not affect the
  // next one.
  void init() { AppGlobalProvider::instance().setUser(forumUser(40)); }
  // The provider is a singleton, so the user would otherwise stay for whatever test runs next.
  void cleanup() { AppGlobalProvider::instance().resetForTests(); }

  void pageShowsItsFields() {
    ForumRoot root;
    root.nav->pushNamed("/forum-create-thread");
    // Gives null when another kind of page is on top, which the next line catches.
    auto* page = root.topAs<CreateThreadPage>();
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel*>("CreateThreadIntro")->text(), QString("What would you like to talk about?"));
    QCOMPARE(page->titleField()->label(), QString("Title"));
    QVERIFY(!page->titleField()->isMultiLine());
    QCOMPARE(page->contentField()->label(), QString("Content"));
    // Gives the layout time to settle; the editor's height is not final right after the push.
    QTest::qWait(20);
    // Measured in the editor's own font, so the check holds for any font size: a line spacing of
    // 16 asks for at least 64 pixels.
    const int line = page->contentField()->editor()->fontMetrics().lineSpacing();
    QVERIFY2(page->contentField()->editor()->height() >= 4 * line, "the content field is four lines high");
    QCOMPARE(page->cancelButton()->label(), QString("Cancel"));
    QCOMPARE(page->submitButton()->label(), QString("Submit"));
  }

  void threadIsSentAndThePageClosesWithTrue_data() {
    QTest::addColumn<bool>("hasServerId");
    QTest::newRow("registered user") << true;
    QTest::newRow("user without a server id") << false;
  }
  void threadIsSentAndThePageClosesWithTrue() {
    QFETCH(bool, hasServerId);
    // Replaces the user set by init; a user without a server id is still allowed to post.
    AppGlobalProvider::instance().setUser(forumUser(hasServerId ? std::optional<int>(40) : std::nullopt));
    FakeWebService service;
    FakeReply reply = FakeForum::ok(FakeForum::thread(30, "Timing", "Is it enough?"), "Thread created");
    // Keeps the request open long enough to see the sending state and to try a second submit while
    // the first is still under way.
    reply.delayMs = 300;
    service.setReply("POST", "/forum/api/threads/store", reply);
    ForumMessages messages;
    ForumRoot root;
    std::any result;
    bool popped = false;
    // The callback gets whatever the page closes with; the flag is separate because a page may
    // also close with an empty result.
    root.nav->pushNamed("/forum-create-thread", {}, [&](const std::any& r) {
      result = r;
      popped = true;
    });
    auto* page = root.topAs<CreateThreadPage>();
    typeInto(page->titleField(), "Timing");
    typeInto(page->contentField(), "Is it enough?");
    QCOMPARE(page->title(), QString("Timing"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Checked right after the click, with no waiting: the page has to lock itself before control
    // returns to the event loop.
    QVERIFY(page->isSending());
    QVERIFY(!page->submitButton()->isEnabled());
    // A disabled button swallows the click, so the call after it goes straight to the page to
    // reach the page's own guard.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    page->_submitData(AppGlobalProvider::instance().user());  // a second send while one runs does nothing
    QTRY_VERIFY_WITH_TIMEOUT(popped, kWaitMs);
    // The type is tested first because any_cast throws when the value is of another type.
    QVERIFY(result.type() == typeid(bool) && std::any_cast<bool>(result));
    // One request after three attempts to send.
    QCOMPARE(countOf(service, "POST", "/forum/api/threads/store"), 1);
    QCOMPARE(messages.texts, QStringList{"Thread created"});
    // For a user without a server id the key userable_id stays in the body with the value null; it
    // is not left out.
    const Json expected{{"userable_id", hasServerId ? Json(40) : Json(nullptr)},
                        {"userable_type", "app-user"},
                        {"title", "Timing"},
                        {"content", "Is it enough?"},
                        {"partner", PartnerParams::instance().partnerCode().toStdString()}};
    // Comparing the whole body as text also catches an extra or missing key, and a failure prints
    // both sides.
    QCOMPARE(QString::fromStdString(bodyOf(service.requests().back()).dump()), QString::fromStdString(expected.dump()));
  }

  void emptyOrBlankTextsAreRefusedWithoutARequest_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("content empty") << "Physics"
                                   << "";
    QTest::newRow("title empty") << ""
                                 << "Some content";
    // Blanks count as empty, so text that consists of spaces is refused like no text.
    QTest::newRow("title blanks") << "   "
                                  << "Some content";
    QTest::newRow("content blanks") << "Physics"
                                    << "  \t ";
  }
  void emptyOrBlankTextsAreRefusedWithoutARequest() {
    QFETCH(QString, title);
    QFETCH(QString, content);
    FakeWebService service;
    ForumMessages messages;
    ForumRoot root;
    root.nav->pushNamed("/forum-create-thread");
    auto* page = root.topAs<CreateThreadPage>();
    // An empty text is not typed at all, since typeInto would press Delete in the field instead.
    if (!title.isEmpty()) typeInto(page->titleField(), title);
    if (!content.isEmpty()) typeInto(page->contentField(), content);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // One message, even when both fields are empty.
    QCOMPARE(messages.texts, QStringList{CreateThreadPage::kEmptyFields});
    // A request goes out through the event loop, so an immediate look at the service would prove
    // nothing.
    QTest::qWait(kUnsentMs);
    QVERIFY(service.requests().empty());
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(root.top(), static_cast<QWidget*>(page));
    QVERIFY(page->submitButton()->isEnabled());
  }

  void serviceFailureKeepsTheTextsAndEnablesSubmit_data() {
    // Index into the replies array of the test, so rows and array must keep the same order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("success false") << 0 << "Title already taken";
    QTest::newRow("status 500") << 1 << NetworkRequest::statusText(500);
    // A star at the end means that the message only has to start with the text before it, as what
    // follows is not fixed.
    QTest::newRow("connection dropped") << 2 << NetworkRequest::kProcessingError + "*";
  }
  void serviceFailureKeepsTheTextsAndEnablesSubmit() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    FakeWebService service;
    const FakeReply replies[] = {FakeReply::envelope(false, "Title already taken"), FakeReply::html(500, "oops"),
                                 FakeReply::dropped()};
    service.setReply("POST", "/forum/api/threads/store", replies[kind]);
    ForumMessages messages;
    ForumRoot root;
    root.nav->pushNamed("/forum-create-thread");
    auto* page = root.topAs<CreateThreadPage>();
    QSignalSpy closed(page, &CreateThreadPage::closed);
    typeInto(page->titleField(), "Chemistry");
    typeInto(page->contentField(), "Balancing equations");
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Not sending is also true before a request starts, so the message is what shows that the
    // failure has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSending() && !messages.texts.isEmpty(), kWaitMs);
    if (shown.endsWith('*')) QVERIFY(messages.texts[0].startsWith(shown.chopped(1)));
    else QCOMPARE(messages.texts[0], shown);
    // The page must neither report a close nor leave the top of the navigator, and both texts have
    // to survive for another try.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(root.top(), static_cast<QWidget*>(page));
    QCOMPARE(page->titleField()->text(), QString("Chemistry"));
    QCOMPARE(page->contentField()->text(), QString("Balancing equations"));
    QVERIFY(page->submitButton()->isEnabled());
    // Sending again works.
    service.resetReplies();
    // Uses the same page and the texts still in it, so a sending flag left set by the failure
    // would block this second submit.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() == 1, kWaitMs);
    // The signal's first argument is the result: true, as after a first successful submit.
    QCOMPARE(closed.at(0).at(0).toBool(), true);
  }

  void cancelClosesWithNoResult() {
    FakeWebService service;
    ForumRoot root;
    // Starts with a value, so that an empty result at the end can only have come from the
    // callback.
    std::any result = 1;
    bool popped = false;
    root.nav->pushNamed("/forum-create-thread", {}, [&](const std::any& r) {
      result = r;
      popped = true;
    });
    auto* page = root.topAs<CreateThreadPage>();
    // A typed draft does not hold the page back: Cancel closes it and sends nothing.
    typeInto(page->titleField(), "Draft");
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(popped, kWaitMs);
    // An empty result, unlike the true of a sent thread, tells the opener that nothing was
    // created.
    QVERIFY(!result.has_value());
    QVERIFY(service.requests().empty());
  }
};

WF_REGISTER_TEST(CreateThreadTest)
#include "create_thread_test.moc"
