#include "pages/practice/question_range.h"

#include "test_registry.h"

#include <QTest>

using namespace wf;

class QuestionRangeTest : public QObject {
  Q_OBJECT
 private slots:
  void placeholder() { QCOMPARE(TopicRangeChoice::allLabel(3), QString("Select all 1 - 3")); }
};

WF_REGISTER_TEST(QuestionRangeTest)
#include "question_range_test.moc"
