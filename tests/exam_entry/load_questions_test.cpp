/*
 * Loads the questions of chosen subjects from the sample bank's session files and checks which
 * ones arrive, in what order, and what a failure leaves behind. One path fills whole subjects
 * asynchronously and answers through a success or a failure callback, which applyAndWait turns
 * into a plain return value. The other collects single questions named by stored activities and
 * reports failure by throwing. The files themselves, read directly, give the expected ids.
 */
#include "exam_entry_fixture.h"
#include "settle.h"
#include "support/exam_prepare/load_questions.h"
#include "support/exam_prepare/load_questions_from_activities.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
std::vector<Question> fileQuestions(int sessionId) { return FileReaderJson("main").listQuestions(sessionId).result(); }

// Both callbacks set answered, so a test checks it first and then failure, which stays empty after
// a successful load.
struct Applied {
  bool answered = false;  // false: no answer within kWaitMs
  QString failure;        // the message of a failed load
};

// Loads the subjects as the preparation page does, running events until the load answers.
Applied applyAndWait(std::vector<ExamCoursePtr> subjects) {
  QObject context;
  Applied applied;
  LoadQuestions(FileReaderJson("main"))
      .applyToExamCourses(&context, std::move(subjects), [&applied] { applied.answered = true; },
                          {"The questions could not be loaded", [&applied](const QString& message) {
                             applied.failure = message;
                             applied.answered = true;
                           }});
  // The deadline keeps a load that never answers from hanging the run: the loop ends and answered
  // is still false.
  QDeadlineTimer deadline(kWaitMs);
  while (!applied.answered && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return applied;
}
}  // namespace

class LoadQuestionsTest : public QObject {
  Q_OBJECT
 private slots:
  void firstQuestionsOfTheFile_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // Session 201's file holds 20 questions, so a request for 0 or for 100 gives 20.
    QTest::newRow("0 means all") << 0 << 20;
    QTest::newRow("fewer") << 5 << 5;
    QTest::newRow("exactly all") << 20 << 20;
    QTest::newRow("more than the file") << 100 << 20;
  }
  void firstQuestionsOfTheFile() {
    QFETCH(int, n);
    QFETCH(int, expected);
    const ExamCoursePtr subject = chosen(2, 201, n);
    const Applied applied = applyAndWait({subject});
    QVERIFY(applied.answered);
    QVERIFY2(applied.failure.isEmpty(), qPrintable(applied.failure));
    // The load writes the number really loaded back into the subject, replacing a request of 0 or
    // 100 with 20.
    QCOMPARE(subject->num_of_questions, expected);
    const auto file = fileQuestions(201);
    QCOMPARE(int(subject->questions->size()), expected);
    for (int i = 0; i < expected; ++i) QCOMPARE((*subject->questions)[std::size_t(i)].id, file[std::size_t(i)].id);
  }

  void aFailedSubjectLeavesEverySubjectUnchanged() {
    const ExamCoursePtr good = chosen(1, 101, 5);
    const ExamCoursePtr bad = chosen(2, 201, 5);
    // The id is changed after the subject is built, because chosen() copies a session only when
    // the sample bank has its id.
    bad->course_session->id = 99999;  // no such file
    // The good subject stands first, so the checks below would catch a load that fills subjects
    // one by one before it meets the failure.
    const Applied applied = applyAndWait({good, bad});
    QVERIFY(applied.answered);
    QVERIFY2(applied.failure.startsWith("The questions could not be loaded: "), qPrintable(applied.failure));
    QVERIFY(!good->questions);
    QCOMPARE(good->num_of_questions, 5);
  }

  void activitiesGiveTheirQuestionsInMapOrderReadingEachFileOnce() {
    const auto english = fileQuestions(101);
    const auto maths = fileQuestions(201);
    QuestionActivityMap map;
    // The entries alternate between two files, and maths[3] comes before maths[1], so neither
    // grouping by file nor following file order would give the expected result.
    map.put(maths[3].id, QuestionActivity::fresh(201));
    map.put(english[0].id, QuestionActivity::fresh(101));
    map.put(maths[1].id, QuestionActivity::fresh(201));
    LoadQuestionsFromActivities loader;
    const auto got = loader.collect(map, ContentFiles("main"));
    QCOMPARE(got.size(), std::size_t(3));
    QCOMPARE(got[0].id, maths[3].id);
    QCOMPARE(got[1].id, english[0].id);
    QCOMPARE(got[2].id, maths[1].id);
    // Three questions come from two sessions; the second maths question must not cause another
    // read.
    QCOMPARE(loader.sessionFilesRead(), 2);
  }

  void aQuestionTheFileLacksFails() {
    QuestionActivityMap map;
    // Session 101 exists but has no question with this id. The loader must throw rather than
    // return a shorter list.
    map.put(123456789, QuestionActivity::fresh(101));
    LoadQuestionsFromActivities loader;
    QVERIFY_THROWS_EXCEPTION(std::exception, loader.collect(map, ContentFiles("main")));
  }
};

WF_REGISTER_TEST(LoadQuestionsTest)
#include "load_questions_test.moc"
