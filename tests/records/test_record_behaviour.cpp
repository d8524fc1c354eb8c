// Operations of the records beyond their JSON forms.
#include "test_registry.h"

#include "models/app_notification.h"
#include "models/bookmarked_question.h"
#include "models/course.h"
#include "models/streak.h"

#include <QTest>

using wf::Json;

namespace {

// Checks what the records can do beyond reading and writing JSON: finding the passages and
// instructions for a question, making reduced copies, building bookmarks, naming a day and
// decoding a notification's payload. The small builders at the top make records in memory, each
// test calls one operation on them and compares fields or the dumped JSON. Nothing is stored or
// shared between tests, so they can run in any order. Where dumped text is compared, the order of
// the keys counts as well as their values.
wf::Passage passage(int from, int to, const QString& text) {
  wf::Passage p;
  p.from_ = from;
  p.to_ = to;
  p.passage = text;
  return p;
}

// Both ends belong to the range, so from 6 to 7 covers questions 6 and 7.
wf::Instruction instruction(int from, int to, const QString& text) {
  wf::Instruction i;
  i.from_ = from;
  i.to_ = to;
  i.instruction = text;
  return i;
}

// The id is kept apart from the number, 104 for question 4, so that code mixing up the two gives a
// visibly wrong result.
wf::Question questionNumbered(int no) {
  wf::Question q;
  q.id = 100 + no;
  q.course_session_id = 3;
  q.question_no = no;
  q.question = "<p>Q" + QString::number(no) + "</p>";
  return q;
}

// The actions are encoded twice: dumped to text first and then stored as a string inside the
// payload, so reading them takes a second parse.
QString payloadWithActions() {
  Json actions = Json::object();
  actions["performance_analysis"] = "x";
  Json payload = Json::object();
  payload["z"] = 0;
  payload["actions"] = wf::dumpJson(actions);
  return wf::dumpJson(payload);
}

// Stands in for the exam's subject: a course and an optional session.
struct FakeExamCourse {
  // fromExamCourse is given this type directly, so it needs no more than these two members from
  // its argument.
  wf::Course course;
  std::optional<wf::CourseSession> course_session;
};

}  // namespace

class RecordBehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  void passageLookup_data() {
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<QString>("passages");
    QTest::addColumn<QString>("instructions");
    // Question 4 lies in 1 to 5 and in 3 to 7, so both passages are joined in list order, each
    // followed by a line break tag; just the first instruction range reaches it.
    QTest::newRow("two covering passages in list order") << 4 << "P1<br>P2<br>"
                                                         << "I1<br>";
    QTest::newRow("outside every range") << 8 << ""
                                         << "";
    // Question 6 lies in 3 to 7 and in 6 to 6, where start and end are the same number. The first
    // range ended at 5.
    QTest::newRow("inclusive single-number range") << 6 << "P2<br>P3<br>"
                                                   << "I2<br>";
    QTest::newRow("lower bound") << 1 << "P1<br>"
                                 << "I1<br>";
  }

  void passageLookup() {
    QFETCH(int, questionNo);
    QFETCH(QString, passages);
    QFETCH(QString, instructions);
    wf::CourseSession s;
    s.passages = std::vector{passage(1, 5, "P1"), passage(3, 7, "P2"), passage(6, 6, "P3")};
    s.instructions = std::vector{instruction(1, 5, "I1"), instruction(6, 7, "I2")};
    const wf::Question q = questionNumbered(questionNo);
    QCOMPARE(q.getPassage(&s), passages);
    QCOMPARE(q.getInstruction(&s), instructions);
  }

  // A null session and a session whose lists are absent both give an empty text, so callers need
  // not check for either first.
  void passageLookupWithoutSessionOrList() {
    const wf::Question q = questionNumbered(4);
    QCOMPARE(q.getPassage(nullptr), QString());
    wf::CourseSession noLists;
    QCOMPARE(q.getPassage(&noLists), QString());
    QCOMPARE(q.getInstruction(&noLists), QString());
  }

  void randomSession() {
    const wf::CourseSession dummy = wf::CourseSession::dummyCourseSession();
    QVERIFY(dummy.isRandom());
    QCOMPARE(dummy.questions_count, 100);
    QCOMPARE(dummy.id, 0);
    QVERIFY(!dummy.questions && !dummy.course && !dummy.created_at);
    wf::CourseSession lower;
    // The comparison is case-sensitive: a session named "random" in lower case is an ordinary one.
    lower.session = "random";
    QVERIFY(!lower.isRandom());
  }

  void sessionCloneForSave() {
    wf::CourseSession s = wf::CourseSession::dummyCourseSession();
    s.id = 3;
    s.course_id = 1;
    s.session = "2019";
    s.file_path = "p";
    s.file_version = 2;
    s.general_instructions = "g";
    s.created_at = "2024-01-01 00:00:00";
    // Fifty questions against the count of 100 set by the dummy session: the saved copy must
    // report 0, so neither the list's size nor the old count is carried over.
    s.questions = std::vector<wf::Question>(50, questionNumbered(1));
    s.passages = std::vector{passage(1, 2, "P")};
    wf::Course c;
    c.id = 1;
    s.course = c;
    // The clone keeps the session's own fields and drops the lists, the nested course and the
    // creation time.
    const wf::CourseSession saved = s.cloneForSave();
    QCOMPARE(saved.questions_count, 0);
    QVERIFY(!saved.questions && !saved.passages && !saved.instructions && !saved.course && !saved.created_at);
    QCOMPARE(saved.id, 3);
    QCOMPARE(saved.session, QString("2019"));
    QCOMPARE(saved.file_path, std::optional<QString>("p"));
    QCOMPARE(saved.file_version, std::optional<int>(2));
    QCOMPARE(saved.general_instructions, std::optional<QString>("g"));
  }

  void courseCloneWithoutSessions() {
    const Json in = wf::parseJson(std::string(
        R"({"created_at":"x","id":1,"exam_content_id":5,"course_code":"LIT","course_title":"Lit","description":"d","syllabus":"s","topics_count":2,"sessions_count":1,"course_sessions":[{"id":2,"course_id":1,"session":"2019"}],"topics":[{"id":1,"course_id":1,"title":"t"}]})"));
    const wf::Course clone = wf::Course::fromJson(in).cloneWithoutSessions();
    // The syllabus, both lists and the creation time become null, while the counts 2 and 1 stay
    // although the lists they describe are gone.
    QCOMPARE(
        wf::dumpJson(clone.toJson()),
        QString(
            R"({"created_at":null,"id":1,"exam_content_id":5,"course_code":"LIT","course_title":"Lit","description":"d","syllabus":null,"topics_count":2,"sessions_count":1,"course_sessions":null,"topics":null})"));
  }

  // Nested records are values: changing a copy leaves the original alone.
  void nestedCopiesAreDeep() {
    wf::CourseSession s;
    wf::Course c;
    c.course_code = "ENG";
    s.course = c;
    // Copying the session copies the course held inside it, so the change below touches just the
    // copy.
    wf::CourseSession copy = s;
    copy.course->course_code = "MTH";
    QCOMPARE(s.course->course_code, QString("ENG"));
  }

  void bookmarkFromExamCourse() {
    FakeExamCourse withSession;
    withSession.course.id = 1;
    withSession.course.course_code = "ENG";
    withSession.course_session = wf::CourseSession();
    withSession.course_session->session = "2019";
    const wf::Question q = questionNumbered(4);
    // The session id 3 and the question id 104 come from the question, the course id and code from
    // the course, and just the session's name from the session, whose own id is never set here.
    const auto b = wf::BookmarkedQuestion::fromExamCourse("main", withSession, q);
    QCOMPARE(
        wf::dumpJson(b.toJson()),
        QString(
            R"({"created_at":null,"id":null,"course_id":1,"course_session_id":3,"course_code":"ENG","session":"2019","question_no":4,"question_id":104,"content_type":"main","question":"<p>Q4</p>"})"));

    // Without a session the bookmark gets an empty name, not an absent one, and the second check
    // shows that the difference survives writing and reading.
    FakeExamCourse topicPractice{withSession.course, std::nullopt};
    const auto noSession = wf::BookmarkedQuestion::fromExamCourse("main", topicPractice, q);
    QCOMPARE(noSession.session, std::optional<QString>(QString()));
    QCOMPARE(wf::BookmarkedQuestion::fromJson(noSession.toJson()).session, std::optional<QString>(QString()));
  }

  void bookmarkFromRow() {
    const Json row = wf::parseJson(std::string(
        R"({"id":7,"course_id":1,"course_session_id":3,"course_code":"ENG","session":"","question_no":4,"question_id":11,"contentType":"literature","topic":null,"question":"q","created_at":"t"})"));
    // A row names the kind "contentType", whereas toJson writes "content_type"; fromRow has to
    // accept the row's spelling and ignore the extra "topic".
    const auto b = wf::BookmarkedQuestion::fromRow(row);
    QCOMPARE(b.content_type, QString("literature"));
    QCOMPARE(b.id, std::optional<int>(7));
  }

  void streakReference() {
    // The two times are one second apart on either side of midnight and must give different days,
    // with month and day padded to two digits.
    QCOMPARE(wf::Streak::getReference(QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59))), QString("2024-03-09"));
    QCOMPARE(wf::Streak::getReference(QDateTime(QDate(2024, 3, 10), QTime(0, 0, 0))), QString("2024-03-10"));
  }

  void notificationPayload_data() {
    QTest::addColumn<QVariant>("payload");  // null QVariant: no payload
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("actions");  // "none" for no actions
    QTest::newRow("no payload") << QVariant() << "{}"
                                << "none";
    QTest::newRow("empty payload") << QVariant("") << "{}"
                                   << "none";
    QTest::newRow("no actions key") << QVariant(R"({"a":1})") << R"({"a":1})"
                                    << "none";
    QTest::newRow("actions null") << QVariant(R"({"actions":null})") << R"({"actions":null})"
                                  << "none";
    // The text "null" parses to JSON null, so it counts as no actions, just like a real null,
    // while the map still shows the value as it was sent.
    QTest::newRow("actions text of null") << QVariant(R"({"actions":"null"})") << R"({"actions":"null"})"
                                          << "none";
    QTest::newRow("actions text of an object")
        << QVariant(payloadWithActions()) << payloadWithActions() << R"({"performance_analysis":"x"})";
  }

  void notificationPayload() {
    QFETCH(QVariant, payload);
    QFETCH(QString, map);
    QFETCH(QString, actions);
    wf::AppNotification n;
    // An invalid QVariant leaves the payload unset, which keeps the first row apart from the one
    // with an empty text.
    if (payload.isValid()) n.payload = payload.toString();
    QCOMPARE(wf::dumpJson(n.payloadMap()), map);
    const auto got = n.actions();
    QCOMPARE(got ? wf::dumpJson(*got) : QString("none"), actions);
  }

  void notificationBadPayloadFails() {
    // The two failures lie at different levels: first the payload itself is a list, then the
    // payload is a proper object but its actions text decodes to a list.
    wf::AppNotification n;
    n.payload = "[1]";
    QVERIFY_THROWS_EXCEPTION(wf::JsonError, n.payloadMap());
    n.payload = R"({"actions":"[1]"})";
    QVERIFY_THROWS_EXCEPTION(wf::JsonError, n.actions());
  }
};

WF_REGISTER_TEST(RecordBehaviourTest)
#include "test_record_behaviour.moc"
