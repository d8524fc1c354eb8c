#include "exam_entry_fixture.h"
#include "support/exam_prepare/exam_course_selection.h"
#include "test_registry.h"

#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
// Session ids follow from the subject's, so subject 3 has sessions 301 and 302. Only the first
// session's count can be set; the second always has 30 questions.
Course subject(int id, int firstCount = 40) {
  return courseWithSessions(
      id, QString("S%1").arg(id),
      {sessionWithCount(id * 100 + 1, id, firstCount, "2021"), sessionWithCount(id * 100 + 2, id, 30, "2022")});
}
// Reads the entries in the order the selection keeps them, without sorting, so a comparison with
// it tests the order as well as the members.
QList<int> order(const ExamCourseSelection& s) {
  QList<int> ids;
  for (const auto& e : s.entries()) ids << e->course.id;
  return ids;
}
}  // namespace

class ExamCourseSelectionTest : public QObject {
  Q_OBJECT
 private slots:
  void tickTakesTheFirstSessionAndItsCount() {
    ExamCourseSelection s;
    QCOMPARE(s.toggle(subject(1, 45)), ExamCourseSelection::Toggle::Ticked);
    const ExamCoursePtr e = s.entry(1);
    QVERIFY(e);
    QCOMPARE(e->course_session->id, 101);
    QCOMPARE(e->num_of_questions, 45);
    QVERIFY(!e->isRandom);
    // The session carries its subject, stripped of sessions.
    QVERIFY(e->course_session->course.has_value());
    QVERIFY(!e->course_session->course->course_sessions);
  }

  void tickOrderIsTabOrderAndRetickGoesLast() {
    ExamCourseSelection s;
    // The ids are out of numeric order on purpose: a selection sorted by id would give 1, 2, 3 and
    // fail the next check.
    for (int id : {3, 1, 2}) s.toggle(subject(id));
    QCOMPARE(order(s), (QList<int>{3, 1, 2}));
    QCOMPARE(s.toggle(subject(3)), ExamCourseSelection::Toggle::Unticked);
    // Subject 1 leaves its first session before subject 3 is ticked again, which lets the last two
    // checks show that a new tick starts afresh for its own subject and leaves the others' choices
    // alone.
    s.chooseSession(subject(1), sessionWithCount(102, 1, 30, "2022"));
    s.toggle(subject(3));
    QCOMPARE(order(s), (QList<int>{1, 2, 3}));
    QCOMPARE(s.entry(3)->course_session->id, 301);  // back to its first session
    QCOMPARE(s.entry(1)->course_session->id, 102);
  }

  void fifthSubjectIsRefused() {
    ExamCourseSelection s;
    for (int id = 1; id <= 4; ++id) QCOMPARE(s.toggle(subject(id)), ExamCourseSelection::Toggle::Ticked);
    // A refused tick must leave the four entries and their order as they were.
    QCOMPARE(s.toggle(subject(5)), ExamCourseSelection::Toggle::TooMany);
    QCOMPARE(order(s), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(s.toggle(subject(2)), ExamCourseSelection::Toggle::Unticked);  // unticking always works
    QCOMPARE(s.toggle(subject(5)), ExamCourseSelection::Toggle::Ticked);
  }

  void subjectWithoutSessionsCannotBeTicked_data() {
    QTest::addColumn<bool>("listGiven");
    QTest::newRow("empty list") << true;
    QTest::newRow("no list") << false;
  }
  void subjectWithoutSessionsCannotBeTicked() {
    QFETCH(bool, listGiven);
    Course c = courseWithSessions(9, "EMPTY", {});
    // courseWithSessions always sets a list, even an empty one, so the row without a list has to
    // clear the optional itself. Both forms are refused and add no entry.
    if (!listGiven) c.course_sessions.reset();
    ExamCourseSelection s;
    QCOMPARE(s.toggle(c), ExamCourseSelection::Toggle::NoSessions);
    QVERIFY(s.isEmpty());
  }

  void randomChoiceAndDraw_data() {
    QTest::addColumn<int>("drawnSize");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("expected");
    QTest::newRow("smaller session lowers the count") << 60 << 100 << 60;
    QTest::newRow("larger session keeps the count") << 150 << 100 << 100;
    QTest::newRow("chosen below the session stays") << 60 << 30 << 30;
  }
  void randomChoiceAndDraw() {
    QFETCH(int, drawnSize);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    // With a single session the draw can only land on 101, so the expected count does not depend
    // on the random engine.
    const Course c = courseWithSessions(1, "ENGLISH", {sessionWithCount(101, 1, drawnSize)});
    ExamCourseSelection s;
    s.toggle(c);
    const auto choices = ExamCourseSelection::sessionChoices(c);
    QCOMPARE(choices.back().session, QString("Random"));
    s.chooseSession(c, choices.back());
    QVERIFY(s.entry(1)->isRandom);
    QCOMPARE(s.entry(1)->num_of_questions, 100);
    s.chooseQuestionCount(1, chosen);
    std::mt19937 engine(7);
    s.drawRandomSessions({c}, engine);
    QCOMPARE(s.entry(1)->course_session->id, 101);
    // The draw keeps the smaller of the chosen count and the drawn session's size: 100 chosen from
    // 60 becomes 60, and 30 chosen from 60 stays 30.
    QCOMPARE(s.entry(1)->num_of_questions, expected);
    QVERIFY(s.entry(1)->isRandom);
  }

  void drawIsUniformOverTheSubjectsSessions() {
    const Course c = subject(1);
    QSet<int> seen;
    // One engine serves all 50 rounds; seeding a new one in each round would repeat the same draw.
    // The test checks that both sessions turn up, not how evenly.
    std::mt19937 engine(1);
    for (int i = 0; i < 50; ++i) {
      ExamCourseSelection s;
      s.toggle(c);
      s.chooseSession(c, CourseSession::dummyCourseSession());
      s.drawRandomSessions({c}, engine);
      seen << s.entry(1)->course_session->id;
    }
    QCOMPARE(seen, (QSet<int>{101, 102}));  // never the "Random" stand-in
  }

  void takeAllEmptiesButKeepsTheEntries() {
    ExamCourseSelection s;
    s.toggle(subject(1));
    const ExamCoursePtr before = s.entry(1);
    const auto taken = s.takeAll();
    QVERIFY(s.isEmpty());
    QCOMPARE(taken.size(), std::size_t(1));
    // The very same entry object is handed over, so pointers taken earlier still refer to it.
    QCOMPARE(taken.front(), before);
    QCOMPARE(taken.front()->num_of_questions, 40);
  }

  void usersSubjectsComeFirst() {
    std::vector<Course> list{subject(1), subject(2), subject(3), subject(4)};
    // The user's ids come as text and in the order 4, 2, yet the result starts 2, 4: both groups
    // keep the order of the course list.
    const auto shown = ExamCourseSelection::reorderCourses(list, {"4", "2"});
    QList<int> ids;
    for (const Course& c : shown) ids << c.id;
    QCOMPARE(ids, (QList<int>{2, 4, 1, 3}));
  }
};

WF_REGISTER_TEST(ExamCourseSelectionTest)
#include "exam_course_selection_test.moc"
