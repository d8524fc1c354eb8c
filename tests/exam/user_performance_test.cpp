// The performance percentages of a subject or topic.
#include "support/performance/user_performance.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;

class UserPerformanceTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the inputs and both expected percentages. The failed share divides wrong
  // answers by the attempts, so 6 wrong of 10 gives 60.
  void percentages_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("correct");
    QTest::addColumn<double>("score");
    QTest::addColumn<double>("failed");
    // Fewer right answers than questions: the score divides by the question count, so 4 of 40
    // gives 10.
    QTest::newRow("40 questions, 10 answers, 4 right") << 40 << 10 << 4 << 10.0 << 60.0;
    QTest::newRow("nothing at all") << 0 << 0 << 0 << 0.0 << 0.0;
    // Here 6 right answers exceed the 5 questions, and the score divides by the attempts: 6 of 8
    // gives 75.
    QTest::newRow("right answers reach the bank's count") << 5 << 8 << 6 << 75.0 << 25.0;
    QTest::newRow("right answers equal the bank's count") << 4 << 5 << 4 << 80.0 << 20.0;
    QTest::newRow("no questions in the bank, some answers") << 0 << 4 << 2 << 200.0 << 50.0;
    QTest::newRow("unrounded") << 3 << 3 << 1 << 100.0 / 3 << 200.0 / 3;
  }
  void percentages() {
    QFETCH(int, questions);
    QFETCH(int, attempts);
    QFETCH(int, correct);
    QFETCH(double, score);
    QFETCH(double, failed);
    // The constructor's order differs from the columns', and all three are ints, so a swap would
    // still compile.
    const UserPerformance p(attempts, correct, questions);
    QCOMPARE(p.scorePercent(), score);
    QCOMPARE(p.failedAttemptPercent(), failed);
  }
};

WF_REGISTER_TEST(UserPerformanceTest)
#include "user_performance_test.moc"
