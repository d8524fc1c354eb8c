/*
 * Drives the feedback page and the error report dialog as a user would, by filling in the comment
 * and clicking Submit, against a fake web service that replies as each test sets and records the
 * requests it receives. A test sets its reply first, then clicks, then waits for the form to stop
 * loading before it looks at the messages shown, the requests and the form's own state. Rejected
 * input must leave the list of requests empty, and a failed request must leave the typed comment
 * in place. The last tests save pictures of both forms, including the feedback page after a
 * failure.
 */
#include "fake_web_service.h"
#include "focus_ring_check.h"
#include "online_fixture.h"
#include "root_navigator.h"
#include "screenshots.h"
#include "service_down.h"
#include "settle.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/snack_bar.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dto/app_global_provider.h"
#include "pages/feedback/feedback_page.h"
#include "pages/feedback/feedback_routes.h"
#include "support/route/route_generator.h"
#include "util/partners/partner_params.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

// Replaces the whole text in one call, without focus or key events. The test that watches the
// error while someone types uses QTest::keyClicks on the editor instead.
void typeInto(OutlinedTextField* field, const QString& text) { field->setText(text); }

// The ids fit questionSeven(): the session is 31 of course 3, and the question names session 31.
// Without a session the question still carries 31, so a report can have a null session beside
// course_session_id 31.
ExamCoursePtr biologySubject(bool withSession) {
  Course course;
  course.id = 3;
  course.course_code = "BIO";
  std::optional<CourseSession> session;
  if (withSession) {
    CourseSession s;
    s.id = 31;
    s.course_id = 3;
    s.session = "2019";
    session = s;
  }
  return ExamCourse::make(course, session, std::nullopt, std::nullopt, 40);
}

// The id 701 and the number 7 differ on purpose of the body test: a report that swapped
// question_id and question_no would not match.
Question questionSeven() {
  Question q;
  q.id = 701;
  q.course_session_id = 31;
  q.question_no = 7;
  return q;
}

}  // namespace

class FeedbackFormsTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that typing must not send has gone out by then.
  static constexpr int kTypedUnsentMs = 50;
  // A fixed wait: a request that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 100;

 private slots:
  // Qt Test calls this before each test function and each data row. The provider is shared by the
  // whole process, so the user set by one test would otherwise still be there in the next.
  void init() { AppGlobalProvider::instance().resetForTests(); }

  void emptyOrBlankFeedbackIsNotSent_data() {
    QTest::addColumn<QString>("comment");
    QTest::newRow("empty") << "";
    // Newline and tab are among the blanks, so a rule that looked for spaces alone would let this
    // row through.
    QTest::newRow("blank") << "   \n\t ";
  }
  void emptyOrBlankFeedbackIsNotSent() {
    QFETCH(QString, comment);
    FakeWebService service;
    ShownMessages shown;
    FeedbackPage page;
    typeInto(page.commentField(), comment);
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    QCOMPARE(page.commentField()->errorText(), QString("Please enter a comment"));
    QCOMPARE(shown.texts, QStringList{FeedbackPage::kFormError});
    // Sending is asynchronous: without the wait the list of requests could be empty merely because
    // it was read too early.
    QTest::qWait(kUnsentMs);
    QVERIFY(service.requests().empty());
    QVERIFY(!page.isLoading());
  }

  // The page's own rule decides (blanks are no comment); its message goes as soon as the
  // comment passes it, not at the next Submit.
  void aCommentErrorClearsOnceItIsValid_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("feedback") << false;
    QTest::newRow("error report") << true;
  }
  // Both forms go through the same steps. The raw pointers point at parts of the form, which the
  // unique_ptr owns from the reset() on.
  void aCommentErrorClearsOnceItIsValid() {
    QFETCH(bool, dialog);
    FakeWebService service;
    ShownMessages shown;
    std::unique_ptr<QWidget> form;
    OutlinedTextField* field = nullptr;
    BrandElevatedButton* submit = nullptr;
    if (dialog) {
      auto* d = new ErrorReportDialog(*biologySubject(true), questionSeven());
      // The unique_ptr deletes the dialog, so Qt must not delete it as well when it closes.
      d->setAttribute(Qt::WA_DeleteOnClose, false);
      field = d->commentField();
      submit = d->submitButton();
      form.reset(d);
    } else {
      auto* page = new FeedbackPage;
      field = page->commentField();
      submit = page->submitButton();
      form.reset(page);
    }
    form->show();
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(field->errorText(), QString("Please enter a comment"));
    // Taken while the error is showing, to compare with the place after it has gone: the button
    // must not jump under the user's pointer.
    const QRect submitAt = submit->geometry();
    QWidget* editor = field->editor();
    editor->setFocus();
    // Two blanks change the text but still make no comment, so the error stays; the x that follows
    // makes it "  x", which passes.
    QTest::keyClicks(editor, "  ");
    QCOMPARE(field->errorText(), QString("Please enter a comment"));
    QTest::keyClicks(editor, "x");
    QCOMPARE(field->errorText(), QString());
    // Layout changes are carried out through posted events. Without this the button could still
    // have its old geometry, and the comparison would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(submit->geometry(), submitAt);
    QTest::qWait(kTypedUnsentMs);
    QVERIFY(service.requests().empty());  // typing sends nothing
  }

  // Every stop of Tab on the feedback page shows its focus, at both widths: the selectable
  // introduction (for Select All and Copy) by the ring, the fields by their border.
  void keyboardFocusShowsOnTheFeedbackPage_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void keyboardFocusShowsOnTheFeedbackPage() {
    QFETCH(QSize, size);
    RootNavigator root(size);
    root.nav->push(new QWidget);
    auto* page = new FeedbackPage;
    root.nav->push(page);
    // Keyboard focus takes effect in the active window, so the walk through the tab stops has to
    // wait for activation.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // An empty text means that the ring was found in order; otherwise the text becomes the message
    // of the failed check.
    const QString fault = focusRingFault(page->findChild<QWidget*>("FeedbackIntro"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void feedbackIsSentAndThePageCloses() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "Thank you for your feedback");
    // The delay keeps the request under way while the two isLoading() checks after the click run.
    // An immediate reply could end the loading before them.
    slow.delayMs = 200;
    service.setReply("POST", "/api/feedback/store", slow);
    User user("Ada Obi", "08031234567", "ada");  // no e-mail
    AppGlobalProvider::instance().setUser(user);
    ShownMessages shown;
    FeedbackPage page;
    QSignalSpy finished(&page, &FeedbackPage::finished);
    QCOMPARE(page.categoryField()->comboBox()->count(), 6);
    typeInto(page.commentField(), "The timer is great");
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    QVERIFY(page.isLoading());
    QVERIFY(page.submitButton()->isLoading());
    // The signal and the end of loading are awaited separately, so the test does not depend on
    // which comes first.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kWaitMs);
    QCOMPARE(shown.texts, QStringList{"Thank you for your feedback"});
    QCOMPARE(int(service.requests().size()), 1);
    // Compared as text, so a missing key, an additional one or another order of keys fails too.
    // "Feedback" is the category when none was chosen, and a user without e-mail sends "" here,
    // where the error report sends null.
    const Json expected{{"category", "Feedback"}, {"email", ""},
                        {"phone", "08031234567"}, {"complaint", "The timer is great"},
                        {"vendor", ""},           {"partner", PartnerParams::instance().partnerCode().toStdString()}};
    QCOMPARE(QString::fromUtf8(service.requests()[0].body), QString::fromStdString(expected.dump()));
  }

  void chosenCategoryIsSent() {
    FakeWebService service;
    FeedbackPage page;
    page.categoryField()->comboBox()->setCurrentIndex(2);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex(), so the test
    // emits it by hand after moving the index.
    page.categoryField()->comboBox()->activated(2);
    QCOMPARE(page.category(), QString("Complaint"));
    QVERIFY(page.buildBody()["category"] == "Complaint");
  }

  void failedFeedbackKeepsWhatWasTyped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("success false") << 0 << "Try again later";
    QTest::newRow("500") << 1 << NetworkRequest::statusText(500);
    // The closing * is this test's own mark for "starts with": the words after kProcessingError
    // are left open. The check below removes it with chopped(1) before comparing.
    QTest::newRow("dropped") << 2 << NetworkRequest::kProcessingError + "*";
  }
  void failedFeedbackKeepsWhatWasTyped() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    FakeWebService service;
    // The order must follow the kind column: 0 is success false, 1 is status 500 and 2 is the
    // dropped connection.
    const FakeReply replies[] = {FakeReply::envelope(false, "Try again later"), FakeReply::html(500, "x"),
                                 FakeReply::dropped()};
    service.setReply("POST", "/api/feedback/store", replies[kind]);
    ShownMessages messages;
    FeedbackPage page;
    QSignalSpy finished(&page, &FeedbackPage::finished);
    typeInto(page.commentField(), "Keep me");
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    // Waits for a message as well as for the end of loading, because texts[0] below needs an entry
    // to read.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && !messages.texts.isEmpty(), kWaitMs);
    if (shown.endsWith('*')) QVERIFY(messages.texts[0].startsWith(shown.chopped(1)));
    else QCOMPARE(messages.texts[0], shown);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(page.commentField()->text(), QString("Keep me"));
    QVERIFY(!page.submitButton()->isLoading());
  }

  // Values that are absent go out as null rather than being left out. The session's name comes
  // from the subject and course_session_id from the question, which is why the second row has null
  // for one and 31 for the other.
  void errorReportBody_data() {
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<bool>("withSession");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user without e-mail, session")
        << true << true
        << R"({"vendor":"","course_name":"BIO","session":"2019","course_session_id":31,"question_no":7,"comment":"Option C is wrong","phone":"0803","email":null,"question_id":701})";
    QTest::newRow("no user, no session")
        << false << false
        << R"({"vendor":"","course_name":"BIO","session":null,"course_session_id":31,"question_no":7,"comment":"Option C is wrong","phone":null,"email":null,"question_id":701})";
  }
  // Calls buildBody() directly, so neither a shown dialog nor a service is needed. The expected
  // text fixes the order of the keys too.
  void errorReportBody() {
    QFETCH(bool, withUser);
    QFETCH(bool, withSession);
    QFETCH(QString, expected);
    ErrorReportDialog dialog(*biologySubject(withSession), questionSeven());
    typeInto(dialog.commentField(), "Option C is wrong");
    std::optional<User> user;
    if (withUser) user = User("Ada", "0803", "ada");
    QCOMPARE(QString::fromStdString(dialog.buildBody(user).dump()), expected);
  }

  void emptyErrorReportIsNotSent() {
    FakeWebService service;
    ShownMessages shown;
    ErrorReportDialog dialog(*biologySubject(true), questionSeven());
    // Shown first, so that isVisible() at the end means that the dialog stayed open.
    dialog.show();
    typeInto(dialog.commentField(), "  ");
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    QCOMPARE(shown.texts, QStringList{ErrorReportDialog::kEmptyComment});
    QTest::qWait(kUnsentMs);
    QVERIFY(service.requests().empty());
    QVERIFY(dialog.isVisible());
  }

  // One dialog goes through a failure and then a success, which shows that the failure leaves it
  // usable: the second click sends the comment without typing it again.
  void errorReportClosesOnSuccessAndStaysOnFailure() {
    FakeWebService service;
    ShownMessages shown;
    auto* dialog = new ErrorReportDialog(*biologySubject(true), questionSeven());
    // The dialog has to outlive its closing, since result() is read afterwards; the test deletes
    // it at the end.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    service.setReply("POST", "/api/report-error", FakeReply::envelope(false, "Question not found"));
    typeInto(dialog->commentField(), "Typo in option B");
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QVERIFY(dialog->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWaitMs);
    QCOMPARE(shown.texts, QStringList{"Question not found"});
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->commentField()->text(), QString("Typo in option B"));

    // Drops the failing reply, so the second click gets the fake service's default answer.
    service.resetReplies();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(shown.texts.last(), QString("Error reported"));
    QCOMPARE(service.requests().back().path, QString("/api/report-error"));
    delete dialog;
  }

  // The route must give the page both without an argument and with a shared User. The caller owns
  // the widget it gets, and the routes are shared by the process, so they are cleared at the end.
  void feedbackRouteMakesTheFeedbackPage() {
    registerFeedbackRoutes();
    std::unique_ptr<QWidget> plain(RouteGenerator::generateRoute({"/feedback-page", {}}));
    QVERIFY(qobject_cast<FeedbackPage*>(plain.get()));
    auto user = std::make_shared<User>("Ada", "0803", "ada");
    std::unique_ptr<QWidget> withUser(RouteGenerator::generateRoute({"/feedback-page", user}));
    QVERIFY(qobject_cast<FeedbackPage*>(withUser.get()));
    RouteGenerator::clearPagesForTests();
  }

  // The feedback page after a "Submit" with the service down, answering 500 or sending what
  // cannot be read: the message bar over the page, the comment kept.
  void failureScreenshots_data() { addBadServiceRows(); }
  void failureScreenshots() {
    QFETCH(QSize, size);
    QFETCH(BadService, bad);
    WF_NEEDS_SCREENSHOT_FOLDER();
    FakeWebService service;
    // Held here so that an outage started by serveBadly lasts until the test ends.
    std::optional<ServiceDown> down;
    serveBadly(service, "/api/feedback/store", bad, down, "POST");
    // The app's message bar, as the shell installs it.
    Helpers::setMessageSink([](QObject* context, const QString& text, Helpers::MessageStyle style) {
      SnackBar::show(qobject_cast<QWidget*>(context), text, style == Helpers::MessageStyle::Floating);
    });
    {
      // The inner block destroys the window and its page before the message sink is emptied below.
      RootNavigator root(size);
      auto* page = new FeedbackPage;
      root.nav->push(page);
      typeInto(page->commentField(), "The timer stops when I switch subjects in the mock exam.");
      QTest::mouseClick(page->submitButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && SnackBar::current(), kWaitMs);
      QTest::qWait(200);
      keepShot(root.nav.get(), QString("feedback_failed_%1_").arg(badServiceName(bad)) + sizeTag(size));
    }
    // The sink is shared by the process; left in place, it would show bars in later tests.
    Helpers::setMessageSink({});
  }

  // Renders the forms for a look by eye when WF_SCREENSHOT_DIR names a folder.
  void screenshots() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    for (const QSize size : {QSize(1280, 720), QSize(400, 800)}) {
      QWidget window;
      window.resize(size);
      auto* page = new FeedbackPage(&window);
      // The window has no layout, so the page must be given its size by hand.
      page->resize(size);
      window.show();
      QTest::qWait(200);
      keepShot(&window, "feedback_" + sizeTag(size));
      // Declared after the window that is its parent, so it is destroyed first and takes itself
      // off the parent's list of children. In the other order the window would try to delete an
      // object on the stack.
      ErrorReportDialog dialog(*biologySubject(true), questionSeven(), &window);
      dialog.show();
      QTest::qWait(200);
      keepShot(&dialog, "error_report_" + sizeTag(size));
    }
  }
};

WF_REGISTER_TEST(FeedbackFormsTest)
#include "test_forms.moc"
