// The Tutor tab against the fake web service: codes the service knows or not, and events
// already sat on this device.
#include "events_fixture.h"
#include "fake_web_service.h"
#include "result_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/outlined_text_field.h"
#include "database/exam_result_db.h"
#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

// Types event codes into the Tutor tab, presses Submit and checks the outcome: a message, or the
// subject choice opened with the event. The outcome depends on the fake service's reply and on the
// exam results stored on the device, which storeResultOf fills in. Tab drives the page, while
// RouteRecorder and ShownMessages catch what comes out and are set up before it. Stored results
// can outlast a test, so each event has its own id, 4101 to 4103.
void storeResultOf(int eventId, const QString& reference) {
  WF_FINISH(ExamResultDb().createExamResultAndChildren(
      savedResult({.reference = reference, .courses = 0, .examType = "event-mock", .eventId = eventId})));
}

// Answers a little later, so the wait is seen from the press on.
FakeReply later(FakeReply reply) {
  // Must stay below kWaitMs, or submit() gives up before the reply arrives.
  reply.delayMs = 300;
  return reply;
}

// The page under test in its own navigator. Members are initialised in the order written, so root
// is ready when the constructor body pushes the tab.
struct Tab {
  Root root{QSize(700, 800)};
  TutorExamPageFragment* tab = new TutorExamPageFragment;
  Tab() {
    root.nav->push(tab);
    // Lets the pushed page be shown and laid out before keys and clicks are sent to it.
    QCoreApplication::processEvents();
  }
  void type(const QString& code) {
    // A failed QVERIFY in this helper records the failure and leaves type() alone; the calling
    // test goes on to its next line.
    auto* edit = qobject_cast<QLineEdit*>(tab->codeField()->editor());
    QVERIFY(edit);
    // An empty code sends no keys, so the "empty code" row submits an untouched field.
    QTest::keyClicks(edit, code);
  }
  // Presses Submit and waits until the reply has been handled; the button waits meanwhile.
  bool submit() {
    // Created before the press so that no emission is missed.
    QSignalSpy handled(tab, &TutorExamPageFragment::handled);
    QTest::mouseClick(tab->submitButton(), Qt::LeftButton);
    // Read straight after the press, while the delayed reply is still on its way: a button that is
    // not loading here means the press started nothing.
    if (!tab->submitButton()->isLoading()) return false;
    // False on a timeout, and also when the button or the tab is still loading once the reply has
    // been handled.
    return handled.wait(kWaitMs) && !tab->submitButton()->isLoading() && !tab->isLoading();
  }
};

}  // namespace

class TutorFragmentTest : public QObject {
  Q_OBJECT

 private slots:
  void replies_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown code") << "XYZ9" << 200
                                  << QByteArray(R"({"success":false,"message":"Invalid event code","data":null})")
                                  << "Invalid event code";
    // The tab does not stop an empty code itself: the request goes out with an empty event_code
    // and the message shown is the service's.
    QTest::newRow("empty code") << "" << 200
                                << QByteArray(
                                       R"({"success":false,"message":"The event code field is required","data":null})")
                                << "The event code field is required";
    // The expected text is just the beginning, as the details of the error follow it; this is why
    // replies() compares with startsWith.
    QTest::newRow("success without an event")
        << "ABC" << 200 << QByteArray(R"({"success":true,"message":"Done","data":null})")
        << "Error processing request: ";
    // The body is not JSON, and the message comes from the status code rather than from the body.
    QTest::newRow("service failure") << "ABC" << 500 << QByteArray("Server Error") << NetworkRequest::statusText(500);
  }
  void replies() {
    QFETCH(QString, code);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    FakeWebService service;
    service.setReply("POST", "/api/events/show", later(FakeReply::json(body, status)));
    RouteRecorder routes({"/select-event-courses"});
    ShownMessages messages;
    Tab t;
    t.type(code);
    QVERIFY(t.submit());
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].startsWith(message), qPrintable(messages.texts[0]));
    QVERIFY(routes.opened.isEmpty());
    QCOMPARE(t.tab->codeField()->text(), code);  // kept, to be corrected
    // Takes the last request received, so the submission must be the latest one sent.
    const Json sent = parseJson(service.requests().back().body);
    QCOMPARE(QString::fromStdString(sent.at("event_code").get<std::string>()), code);
    QVERIFY(sent.contains("partner"));
  }

  void knownCodeOpensTheSubjectChoice() {
    FakeWebService service;
    service.setReply("POST", "/api/events/show", later(FakeReply::envelope(true, "Done", eventJson({.id = 4101}))));
    RouteRecorder routes({"/select-event-courses"});
    ShownMessages messages;
    Tab t;
    t.type("C4101");
    QVERIFY(t.submit());
    // Checked first because a mismatch ends the test here, before lastEvent() is dereferenced.
    QCOMPARE(routes.opened, QStringList{"/select-event-courses"});
    QCOMPARE(routes.lastEvent()->id, 4101);
    // Four is what eventJson writes when just the id is given.
    QCOMPARE(routes.lastEvent()->event_courses.size(), std::size_t(4));
    QVERIFY(messages.texts.isEmpty());
  }

  void eventAlreadySatIsRefused() {
    // Has to be stored before the press. The service still answers with success below, so the
    // refusal comes from what the device holds.
    storeResultOf(4102, "event-event-mock-4102");
    FakeWebService service;
    service.setReply("POST", "/api/events/show", later(FakeReply::envelope(true, "Done", eventJson({.id = 4102}))));
    RouteRecorder routes({"/select-event-courses"});
    ShownMessages messages;
    Tab t;
    t.type("C4102");
    QVERIFY(t.submit());
    QCOMPARE(messages.texts, QStringList{"You have already attempted this test"});
    QVERIFY(routes.opened.isEmpty());
    QCOMPARE(t.root.nav->currentPage(), t.tab);
  }

  void deletedResultOpensTheEventAgain() {
    storeResultOf(4103, "event-event-mock-4103");
    // The row's own id is needed for the deletion, and the check below keeps an empty optional
    // from being dereferenced.
    const std::optional<ExamResult> stored = ExamResultDb().fetchByEventId(4103).result();
    QVERIFY(stored && stored->id);
    // With the row gone the same event must open again, so the refusal may not rest on anything
    // that outlives the stored result.
    WF_FINISH(ExamResultDb().deleteById(*stored->id));
    FakeWebService service;
    service.setReply("POST", "/api/events/show", later(FakeReply::envelope(true, "Done", eventJson({.id = 4103}))));
    RouteRecorder routes({"/select-event-courses"});
    Tab t;
    t.type("C4103");
    QVERIFY(t.submit());
    QCOMPARE(routes.opened, QStringList{"/select-event-courses"});
  }
};

WF_REGISTER_TEST(TutorFragmentTest)
#include "tutor_fragment_test.moc"
