// The widget-free rules: event states and row actions, the leader board's builders and chips,
// the subject choice's rules and the event exam it builds, and the saved form of that exam.
#include "events_fixture.h"
#include "test_registry.h"

#include "support/events/challenge_rules.h"
#include "support/events/event_course_selection.h"

#include <QTest>

using namespace wf;
using namespace wf::test;

// These declarations must stand outside any namespace. Tap is the type of a data column below, and
// addColumn and QFETCH can carry only types that are known to the meta-type system.
Q_DECLARE_METATYPE(wf::EventStatus)
Q_DECLARE_METATYPE(wf::ChallengeRules::Tap)

namespace {

// All times fall on one day and are local, so the rows differ only in the time of day and can be
// compared with "2026-06-01 10:00:00" at a glance.
QDateTime at(int h, int m, int s = 0) { return QDateTime(QDate(2026, 6, 1), QTime(h, m, s)); }

// Sets only what the rows vary; the rest of the event keeps its defaults.
Event eventWith(const QString& status, const std::optional<QString>& createdAt, int duration) {
  Event e;
  e.status = status;
  e.created_at = createdAt;
  e.duration = duration;
  return e;
}

}  // namespace

// The rules are called directly, with events and JSON made on the spot. The one state outside a
// test is the saved exam, and the test that writes it opens the preferences first and removes the
// exam itself.
class ChallengeRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Two questions are tested in each row. The chip and the label follow from the state at a given
  // time, while the tap also looks at the service's own status, so a label and its tap can
  // disagree.
  void rowState_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("createdAt");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("action");
    QTest::addColumn<ChallengeRules::Tap>("tap");
    // The start time is a QVariant so that an empty one can stand for an event without a start
    // time.
    const QVariant ten("2026-06-01 10:00:00");
    using T = ChallengeRules::Tap;
    QTest::newRow("created after the server time") << "active" << ten << 60 << at(9, 0) << "pending"
                                                   << "Pending" << T::NotActivated;
    // The end is inclusive: 30 minutes after the start, an event of 30 minutes is still active.
    // The next row, with 29, is the nearest one that has ended.
    QTest::newRow("30 minutes in, duration 30") << "active" << ten << 30 << at(10, 30) << "active"
                                                << "Start Exam" << T::OpenSubjectChoice;
    QTest::newRow("30 minutes in, duration 29") << "active" << ten << 29 << at(10, 30) << "ended"
                                                << "Leader Board" << T::OpenLeaderBoard;
    // Only 5 of 600 minutes have passed, so the clock would say active. The service's "ended"
    // comes before the clock.
    QTest::newRow("ended by the service") << "ended" << ten << 600 << at(10, 5) << "ended"
                                          << "Leader Board" << T::OpenLeaderBoard;
    // Unlike "ended", the service's "pending" does not change the state: the row reads "Start
    // Exam" because the clock says so, and only the tap refuses.
    QTest::newRow("pending by the service, active by time") << "pending" << ten << 60 << at(10, 5) << "active"
                                                            << "Start Exam" << T::NotActivated;
    QTest::newRow("active by the service, pending by time") << "active" << ten << 60 << at(9, 59) << "pending"
                                                            << "Pending" << T::NotActivated;
    // A start time that cannot be read counts as not yet begun, so such an event cannot be
    // started, and reading it does not throw.
    QTest::newRow("unreadable start time") << "active" << QVariant("soon") << 60 << at(10, 5) << "pending"
                                           << "Pending" << T::NotActivated;
    // Without a start time there is nothing to count the duration from. The event is active even
    // at 03:00 with a duration of 0, so only the service can end it.
    QTest::newRow("no start time") << "active" << QVariant() << 0 << at(3, 0) << "active"
                                   << "Start Exam" << T::OpenSubjectChoice;
  }
  void rowState() {
    QFETCH(QString, status);
    QFETCH(QVariant, createdAt);
    QFETCH(int, duration);
    QFETCH(QDateTime, time);
    QFETCH(QString, chip);
    QFETCH(QString, action);
    QFETCH(ChallengeRules::Tap, tap);
    const Event e =
        eventWith(status, createdAt.isValid() ? std::optional(createdAt.toString()) : std::nullopt, duration);
    // The state is worked out once and handed to both calls below, so that the label and the tap
    // are judged at the same moment.
    const EventStatus state = ChallengeRules::statusAt(e, time);
    QCOMPARE(name(state), chip);
    QCOMPARE(ChallengeRules::actionLabel(state), action);
    QCOMPARE(ChallengeRules::onTap(e, state), tap);
  }

  // A missing time and an unreadable one are kept apart: the first gives an invalid QDateTime,
  // which leaves the choice of clock to the caller, and the second is an error.
  void serverTime_data() {
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<bool>("fails");
    QTest::newRow("local text") << QVariant("2026-06-01 10:30:00") << at(10, 30) << false;
    QTest::newRow("none: the device's clock") << QVariant() << QDateTime() << false;
    QTest::newRow("not a time") << QVariant("tomorrow") << QDateTime() << true;
  }
  void serverTime() {
    QFETCH(QVariant, text);
    QFETCH(QDateTime, expected);
    QFETCH(bool, fails);
    const std::optional<QString> given = text.isValid() ? std::optional(text.toString()) : std::nullopt;
    if (fails) {
      // The test must return after this check, since the call in the comparison below would throw
      // again with nothing to catch it.
      QVERIFY_THROWS_EXCEPTION(JsonError, ChallengeRules::serverTime(given));
      return;
    }
    // For the row without a time both sides are invalid, and two invalid QDateTime values compare
    // as equal.
    QCOMPARE(ChallengeRules::serverTime(given), expected);
  }

  void leaderBoardChips_data() {
    QTest::addColumn<QByteArray>("subjects");
    QTest::addColumn<QString>("chip");
    QTest::newRow("62.5 and 70") << boardSubject(101, 1, "ENG", 40, 25) + "," + boardSubject(201, 2, "MTH", 40, 28)
                                 << "132.5/200";
    // The sum is rounded, not its parts: 1 of 60 is 1.667 and 10 of 60 is 16.667, together 18.333,
    // shown as 18.3. Rounding each part first would give 1.7 + 16.7 = 18.4.
    QTest::newRow("1 and 10 of 60 each") << boardSubject(101, 1, "ENG", 60, 1) + "," +
                                                boardSubject(201, 2, "MTH", 60, 10)
                                         << "18.3/200";
    // Three times 6 of 10 makes 180 of 300. A whole number keeps its decimal, so the chips all
    // have the same form.
    QTest::newRow("a whole 180") << boardSubject(101, 1, "ENG", 10, 6) + "," + boardSubject(201, 2, "MTH", 10, 6) +
                                        "," + boardSubject(301, 3, "PHY", 10, 6)
                                 << "180.0/300";
    // A subject without questions must not lead to a division by zero. It adds nothing to the
    // score but still counts 100 in the total.
    QTest::newRow("no questions") << boardSubject(101, 1, "ENG", 0, 0) << "0.0/100";
  }
  void leaderBoardChips() {
    QFETCH(QByteArray, subjects);
    QFETCH(QString, chip);
    // The entry's own score and question count are both 0 here, so the chip can only have come
    // from the subjects.
    const Exam exam = createExamFromData(parseJson(boardEntry("\"ada\"", "\"Ada\"", subjects, 0, 0)));
    QCOMPARE(ChallengeRules::chipText(exam), chip);
  }

  void leaderBoardEntry() {
    // The first entry has a name but no username and the second has neither, so the two together
    // cover both fallbacks. Only the second has two subjects, which is why the result is checked
    // on that one.
    const PaginatedData<Exam> board = buildLeaderBoardData(parseJson(
        pageOf(boardEntry("null", "\"Bola\"", boardSubject(101, 1, "ENG", 40, 25), 25, 40) + "," +
               boardEntry("null", "null",
                          boardSubject(201, 2, "MTH", 40, 28) + "," + boardSubject(301, 3, "PHY", 20, 5), 33, 60))));
    QCOMPARE(board.data.size(), std::size_t(2));
    const Exam& first = board.data[0];
    QCOMPARE(first.username, QString("Bola"));
    QCOMPARE(board.data[1].username, QString("User"));
    // An entry is built as a finished exam under review, so it is the same type that the rest of
    // the program handles.
    QCOMPARE(first.mode, QString("review"));
    QCOMPARE(first.examType, QString("challenge"));
    QCOMPARE(first.contentType, QString("main"));
    QCOMPARE(first.event_id, std::optional<int>(17));
    QCOMPARE(first.exam_no, std::optional<QString>("A1"));
    QCOMPARE(first.duration, 60);
    const Exam& second = board.data[1];
    // Must hold before the lines below reach through it.
    QVERIFY(second.examResult);
    QCOMPARE(second.examResult->score, 33);
    QCOMPARE(second.examResult->num_of_questions, 60);
    QCOMPARE(second.examResult->num_of_courses, 2);
    QCOMPARE(second.examResult->examCourseResults.size(), std::size_t(2));
    QCOMPARE(second.examResult->examCourseResults[1].course_session_id, std::optional<int>(301));
    // The percentages are added, not averaged: 28 of 40 and 5 of 20. The share of all questions,
    // 33 of 60, would be 55.
    QCOMPARE(second.examResult->score_percent, 95.0);  // 70 + 25
    QCOMPARE(second.exam_courses[0]->course.course_code, QString("MTH"));
    QCOMPARE(second.exam_courses[0]->exam_id, std::optional<int>(2));
  }

  void leaderBoardRefusesIncompleteReplies_data() {
    QTest::addColumn<QByteArray>("page");
    // A complete subject, so that the entry using it can fail only for the duration it lacks.
    const QByteArray good = boardSubject(101, 1, "ENG", 10, 5);
    QTest::newRow("a list, not a page") << QByteArray("[]");
    QTest::newRow("page without paging keys") << QByteArray(R"({"data":[]})");
    QTest::newRow("entry without duration")
        << pageOf(R"({"username":"a","score":1,"num_of_questions":1,"exam_courses":[)" + good + "]}");
    QTest::newRow("entry without exam_courses")
        << pageOf(R"({"username":"a","duration":1,"score":1,"num_of_questions":1})");
    // The session carries the id of its course but not the course itself, and the id alone is not
    // enough.
    QTest::newRow("session without its course") << pageOf(boardEntry(
        "\"a\"", "null", R"({"num_of_questions":1,"score":1,"course_session":{"id":1,"course_id":1,"session":"2021"}})",
        1, 1));
  }
  void leaderBoardRefusesIncompleteReplies() {
    QFETCH(QByteArray, page);
    // Any exception will do, as the rows fail at different depths. What matters is that no
    // half-built board comes back.
    QVERIFY_THROWS_EXCEPTION(std::exception, buildLeaderBoardData(parseJson(page)));
  }

  // A toggle gives back nothing when it was carried out and the reason when it was refused, so a
  // plain "not" in these checks means success.
  void selectionRules() {
    EventCourseSelection selection(*makeEvent({.subjects = 2}));
    const auto& offered = selection.event().event_courses;
    QCOMPARE(selection.startProblem(), std::optional<QString>("You are to select 2 subject{s}"));
    QVERIFY(!selection.toggle(offered[2]));
    // One subject of two is still too few. The message names the number wanted, not the number
    // missing, so it is the same as before the first tick.
    QCOMPARE(selection.startProblem(), std::optional<QString>("You are to select 2 subject{s}"));
    QVERIFY(!selection.toggle(offered[0]));
    // The third subject is refused outright: it does not push out an earlier one, and the count
    // below stays at 2.
    QCOMPARE(selection.toggle(offered[1]), std::optional<QString>("You cannot select more than 2 subject(s)"));
    QCOMPARE(selection.count(), std::size_t(2));
    QVERIFY(!selection.startProblem());
    // Ticking order is the tab order.
    const auto entries = selection.entries();
    QCOMPARE(entries[0]->course.course_code, QString("PHYSICS"));
    QCOMPARE(entries[1]->course.course_code, QString("ENGLISH"));
    QCOMPARE(entries[1]->num_of_questions, 5);
    QVERIFY(!selection.toggle(offered[2]));  // unticked
    QVERIFY(!selection.isSelected(offered[2]));
    QCOMPARE(selection.count(), std::size_t(1));
  }

  void eventExam_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("readFrom");
    QTest::newRow("tutor event, own folder") << "event-mock" << QByteArray("\"literature\"") << "literature";
    QTest::newRow("tutor event, no folder") << "event-mock" << QByteArray("null") << "main";
    // The event names a folder, as in the first row, but a challenge does not follow it and reads
    // from "main".
    QTest::newRow("challenge naming literature") << "challenge" << QByteArray("\"literature\"") << "main";
  }
  void eventExam() {
    QFETCH(QString, type);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, readFrom);
    // The content type is raw JSON, so the rows give the folder with its quotes or a bare null.
    const auto e = makeEvent({.id = 23, .duration = 45, .contentType = contentType});
    QCOMPARE(EventCourseSelection::questionFolder(*e, type), readFrom);
    EventCourseSelection selection(*e);
    QVERIFY(!selection.toggle(e->event_courses[0]));
    // The user's first and third values differ, so the username checked below shows which of them
    // the exam takes.
    const Exam exam = EventCourseSelection::buildExam(*e, selection.entries(), User("Ada Obi", "080", "ada"), type);
    // The exam carries the folder its questions come from, so review and resume read the same.
    QCOMPARE(exam.contentType, readFrom);
    // The type is part of the reference, so a challenge and a tutor event with the same id do not
    // share one. The first row gives "event-event-mock-23".
    QCOMPARE(exam.reference, "event-" + type + "-23");
    QCOMPARE(exam.examType, type);
    QCOMPARE(exam.event_id, std::optional<int>(23));
    QCOMPARE(exam.username, QString("Ada Obi"));
    QCOMPARE(exam.duration, 45);
    // The duration is in minutes and the time left in seconds, so 45 becomes 2700.
    QCOMPARE(exam.timeRemaining, 45 * 60);
    QCOMPARE(exam.mode, QString("exam"));
    QVERIFY(exam.shuffle);
    QVERIFY(exam.examProperty.useTimer);
    QCOMPARE(EventCourseSelection::buildExam(*e, {}, std::nullopt, type).username, QString("User"));
  }

  void savedEventExamKeepsItsEventAndReference() {
    openPrefs();
    const auto e = makeEvent({.id = 31});
    EventCourseSelection selection(*e);
    QVERIFY(!selection.toggle(e->event_courses[1]));
    Exam exam = EventCourseSelection::buildExam(*e, selection.entries(), User("Ada", "080", "ada"), "challenge");
    // The exam goes through its copy for saving and through JSON, so a field lost in either of
    // them shows in the checks below.
    PrefsHandler::saveExam(exam.cloneForSave());
    const std::optional<Json> stored = PrefsHandler::getExamJson();
    QVERIFY(stored);
    const Exam resumed = Exam::fromJson(*stored);
    // Removed before the comparisons, because a failed one leaves the test at once and the exam
    // would stay behind for the next.
    PrefsHandler::removeExam();
    QCOMPARE(resumed.reference, QString("event-challenge-31"));
    QCOMPARE(resumed.event_id, std::optional<int>(31));
    // The event itself must come back, not only its id.
    QVERIFY(resumed.event && resumed.event->id == 31);
    QCOMPARE(resumed.contentType, QString("main"));
    QCOMPARE(resumed.examType, QString("challenge"));
    // An ordinary exam keeps its reference too: its result is stored under it.
    Exam plain(60, {}, "Ada");
    QCOMPARE(plain.cloneForSave().reference, plain.reference);
  }
};

WF_REGISTER_TEST(ChallengeRulesTest)
#include "challenge_rules_test.moc"
