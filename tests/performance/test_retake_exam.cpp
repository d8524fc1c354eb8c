// Retaking failed questions: which questions are taken, in which order, and the exam built.
#include "support/file_reader/content_files.h"
#include "support/performance_analysis/retake_exam.h"
#include "util/helpers/helpers.h"
#include "test_registry.h"

#include <QTest>

using namespace wf;

namespace {

// The attempt names both the question and its session. The letter "A" is fixed and never compared
// with q.answer, so "failed" means only that the tests put it on the list of failures.
QuestionAttempt failed(const Question& q) {
  QuestionAttempt a;
  a.question_id = q.id;
  a.course_session_id = q.course_session_id;
  a.attempt = "A";
  return a;
}

struct Bank {
  Course course;
  std::vector<Question> inFileOrder;  // of the first two sessions
};

// Takes the bank's first course, so there must be at least one. Questions are appended session by
// session, so an index into inFileOrder is a place in file order across at most two sessions.
Bank sampleBank() {
  ContentFiles files("main");
  Bank bank{files.listCourses().front(), {}};
  auto sessions = files.listCourseSessions(bank.course.id);
  for (std::size_t i = 0; i < sessions.size() && i < 2; ++i)
    for (const Question& q : files.listQuestions(sessions[i].id)) bank.inFileOrder.push_back(q);
  return bank;
}

std::vector<int> idsOf(const std::vector<Question>& qs) {
  std::vector<int> ids;
  for (const Question& q : qs) ids.push_back(q.id);
  return ids;
}

}  // namespace

class RetakeExamTest : public QObject {
  Q_OBJECT

 private slots:
  // The attempts carry ids 1000 down to 978. A limit of 0, or one above the 23 there are, takes
  // them all; a limit of 10 takes the first ten as listed, 1000 to 991 (1000 - 9).
  void twentyThreeFailuresOfferTenTwentyAndAll() {
    QCOMPARE(Helpers::getIntervalList(23), (std::vector<int>{10, 20, 23}));
    std::vector<QuestionAttempt> attempts;
    for (int i = 0; i < 23; ++i) {
      QuestionAttempt a;
      a.question_id = 1000 - i;
      attempts.push_back(a);
    }
    LoadQuestionsFromAttempts load(Course(), attempts);
    QCOMPARE(load.chosenIds(23).size(), std::size_t(23));
    QCOMPARE(load.chosenIds(0).size(), std::size_t(23));
    QCOMPARE(load.chosenIds(40).size(), std::size_t(23));
    const std::vector<int> ten = load.chosenIds(10);
    QCOMPARE(ten.size(), std::size_t(10));
    QCOMPARE(ten.front(), 1000);
    QCOMPARE(ten.back(), 991);
  }

  // The limit counts attempts, not questions found: run(2) looks at the missing question and
  // question 3, so one question comes back. The attempts come as 3, 1, 0, but the result is in
  // file order: 0, 1, 3.
  void questionsComeInFileOrderAndMissingOnesAreLeftOut() {
    const Bank bank = sampleBank();
    // Index 3 is the highest used below, so four questions are needed.
    QVERIFY(bank.inFileOrder.size() >= 4);
    // Failures in reverse file order, with one question the bank no longer has.
    std::vector<QuestionAttempt> attempts;
    QuestionAttempt gone;
    gone.question_id = 987654321;
    attempts.push_back(gone);
    for (int i : {3, 1, 0}) attempts.push_back(failed(bank.inFileOrder[i]));
    LoadQuestionsFromAttempts load(bank.course, attempts);
    const auto all = load.run(0).result().questions;
    QCOMPARE(idsOf(all), (std::vector<int>{bank.inFileOrder[0].id, bank.inFileOrder[1].id, bank.inFileOrder[3].id}));
    // The first two attempts: the missing one and question 3.
    QCOMPARE(idsOf(load.run(2).result().questions), (std::vector<int>{bank.inFileOrder[3].id}));
  }

  void theExamTakesThePageOptions_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("duration");
    QTest::newRow("default exam") << "exam" << 120;
    QTest::newRow("45-minute exam") << "exam" << 45;
    QTest::newRow("study") << "study" << 120;
  }
  // The defaults of 120 minutes and "exam" are checked first, in every row, before the row's own
  // values replace them on the controller.
  void theExamTakesThePageOptions() {
    QFETCH(QString, mode);
    QFETCH(int, duration);
    const Bank bank = sampleBank();
    auto dto = RetakeExamDto::make(bank.course, {failed(bank.inFileOrder[0])}, Topic());
    QCOMPARE(dto->controller->duration, 120);
    QCOMPARE(dto->controller->mode, QString("exam"));
    QCOMPARE(dto->title, QString("Retake Exam"));
    dto->controller->mode = mode;
    dto->controller->duration = duration;
    // The failures name one question, yet two are passed here: the exam is built from the
    // questions handed over, which is why the counts below are 2.
    auto exam = buildRetakeExam(*dto, {bank.inFileOrder[0], bank.inFileOrder[1]});
    QVERIFY(exam);
    QCOMPARE(exam->mode, mode);
    QCOMPARE(exam->isStudy(), mode == "study");
    QCOMPARE(exam->duration, duration);
    QCOMPARE(exam->username, QString("User"));
    QCOMPARE(exam->contentType, QString("main"));
    QCOMPARE(exam->exam_courses.size(), std::size_t(1));
    const auto& subject = exam->exam_courses.front();
    QCOMPARE(subject->course.id, bank.course.id);
    QCOMPARE(subject->num_of_questions, 2);
    QCOMPARE(subject->questions->size(), std::size_t(2));
    // No session: the exam page never keeps it for resuming.
    QVERIFY(!subject->course_session.has_value());
  }

  // With no question to ask the builder returns null, so a caller has to test the result before
  // opening an exam.
  void noQuestionFoundBuildsNoExam() {
    auto dto = RetakeExamDto::make(Course(), {}, Topic());
    QVERIFY(!buildRetakeExam(*dto, {}));
  }
};

WF_REGISTER_TEST(RetakeExamTest)
#include "test_retake_exam.moc"
