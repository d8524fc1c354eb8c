// The range rules of topic practice and the pick of flash cards, without a window.
#include "pages/practice/select_practice_topic_page.h"
#include "support/practice/flash_card_practice.h"
#include "support/practice/question_range.h"

#include "test_registry.h"

#include <QTest>

using namespace wf;

namespace {

// Ids run on from first without gaps and every answer is "A", so the scoring test can use "A" as
// right and "B" as wrong. A count of 0 gives an empty list.
std::vector<Question> questions(int first, int count) {
  std::vector<Question> out;
  for (int i = 0; i < count; ++i) {
    Question q;
    q.id = first + i;
    q.answer = "A";
    out.push_back(q);
  }
  return out;
}

// Keeps the order of the questions, so comparing the result checks sequence as well as membership.
QList<int> ids(const std::vector<Question>& qs) {
  QList<int> out;
  for (const Question& q : qs) out << q.id;
  return out;
}

// Both ends are included: span(21, 25) holds five ids.
QList<int> span(int from, int to) {
  QList<int> out;
  for (int i = from; i <= to; ++i) out << i;
  return out;
}

Topic topic(int id) {
  Topic t;
  t.id = id;
  t.title = "T" + QString::number(id);
  return t;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH, so the two names must change together.
class QuestionRangeTest : public QObject {
  Q_OBJECT
 private slots:
  void blocksOfTen_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("25") << 25 << QStringList{"1 - 10", "11 - 20", "21 - 25"};
    QTest::newRow("10") << 10 << QStringList{"1 - 10"};
    QTest::newRow("1") << 1 << QStringList{"1 - 1"};
    QTest::newRow("0") << 0 << QStringList{};
    QStringList hundred;
    // s takes 1, 11, up to 91, which makes ten labels, the last being "91 - 100".
    for (int s = 1; s <= 91; s += 10) hundred << QString("%1 - %2").arg(s).arg(s + 9);
    QTest::newRow("100") << 100 << hundred;
  }
  void blocksOfTen() {
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    QStringList got;
    for (const auto& tile : TopicRangeChoice::blocks(count)) got << tile.label;
    QCOMPARE(got, labels);
    QCOMPARE(TopicRangeChoice::allLabel(count), "Select all 1 - " + QString::number(count));
  }

  // Taps on one topic of 25 questions: 'a' the whole-topic tile, a digit the block starting at
  // ten times it.
  void tapsGather_data() {
    QTest::addColumn<QString>("taps");
    QTest::addColumn<QList<int>>("gathered");
    // Blocks come out in the order tapped, not sorted by number, so 21-25 stays ahead of 1-10.
    QTest::newRow("block 21-25 then 1-10") << "20" << (span(21, 25) + span(1, 10));
    // The whole topic and the first block both start at 1, and here the block tap clears the
    // choice; a tap on 11-20 in the next row does not.
    QTest::newRow("whole topic then first block: nothing") << "a0" << QList<int>{};
    // The ranges 1-25 and 11-20 overlap, so gathering must drop the repeats and still give 1 to 25
    // in order.
    QTest::newRow("whole topic then 11-20: each once") << "a1" << span(1, 25);
    QTest::newRow("blocks then whole topic") << "01a" << span(1, 25);
    QTest::newRow("whole topic twice: nothing") << "aa" << QList<int>{};
    QTest::newRow("block twice: nothing") << "11" << QList<int>{};
    // Block 0 goes on, block 1 goes on, block 0 goes off and then on again, which puts it behind
    // block 1.
    QTest::newRow("block off and on moves it last") << "0100" << (span(11, 20) + span(1, 10));
  }
  void tapsGather() {
    QFETCH(QString, taps);
    QFETCH(QList<int>, gathered);
    std::vector<QuestionRange> ranges;
    // 25 questions make three blocks, so the digits in a row may only be 0 to 2; the index below
    // is not checked.
    const auto blocks = TopicRangeChoice::blocks(25);
    for (QChar c : taps) {
      // toggleAll must return true on the second tap of "aa" too, although that tap leaves nothing
      // chosen.
      if (c == 'a') QVERIFY(TopicRangeChoice::toggleAll(ranges, 25));
      else TopicRangeChoice::toggleBlock(ranges, blocks[std::size_t(c.digitValue())].range);
    }
    OrderedMap<int, Topic> topics;
    topics.put(7, topic(7));
    QCOMPARE(ids(gatherQuestions(topics, {{7, questions(1, 25)}}, {{7, ranges}})), gathered);
  }

  void wholeTopicTicksEveryBlock() {
    std::vector<QuestionRange> ranges;
    TopicRangeChoice::toggleAll(ranges, 25);
    // Only the start of a block is passed, so the blocks at 11 and 21 must count as ticked through
    // a range that starts at 1.
    for (const auto& tile : TopicRangeChoice::blocks(25))
      QVERIFY(TopicRangeChoice::isBlockTicked(ranges, tile.range.start));
    // Tapping the second block then leaves the whole topic in place and its tile ticked.
    TopicRangeChoice::toggleBlock(ranges, TopicRangeChoice::blocks(25)[1].range);
    QVERIFY(TopicRangeChoice::isAllChosen(ranges));
  }

  void noQuestionsCannotBeChosenWhole() {
    std::vector<QuestionRange> ranges;
    QVERIFY(!TopicRangeChoice::toggleAll(ranges, 0));
    QVERIFY(ranges.empty());
  }

  void topicsComeInTheOrderChosen() {
    OrderedMap<int, Topic> topics;
    // Topic 2 goes in before topic 1, so a result sorted by id would fail.
    topics.put(2, topic(2));
    topics.put(1, topic(1));
    std::vector<QuestionRange> all2, block1;
    TopicRangeChoice::toggleAll(all2, 3);
    TopicRangeChoice::toggleBlock(block1, TopicRangeChoice::blocks(3)[0].range);
    // Ranges count positions within a topic, not question ids: 1 - 3 of topic 1 picks ids 100 to
    // 102.
    const auto got =
        gatherQuestions(topics, {{1, questions(100, 3)}, {2, questions(200, 3)}}, {{1, block1}, {2, all2}});
    QCOMPARE(ids(got), (QList<int>{200, 201, 202, 100, 101, 102}));
    // A topic not loaded yet counts as one without questions.
    QVERIFY(gatherQuestions(topics, {}, {{1, block1}, {2, all2}}).empty());
  }

  // The links name 2 before 3, but the result follows the topic list and gives 3, 2. Topic 1 has
  // no link and drops out, and 99 matches no topic.
  void classKeepsItsTopicsInFileOrder() {
    std::vector<Topic> topics{topic(3), topic(1), topic(2)};
    std::vector<TopicClassification> links(3);
    links[0].topic_id = 2;
    links[1].topic_id = 3;
    links[2].topic_id = 99;  // a topic of another subject
    QList<int> got;
    for (const Topic& t : SelectPracticeTopicPage::topicsForClass(topics, links)) got << t.id;
    QCOMPARE(got, (QList<int>{3, 2}));
    QVERIFY(SelectPracticeTopicPage::topicsForClass(topics, {}).empty());
  }

  void pickTakesAtMostTheSession_data() {
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("kept");
    // The columns are session, asked and kept; kept is the smaller of the first two.
    QTest::newRow("8 of 10") << 8 << 10 << 8;
    QTest::newRow("5 of 20") << 20 << 5 << 5;
    QTest::newRow("none") << 0 << 5 << 0;
  }
  void pickTakesAtMostTheSession() {
    QFETCH(int, session);
    QFETCH(int, asked);
    QFETCH(int, kept);
    std::mt19937 random(42);
    const auto picked = FlashCardPractice::pick(questions(1, session), asked, random);
    QCOMPARE(int(picked.size()), kept);
    // A set drops repeated ids, so its size equals kept only if no question was picked twice.
    QSet<int> distinct;
    for (const Question& q : picked) distinct.insert(q.id);
    QCOMPARE(distinct.size(), kept);
  }

  void picksDifferEachPass() {
    // Both picks share one generator, whose state moves on between them; seeding anew for each
    // would repeat the same order. All 20 questions are taken each time, so only their order can
    // differ.
    std::mt19937 random(7);
    const auto first = ids(FlashCardPractice::pick(questions(1, 20), 20, random));
    const auto second = ids(FlashCardPractice::pick(questions(1, 20), 20, random));
    QVERIFY(first != span(1, 20) || second != span(1, 20));
    QVERIFY(first != second);
  }

  // A card answered again counts with its last answer, also after an earlier scoring.
  void scoreFollowsTheLastAnswer() {
    FlashCardPracticeDto dto;
    dto.course.id = 2;
    dto.courseSession.id = 201;
    FlashCardPractice practice(dto, questions(1, 3));
    QCOMPARE(practice.exam()->mode, QString("practice"));
    QCOMPARE(practice.exam()->examType, QString("practice"));
    const auto& qs = *practice.course()->questions;
    practice.answer(qs[0], "A");
    QCOMPARE(practice.score().score, 1);
    // Cards not yet answered count in the total: one answer given, three questions reported.
    QCOMPARE(practice.score().num_of_questions, 3);
    // Card 1 loses its point and card 2 gains one, so the score stays at 1 until card 3 brings it
    // to 2.
    practice.answer(qs[0], "B");
    practice.answer(qs[1], "A");
    QCOMPARE(practice.score().score, 1);
    practice.answer(qs[2], "A");
    QCOMPARE(practice.score().score, 2);
  }

  // The index starts at 0, so with two cards one advance reaches the last, and the refused second
  // one must leave it at 1. An empty practice has no current card at all.
  void advanceStopsAtTheLastCard() {
    FlashCardPracticeDto dto;
    FlashCardPractice practice(dto, questions(1, 2));
    QVERIFY(practice.advance());
    QVERIFY(practice.isLast());
    QVERIFY(!practice.advance());
    QCOMPARE(practice.index(), 1);
    FlashCardPractice empty(dto, {});
    QVERIFY(empty.isEmpty());
    QVERIFY(!empty.advance());
    QVERIFY(!empty.current());
  }
};

// The class is declared in a .cpp file, so its moc output has to be included below, under this
// file's base name, for Q_OBJECT to link.
WF_REGISTER_TEST(QuestionRangeTest)
#include "question_range_test.moc"
