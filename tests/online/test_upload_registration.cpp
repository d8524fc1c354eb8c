/*
 * Sends exam results and user registrations to a fake web service and checks what goes out and
 * what is kept afterwards. The upload tests store a two-subject result in a temporary database,
 * run the upload, then check the request body, the message shown and the row's uploaded flag. The
 * registration tests save a user through PrefsHandler, run the registration, then compare the
 * saved user with the current one in AppGlobalProvider. That state outlives a single test, so
 * init() renews it, and each registration test waits for isInFlight() to turn false before its
 * final checks.
 */
#include "db_fixture.h"
#include "fake_web_service.h"
#include "file_size_limit.h"
#include "online_fixture.h"
#include "result_fixture.h"
#include "test_registry.h"

#include "actions/network/register_user_details.h"
#include "actions/network/upload_exam_result.h"
#include "database/exam_result_db.h"
#include "dto/app_global_provider.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"
#include "util/partners/partner_params.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

constexpr auto kSatAt = "2026-03-01 09:00:00";

// The exam's score is given apart from its subjects and has to agree with them by hand: 25 + 38 =
// 63. The question total is not given here; the upload test expects it as 40 + 60 = 100.
ExamResult twoSubjectResult() {
  ExamResult r =
      savedResult({.reference = "EXAM-REF-1", .courses = 2, .score = 63, .duration = 45, .createdAt = kSatAt});
  // Session ids 11 and 22 differ from course ids 1 and 2, so a body that sent the course id in
  // place of the session id would fail the comparison.
  r.examCourseResults.push_back(subjectResult({.examReference = r.reference,
                                               .reference = "S1",
                                               .courseId = 1,
                                               .sessionId = 11,
                                               .questions = 40,
                                               .score = 25,
                                               .createdAt = kSatAt}));
  r.examCourseResults.push_back(subjectResult({.examReference = r.reference,
                                               .reference = "S2",
                                               .courseId = 2,
                                               .sessionId = 22,
                                               .questions = 60,
                                               .score = 38,
                                               .createdAt = kSatAt}));
  return r;
}

// Stores the result and returns it as the saved-results list reads it: with its row id,
// without its subject results.
ExamResult storedResult(TempDb& db) {
  // Needs a database that holds no other result, since the first row fetched is taken to be the
  // one just stored.
  ExamResultDb dao(&db.conn());
  await(dao.createExamResultAndChildren(twoSubjectResult()));
  auto all = await(dao.fetchAll());
  return all.at(0);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The row must exist, as the fetched value is dereferenced unchecked; the reference is the one
// twoSubjectResult() sets.
int uploadedFlag(TempDb& db) { return await(ExamResultDb(&db.conn()).fetchByReference("EXAM-REF-1"))->is_uploaded; }

// The user carries no id, which is what makes it unregistered: RegisterUserDetails sends it, while
// a user with an id is not sent.
User sampleUser() {
  User u("Ada Obi", "08031234567", "ada");
  u.regno = "REG-77";
  return u;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before each one and before each data row.
// A slot whose name ends in _data is no test; it fills the table for the slot of the same name.
class UploadRegistrationTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 200;
  // A fixed wait: a mark that must not be stored has been written by then.
  static constexpr int kUnmarkedMs = 100;

 private slots:
  void init() {
    // The directory comes first, then the prefs are closed and opened again, so that they do not
    // go on with the state of the test before.
    freshDataDir("online");
    PrefsHandler::closeForTests();
    await(PrefsHandler::init());
    // A current user left by an earlier test would break the tests that expect none after a failed
    // registration.
    AppGlobalProvider::instance().resetForTests();
  }

  void uploadBodyOfATwoSubjectResult() {
    TempDb db("upload_body");
    FakeWebService service;
    ShownMessages shown;
    CallRecord record;
    QWidget page;
    const ExamResult stored = storedResult(db);
    QVERIFY(stored.examCourseResults.empty());  // read from the table by the upload
    // The expected body below dereferences this date.
    QVERIFY(stored.created_at);
    // The uploader is a temporary, destroyed at the end of this statement while the reply is still
    // waited for below, so nothing that run() leaves going may depend on it.
    UploadExamResult(stored, sampleUser(), &db.conn()).run(&page, record.onLoading());
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(record.loading.front(), true);
    QCOMPARE(int(service.requests().size()), 1);
    const RecordedRequest& r = service.requests()[0];
    QCOMPARE(r.path, QString("/api/offline-app/upload-exam-result"));
    // The date comes from the stored row and the partner code from PartnerParams, so neither is
    // fixed here. Each subject sends its session id twice, as yearId and course_session_id, and
    // its question count twice, as total and selected. Parsing and dumping the text removes
    // differences in spacing before the comparison.
    const Json expected = Json::parse(
        QString(
            R"({"user":{"name":"Ada Obi"},"reg_no":"REG-77","partner":"%1",)"
            R"("exam":{"examScore":63,"examTotalQuestions":100,"examDuration":45,)"
            R"("date":"%2","reference":"EXAM-REF-1","eventCode":null,)"
            R"("examCourses":[{"totalNumOfQuestions":40,"selectedNumOfQuestion":40,"yearId":11,"course_session_id":11,"score":25},)"
            R"({"totalNumOfQuestions":60,"selectedNumOfQuestion":60,"yearId":22,"course_session_id":22,"score":38}]}})")
            .arg(PartnerParams::instance().partnerCode(), *stored.created_at)
            .toStdString());
    QCOMPARE(QString::fromUtf8(r.body), QString::fromStdString(expected.dump()));  // key order included
    QCOMPARE(shown.texts, QStringList{UploadExamResult::kUploaded});
    // The mark may be written after loading has ended, so it is polled for and not read once.
    QTRY_COMPARE_WITH_TIMEOUT(uploadedFlag(db), 1, kWaitMs);
  }

  // Calls _buildParams() directly, without service or database. A missing user gives empty strings
  // for name and registration number, not null, and the event id goes out as the number 41.
  void noUserAndEventResult() {
    ExamResult r = twoSubjectResult();
    r.event_id = 41;
    r.created_at.reset();
    const Json body = UploadExamResult(r, std::nullopt)._buildParams();
    QCOMPARE(QString::fromStdString(body["user"].dump()), QString(R"({"name":""})"));
    QVERIFY(body["reg_no"] == "");
    QVERIFY(body["exam"]["eventCode"] == 41);
    // With no creation date the body must still carry one. Just its format is checked, since the
    // test sets no value to compare with.
    QVERIFY(
        QDateTime::fromString(QString::fromStdString(body["exam"]["date"].get<std::string>()), "yyyy-MM-dd HH:mm:ss")
            .isValid());
  }

  // The kind is an index into the replies array of the test, so both must keep the same order. A
  // trailing "*" in the shown text means that the message need only start with what precedes it.
  void failedUploadMarksNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("success false") << 0 << "Duplicate result";
    // The user sees the text for the status, not the "oops" of the reply's body.
    QTest::newRow("500") << 1 << NetworkRequest::statusText(500);
    QTest::newRow("dropped") << 2 << NetworkRequest::kProcessingError + "*";
  }
  void failedUploadMarksNothing() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    TempDb db("upload_fail");
    FakeWebService service;
    const FakeReply replies[] = {FakeReply::envelope(false, "Duplicate result"), FakeReply::html(500, "oops"),
                                 FakeReply::dropped()};
    service.setReply("POST", "/api/offline-app/upload-exam-result", replies[kind]);
    ShownMessages messages;
    CallRecord record;
    QWidget page;
    UploadExamResult(storedResult(db), sampleUser(), &db.conn()).run(&page, record.onLoading());
    QTRY_VERIFY_WITH_TIMEOUT(record.done(), kWaitMs);
    QCOMPARE(messages.texts.size(), 1);
    if (shown.endsWith('*')) QVERIFY(messages.texts[0].startsWith(shown.chopped(1)));
    else QCOMPARE(messages.texts[0], shown);
    // A wrong mark could arrive late, as the right one may after a success, so reading the flag at
    // once could miss it.
    QTest::qWait(kUnmarkedMs);
    QCOMPARE(uploadedFlag(db), 0);
  }

  void registrationStoresTheReturnedId() {
    FakeWebService service;
    User user = sampleUser();
    // The user is saved before the registration runs, because the returned id is looked for in the
    // saved user afterwards.
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    // The profile is the same as the one under way, so this call leaves no follow-up either: one
    // request in all. A changed profile does cause one, as a later test shows.
    RegisterUserDetails::run(user, AppGlobalProvider::instance());  // one in flight at a time
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    QCOMPARE(int(service.requests().size()), 1);
    const Json body = Json::parse(service.requests()[0].body.toStdString());
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
    // Comparing lists checks the order of the keys as well as their names.
    QCOMPARE(keys, (QStringList{"id", "username", "name", "phone", "email", "country", "gender", "type", "subjects",
                                "regno", "referrer", "partner"}));
    // No reply was set, so 57 is the id in the fake service's default answer. It must reach both
    // the saved user and the current one.
    QCOMPARE(PrefsHandler::getUser()->id, std::optional<int>(57));
    QCOMPARE(AppGlobalProvider::instance().user()->id, std::optional<int>(57));

    // Registered: the next start sends nothing.
    RegisterUserDetails::run(*PrefsHandler::getUser(), AppGlobalProvider::instance());
    QTest::qWait(kUnsentMs);
    QCOMPARE(int(service.requests().size()), 1);
  }

  // None of these replies holds a positive whole number as id. The text "57" is refused too,
  // although it would convert to a valid id.
  void registrationTakesOnlyAPositiveIdOfASuccess_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("id as text") << QByteArray(R"({"success":true,"data":{"id":"57"}})");
    QTest::newRow("id zero") << QByteArray(R"({"success":true,"data":{"id":0}})");
    QTest::newRow("id negative") << QByteArray(R"({"success":true,"data":{"id":-3}})");
    QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})");
    QTest::newRow("not json") << QByteArray("<html>");
  }
  void registrationTakesOnlyAPositiveIdOfASuccess() {
    QFETCH(QByteArray, reply);
    FakeWebService service;
    service.setReply("POST", "/api/offline-app/register", FakeReply::json(reply));
    ShownMessages shown;
    User user = sampleUser();
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    QCOMPARE(int(service.requests().size()), 1);
    QVERIFY(!PrefsHandler::getUser()->id);
    QVERIFY(!AppGlobalProvider::instance().user());
    // Unlike a failed upload, a failed registration shows no message.
    QVERIFY(shown.texts.isEmpty());
  }

  void registrationOfflineIsSilent() {
    // Listening on port 0 lets the system pick a free port. Once the probe is closed nothing
    // listens there, so the request finds no server.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QByteArray previous = qgetenv("WF_API_BASE_URL");
    // The port must be read before close(), as a server that is not listening reports port 0.
    qputenv("WF_API_BASE_URL", QString("http://127.0.0.1:%1").arg(probe.serverPort()).toUtf8());
    probe.close();
    ShownMessages shown;
    User user = sampleUser();
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    // An unset variable and an empty one both read as empty, and both end up unset.
    if (previous.isEmpty()) qunsetenv("WF_API_BASE_URL");
    else qputenv("WF_API_BASE_URL", previous);
    QVERIFY(!PrefsHandler::getUser()->id);
    QVERIFY(shown.texts.isEmpty());
  }

  void profileSavedDuringRegistrationIsKept() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "ok", R"({"id":57})");
    // The delay keeps the request open while the edited profile is saved below.
    slow.delayMs = 300;
    service.setReply("POST", "/api/offline-app/register", slow);
    User user = sampleUser();
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    User edited = user;
    edited.name = "Ada N. Obi";
    // Saved without another run(). The reply must add its id to the profile as saved now; writing
    // back the user passed to run() would restore the old name.
    PrefsHandler::saveUser(edited);
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    QCOMPARE(PrefsHandler::getUser()->name, QString("Ada N. Obi"));
    QCOMPARE(PrefsHandler::getUser()->id, std::optional<int>(57));
  }

  // Profiles saved while the registration runs go once it has ended: one follow-up with the
  // latest profile and the id the service gave, however many saves came meanwhile.
  void profileSavedDuringRegistrationIsSentOnceItEnds() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "ok", R"({"id":57})");
    slow.delayMs = 300;
    service.setReply("POST", "/api/offline-app/register", slow);
    User user = sampleUser();
    PrefsHandler::saveUser(user);
    RegisterUserDetails::run(user, AppGlobalProvider::instance());
    for (const char* name : {"Ada N. Obi", "Ada Ngozi Obi"}) {
      // Read back from the prefs while the first request is open, so the copy has no id yet.
      User edited = *PrefsHandler::getUser();
      edited.name = name;
      QVERIFY(PrefsHandler::saveUser(edited));
      RegisterUserDetails::run(edited, AppGlobalProvider::instance());
    }
    // Shows that both saves fell within the first request; otherwise the count of two would prove
    // nothing.
    QVERIFY(RegisterUserDetails::isInFlight());
    // Both conditions are needed: the second request is recorded before its reply has been dealt
    // with.
    QTRY_VERIFY_WITH_TIMEOUT(service.requests().size() == 2 && !RegisterUserDetails::isInFlight(), kWaitMs);
    const Json first = parseJson(service.requests()[0].body);
    const Json second = parseJson(service.requests()[1].body);
    QCOMPARE(first.at("name").get<std::string>(), std::string("Ada Obi"));
    QVERIFY(first.at("id").is_null());
    QCOMPARE(second.at("name").get<std::string>(), std::string("Ada Ngozi Obi"));
    // The edited copies had no id, so the follow-up must have taken 57 from the first reply.
    QCOMPARE(second.at("id").get<int>(), 57);
    QCOMPARE(PrefsHandler::getUser()->name, QString("Ada Ngozi Obi"));
    QCOMPARE(PrefsHandler::getUser()->id, std::optional<int>(57));
    QCOMPARE(AppGlobalProvider::instance().user()->id, std::optional<int>(57));
    // Nothing further once the follow-up has ended, and a registered user is not sent again.
    RegisterUserDetails::run(*PrefsHandler::getUser(), AppGlobalProvider::instance());
    // No wait is needed here, since a run that had started would be in flight at once.
    QVERIFY(!RegisterUserDetails::isInFlight());
    QCOMPARE(int(service.requests().size()), 2);
  }

  // The id the service gives is made current only once stored; unstored, the user stays
  // unregistered in the run as in the file, to be sent again at the next start.
  void anIdThatCannotBeStoredIsNotTaken() {
    FakeWebService service;
    FakeReply slow = FakeReply::envelope(true, "ok", R"({"id":57})");
    slow.delayMs = 300;
    service.setReply("POST", "/api/offline-app/register", slow);
    User user = sampleUser();
    QVERIFY(PrefsHandler::saveUser(user));
    // Taken before the limit applies, to show later that the failed write left the old file whole,
    // neither cut short nor emptied.
    const QByteArray before = fileBytes(AppPaths::appSupportFile(PrefsHandler::kFileName));
    LogCapture logs;
    {
      // Well under the file's size: the user with its id is a little shorter ("57" for "null").
      FileSizeLimit full(rlim_t(before.size() / 2));
      // Without a working limit the id would be stored and the checks below would fail for the
      // wrong reason.
      QVERIFY(full.active());
      RegisterUserDetails::run(user, AppGlobalProvider::instance());
      QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    }
    QCOMPARE(int(service.requests().size()), 1);
    // Matched up to the file's path, which depends on the data directory.
    QVERIFY(logs.contains("RegisterUserDetails: the id could not be stored: the file "));
    QCOMPARE(fileBytes(AppPaths::appSupportFile(PrefsHandler::kFileName)), before);
    QVERIFY(!PrefsHandler::getUser()->id);
    QVERIFY(!AppGlobalProvider::instance().user());
  }
};

WF_REGISTER_TEST(UploadRegistrationTest)
#include "test_upload_registration.moc"
