// JSON forms of the exam and result records: text -> record -> text is unchanged (keys in
// order, nulls kept), and the readers refuse what the forms forbid.
#include "dto/exam/exam_course_result.h"
#include "dto/exam/exam_result.h"
#include "dto/exam/topic_result.h"
#include "models/exam/exam.h"
#include "models/exam/exam_course.h"
#include "models/exam/exam_property.h"
#include "models/exam/question_activity.h"
#include "models/exam/question_attempt_handler.h"
#include "support/performance/user_performance.h"
#include "test_registry.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace wf;

namespace {

using RoundTrip = std::function<Json(const Json&)>;

// Checks the record readers and writers by driving them from tables of texts. A data row names a
// record and gives its JSON text; the test body looks the name up in roundTrips(), reads the text
// into the record and writes it back, so one body serves many types. The longer texts are nested
// from the short activity, course, session and question texts, which share ids (course 3, session
// 12, question 101, topic 7). A second group builds the two result records from database rows,
// where columns may be null or absent and maps arrive as JSON text.
template <class T>
RoundTrip via() {
  return [](const Json& j) { return T::fromJson(j).toJson(); };
}

// Built once, on the first call, and handed out by reference. The keys must match the record names
// in the data rows letter for letter, since at() throws on an unknown name. ExamCourse needs its
// own lambda because its reader returns a pointer.
const std::map<QString, RoundTrip>& roundTrips() {
  static const std::map<QString, RoundTrip> table = {
      {"QuestionActivity", via<QuestionActivity>()},
      {"ExamProperty", via<ExamProperty>()},
      {"QuestionAttemptHandler", via<QuestionAttemptHandler>()},
      {"TopicResult", via<TopicResult>()},
      {"ExamCourseResult", via<ExamCourseResult>()},
      {"ExamResult", via<ExamResult>()},
      {"UserPerformance", via<UserPerformance>()},
      {"ExamCourse", [](const Json& j) { return ExamCourse::fromJson(j)->toJson(); }},
      {"Exam", via<Exam>()},
  };
  return table;
}

// Nested into the larger texts, so it must be spelled exactly as the writer emits it: no spaces,
// this key order.
const char* kActivity =
    R"({"course_session_id":12,"time_spent":34,"attempt":"B","visited":false,"show_explanation":false})";

// Both arguments go in without quotes, so "12" becomes a number and "null" a JSON null. The times
// agree (34 + 16 = 50), but visited is 0 although activity 102 is marked visited: the text would
// change if the reader recounted that field from the flags.
QString courseResultText(const QString& session, const QString& course) {
  return QString(
             R"({"title":"MTH  - 2019","course_id":3,"course_session_id":%1,"score":1,"num_of_questions":2,)"
             R"("visited":0,"attempted":1,"time_spent":50,"exam_reference":"exam-1","reference":"17000000000001234567893null",)"
             R"("created_at":"2025-02-03 09:05:07","topic_results":{"7":{"correctQuestions":[101],"wrongQuestions":[102],"numOfQuestions":2,"totalTimeSpent":50}},)"
             R"("question_activities":{"101":%2,"102":{"course_session_id":12,"time_spent":16,"attempt":null,"visited":true,"show_explanation":false}},)"
             R"("course":%3,"courseSession":null})")
      .arg(session, QString::fromLatin1(kActivity), course);
}

// Fields without a value are written as null rather than left out, while the two counts are plain
// zeros.
const char* kCourse =
    R"({"created_at":null,"id":3,"exam_content_id":null,"course_code":"MTH","course_title":null,"description":null,)"
    R"("syllabus":null,"topics_count":0,"sessions_count":0,"course_sessions":null,"topics":null})";
const char* kSession =
    R"({"created_at":null,"id":12,"course_id":3,"session":"2019","general_instructions":null,"file_version":null,)"
    R"("file_path":null,"video_link":null,"questions_count":0,"course":null,"questions":null,"instructions":null,"passages":null})";
const char* kQuestion =
    R"({"created_at":null,"id":101,"course_session_id":12,"topic_id":7,"question":"<p>Q</p>","question_no":1,"option_a":"a",)"
    R"("option_b":"b","option_c":"c","option_d":"d","option_e":null,"answer":"A","answer_meta":null,"video_link":null})";

// The activity fills %4 in two places, the subject's own map and the handler's map, because arg()
// replaces every occurrence of a placeholder. Session and questions are JSON texts, or "null" for
// a subject saved without them.
QString subjectText(const QString& session, const QString& questions) {
  return QString(
             R"({"created_at":null,"id":null,"exam_id":null,"course":%1,"course_session":%2,"questions":%3,"topics":[7],)"
             R"("isRandom":true,"questionActivities":{"101":%4},"questionAttemptHandler":{"questionActivities":{"101":%4},)"
             R"("attemptCount":1},"num_of_questions":1})")
      .arg(QString::fromLatin1(kCourse), session, questions, QString::fromLatin1(kActivity));
}

// The mode is a bare word because its quotes are in the template; result and property are whole
// JSON texts. The time left, 7000, differs from the full 120 * 60 = 7200, so a reader that fell
// back to the full time would be noticed.
QString examText(const QString& result, const QString& mode, const QString& property) {
  return QString(R"({"id":null,"event_id":null,"reference":"exam-1700000000000000","exam_no":null,"created_at":null,)"
                 R"("duration":120,"timeRemaining":7000,"event":null,"exam_courses":[%1],"username":"Ada","mode":"%3",)"
                 R"("contentType":"main","examType":"normal","shuffle":false,"examResult":%2,"examProperty":%4})")
      .arg(subjectText(kSession, QString("[%1]").arg(kQuestion)), result, mode, property);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once per row.
class ExamJsonFormsTest : public QObject {
  Q_OBJECT

 private slots:
  // The texts here serve as input and as expected output, so they must already be in the written
  // form; a stray space or a left-out null makes a row fail.
  void roundTrip_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("activity answered") << "QuestionActivity" << QString::fromLatin1(kActivity);
    QTest::newRow("activity untouched")
        << "QuestionActivity"
        << R"({"course_session_id":12,"time_spent":0,"attempt":null,"visited":true,"show_explanation":false})";
    // An empty attempt must stay "" and not turn into null, because the two mean different things:
    // answered with nothing, and not answered.
    QTest::newRow("activity empty attempt")
        << "QuestionActivity"
        << R"({"course_session_id":1,"time_spent":3,"attempt":"","visited":false,"show_explanation":true})";
    // Key names are compared letter for letter, so respelling higlightOptionSelection in the
    // record would break this row.
    QTest::newRow("property")
        << "ExamProperty"
        << R"({"showAnswer":true,"showExplanation":true,"useTimer":false,"higlightOptionSelection":true})";
    // Key "101" comes before "9", an order that would flip if the map were written by numeric id.
    QTest::newRow("handler") << "QuestionAttemptHandler"
                             << QString(R"({"questionActivities":{"101":%1,"9":%1},"attemptCount":2})").arg(kActivity);
    QTest::newRow("handler empty") << "QuestionAttemptHandler"
                                   << R"({"questionActivities":{},"attemptCount":0})";
    // The ids 5, 3 are deliberately unsorted: the list order has to survive.
    QTest::newRow("topic result")
        << "TopicResult"
        << R"({"correctQuestions":[5,3],"wrongQuestions":[],"numOfQuestions":2,"totalTimeSpent":61})";
    QTest::newRow("subject result") << "ExamCourseResult" << courseResultText("12", "null");
    // Covers a null session id together with a nested course. Its sessions_count is 2 while
    // course_sessions is null, so the count is carried over and not taken from the list.
    QTest::newRow("subject result, no session, with course")
        << "ExamCourseResult"
        << courseResultText(
               "null",
               R"({"created_at":null,"id":3,"exam_content_id":null,"course_code":"MTH","course_title":"Mathematics",)"
               R"("description":null,"syllabus":null,"topics_count":0,"sessions_count":2,"course_sessions":null,"topics":null})");
    // A real with decimals, 110.85, sits beside whole counts, and a complete subject result is
    // nested in the list.
    QTest::newRow("exam result")
        << "ExamResult"
        << QString(
               R"({"id":4,"duration":120,"username":"Ada","event_id":null,"reference":"exam-1","exam_no":null,"mode":"review",)"
               R"("content_type":"main","exam_type":"normal","num_of_courses":2,"is_uploaded":0,"show_result":true,)"
               R"("created_at":"2025-02-03 09:05:07","score":40,"num_of_questions":70,"score_percent":110.85,"examCourseResults":[%1]})")
               .arg(courseResultText("12", "null"));
    // A real that happens to be whole keeps its fraction, 0.0, while the counts stay plain 0. The
    // empty username must also come back as "" and not null.
    QTest::newRow("exam result whole percent")
        << "ExamResult"
        << R"({"id":null,"duration":60,"username":"","event_id":17,"reference":"event-challenge-17","exam_no":"A12","mode":"exam",)"
           R"("content_type":"literature","exam_type":"challenge","num_of_courses":1,"is_uploaded":1,"show_result":false,)"
           R"("created_at":null,"score":0,"num_of_questions":0,"score_percent":0.0,"examCourseResults":[]})";
    QTest::newRow("subject") << "ExamCourse" << subjectText(kSession, QString("[%1]").arg(kQuestion));
    // Session and questions are null here, yet the activity for question 101 and the count of 1
    // must remain; neither may be derived from the missing list.
    QTest::newRow("saved subject") << "ExamCourse" << subjectText("null", "null");
    // The flags are the ones that belong to mode "exam": timer on, the rest off.
    QTest::newRow("exam being sat")
        << "Exam"
        << examText("null", "exam",
                    R"({"showAnswer":false,"showExplanation":false,"useTimer":true,"higlightOptionSelection":false})");
    // The nested result keeps its own mode, "exam", while the exam around it is in "review";
    // neither may overwrite the other.
    QTest::newRow("exam in review")
        << "Exam"
        << examText(
               R"({"id":null,"duration":120,"username":"Ada","event_id":null,"reference":"exam-1","exam_no":null,"mode":"exam",)"
               R"("content_type":"main","exam_type":"normal","num_of_courses":1,"is_uploaded":0,"show_result":true,)"
               R"("created_at":null,"score":1,"num_of_questions":1,"score_percent":100.0,"examCourseResults":[]})",
               "review",
               R"({"showAnswer":true,"showExplanation":true,"useTimer":false,"higlightOptionSelection":true})");
    QTest::newRow("performance") << "UserPerformance"
                                 << R"({"numOfAttempts":10,"numOfCorrectAttempts":4,"numOfQuestions":40})";
  }
  void roundTrip() {
    QFETCH(QString, record);
    QFETCH(QString, text);
    const Json written = roundTrips().at(record)(parseJson(text.toStdString()));
    // Comparing text instead of JSON values makes key order and number spelling count as well,
    // such as 0.0 against 0.
    QCOMPARE(dumpJson(written), text);
  }

  // Readers fail on what the forms forbid and fill what they allow to be left out.
  void readerRules_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // written form, or "" when the read must fail
    // The attempt is absent too, but the next row shows that this is allowed, so the missing
    // visited flag is what makes the read fail.
    QTest::newRow("activity without visited") << "QuestionActivity"
                                              << R"({"course_session_id":1,"time_spent":0,"show_explanation":false})"
                                              << "";
    // Reals are accepted for whole fields and cut toward zero: 1.9 becomes 1 and 40.0 becomes 40.
    // The absent attempt is written out as null.
    QTest::newRow("activity absent attempt, real numbers")
        << "QuestionActivity"
        << R"({"course_session_id":1.9,"time_spent":40.0,"visited":true,"show_explanation":false})"
        << R"({"course_session_id":1,"time_spent":40,"attempt":null,"visited":true,"show_explanation":false})";
    // An attempt is text or null; a number is refused and not converted to "2".
    QTest::newRow("activity attempt is a number")
        << "QuestionActivity"
        << R"({"course_session_id":1,"time_spent":0,"attempt":2,"visited":true,"show_explanation":false})"
        << "";
    // The fourth flag is absent. Flags get no default from the reader, so a partly written
    // property is an error.
    QTest::newRow("property missing flag") << "ExamProperty"
                                           << R"({"showAnswer":true,"showExplanation":true,"useTimer":false})"
                                           << "";
    QTest::newRow("handler key not decimal")
        << "QuestionAttemptHandler" << QString(R"({"questionActivities":{"x1":%1},"attemptCount":1})").arg(kActivity)
        << "";
    // Common number parsers accept a leading plus. Here it must fail, otherwise "+1" and "1" would
    // stand for the same question id.
    QTest::newRow("handler key with sign")
        << "QuestionAttemptHandler" << QString(R"({"questionActivities":{"+1":%1},"attemptCount":1})").arg(kActivity)
        << "";
    // The nested activity has only its session id; its failure has to reach the caller and not
    // drop the entry.
    QTest::newRow("handler bad activity") << "QuestionAttemptHandler"
                                          << R"({"questionActivities":{"1":{"course_session_id":1}},"attemptCount":1})"
                                          << "";
    // Even with an empty map the count must be given; it is not assumed to be 0.
    QTest::newRow("handler without count") << "QuestionAttemptHandler"
                                           << R"({"questionActivities":{}})"
                                           << "";
    // A null inside an id list fails the whole read; skipping it would leave one id where
    // numOfQuestions says two.
    QTest::newRow("topic result null id")
        << "TopicResult"
        << R"({"correctQuestions":[1,null],"wrongQuestions":[],"numOfQuestions":2,"totalTimeSpent":0})"
        << "";
    QTest::newRow("topic result missing time") << "TopicResult"
                                               << R"({"correctQuestions":[],"wrongQuestions":[],"numOfQuestions":0})"
                                               << "";
    // Shows what may be left out and what it becomes: id, event_id, exam_no and created_at turn
    // into null, is_uploaded, score and num_of_questions into 0, score_percent into 0.0 and
    // show_result into true.
    QTest::newRow("exam result defaults")
        << "ExamResult"
        << R"({"duration":90.0,"username":"U","reference":"r","mode":"exam","content_type":"main","exam_type":"normal","num_of_courses":1,"examCourseResults":[]})"
        << R"({"id":null,"duration":90,"username":"U","event_id":null,"reference":"r","exam_no":null,"mode":"exam",)"
           R"("content_type":"main","exam_type":"normal","num_of_courses":1,"is_uploaded":0,"show_result":true,)"
           R"("created_at":null,"score":0,"num_of_questions":0,"score_percent":0.0,"examCourseResults":[]})";
    // An empty list is fine, as the row above shows, but a missing one is refused.
    QTest::newRow("exam result without subject results")
        << "ExamResult"
        << R"({"duration":90,"username":"U","reference":"r","mode":"exam","content_type":"main","exam_type":"normal","num_of_courses":1})"
        << "";
    QTest::newRow("exam result reference number")
        << "ExamResult"
        << R"({"duration":90,"username":"U","reference":5,"mode":"exam","content_type":"main","exam_type":"normal","num_of_courses":1,"examCourseResults":[]})"
        << "";
    // 1e12 is beyond a 32-bit int, whose largest value is 2147483647, so the read must fail
    // instead of wrapping or clamping.
    QTest::newRow("exam result huge duration")
        << "ExamResult"
        << R"({"duration":1e12,"username":"U","reference":"r","mode":"exam","content_type":"main","exam_type":"normal","num_of_courses":1,"examCourseResults":[]})"
        << "";
    QTest::newRow("performance missing questions") << "UserPerformance"
                                                   << R"({"numOfAttempts":10,"numOfCorrectAttempts":4})"
                                                   << "";
  }
  void readerRules() {
    QFETCH(QString, record);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Parsed outside the exception check, so malformed text in a row cannot pass for a refusal by
    // the reader.
    const Json input = parseJson(text.toStdString());
    // An empty string can mark "must fail" because no written record is empty text.
    if (expected.isEmpty()) {
      // Only JsonError counts. Another exception, such as the one at() throws for a mistyped
      // record name, fails the test.
      QVERIFY_THROWS_EXCEPTION(JsonError, roundTrips().at(record)(input));
    } else {
      QCOMPARE(dumpJson(roundTrips().at(record)(input)), expected);
    }
  }

  // The two map columns are QVariant so that a row can hold JSON text, a null or the marker for a
  // missing column.
  void subjectResultRow_data() {
    QTest::addColumn<QVariant>("topics");
    QTest::addColumn<QVariant>("activities");
    QTest::addColumn<bool>("readable");
    QTest::newRow("both texts")
        << QVariant(R"({"7":{"correctQuestions":[1],"wrongQuestions":[],"numOfQuestions":1,"totalTimeSpent":4}})")
        << QVariant(QString(R"({"1":%1})").arg(kActivity)) << true;
    QTest::newRow("empty maps") << QVariant("{}") << QVariant("{}") << true;
    // A null column is not taken for an empty map; only the text "{}" is.
    QTest::newRow("null topics") << QVariant() << QVariant("{}") << false;
    // Broken JSON text must surface as JsonError, the same type as a wrong shape.
    QTest::newRow("not json") << QVariant("{") << QVariant("{}") << false;
    QTest::newRow("absent activities") << QVariant("{}") << QVariant(QStringLiteral("<absent>")) << false;
  }
  void subjectResultRow() {
    QFETCH(QVariant, topics);
    QFETCH(QVariant, activities);
    QFETCH(bool, readable);
    QVariantMap row{{"id", 9},
                    {"title", "ENG "},
                    {"course_id", 2},
                    {"course_session_id", QVariant()},
                    {"exam_reference", "exam-5"},
                    {"reference", "r1"},
                    {"score", 1},
                    {"num_of_questions", 1},
                    {"visited", 0},
                    {"attempted", 1},
                    {"time_spent", 4},
                    {"created_at", "2025-02-03 09:05:07"},
                    {"topic_results", topics}};
    // The marker text is never stored. It leaves the column out of the row, which is a different
    // case from a column holding null.
    if (activities.toString() != "<absent>") row.insert("question_activities", activities);
    if (!readable) {
      QVERIFY_THROWS_EXCEPTION(JsonError, ExamCourseResult::fromSqliteDb(row));
      // Nothing was built in this case, so the field checks below do not apply.
      return;
    }
    const ExamCourseResult r = ExamCourseResult::fromSqliteDb(row);
    // The trailing blank belongs to the title and must not be trimmed.
    QCOMPARE(r.title, QString("ENG "));
    QCOMPARE(r.course_session_id, std::nullopt);
    QCOMPARE(r.created_at, std::optional<QString>("2025-02-03 09:05:07"));
    // The expected size follows from the input: "{}" gives 0 entries, the other readable text
    // holds exactly one.
    QCOMPARE(r.topic_results.size(), topics.toString() == "{}" ? 0 : 1);
    QCOMPARE(r.question_activities->size(), activities.toString() == "{}" ? 0 : 1);
  }

  void examResultRow_data() {
    QTest::addColumn<QVariant>("showResult");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("bool false") << QVariant(false) << false;
    // An invalid QVariant means the column is not inserted at all, and show_result then falls back
    // to true.
    QTest::newRow("absent") << QVariant() << true;
  }
  void examResultRow() {
    QFETCH(QVariant, showResult);
    QFETCH(bool, expected);
    // num_of_questions is left out on purpose; it must be read as 0 below.
    QVariantMap row{{"id", 3},
                    {"event_id", QVariant()},
                    {"username", "Ada"},
                    {"mode", "exam"},
                    {"reference", "r"},
                    {"exam_no", QVariant()},
                    {"content_type", "main"},
                    {"exam_type", "normal"},
                    {"duration", 120},
                    {"score", 40},
                    {"num_of_courses", 2},
                    {"is_uploaded", 0},
                    {"score_percent", 110.85},
                    {"created_at", "2025-02-03 09:05:07"}};
    if (showResult.isValid()) row.insert("show_result", showResult);
    const ExamResult r = ExamResult::fromSqliteDb(row);
    QCOMPARE(r.show_result, expected);
    QCOMPARE(r.id, std::optional<int>(3));
    QCOMPARE(r.event_id, std::nullopt);
    QCOMPARE(r.num_of_questions, 0);
    // QCOMPARE on doubles allows a tiny relative difference, so this does not demand identical
    // bits.
    QCOMPARE(r.score_percent, 110.85);
    // The row carries no subject results, so the list starts empty and has to be filled by other
    // means.
    QVERIFY(r.examCourseResults.empty());
  }
  // A result row without its reference is refused with JsonError; no replacement reference is made
  // up.
  void examResultRowMissingReference() {
    QVariantMap row{{"id", 3},
                    {"username", "Ada"},
                    {"mode", "exam"},
                    {"content_type", "main"},
                    {"exam_type", "normal"},
                    {"duration", 120},
                    {"score", 40},
                    {"num_of_courses", 2},
                    {"is_uploaded", 0},
                    {"score_percent", 1.0}};
    QVERIFY_THROWS_EXCEPTION(JsonError, ExamResult::fromSqliteDb(row));
  }
};

// With Q_OBJECT in a .cpp file, the .moc include must follow the class; without it the meta-object
// code is missing and the program does not link.
WF_REGISTER_TEST(ExamJsonFormsTest)
#include "exam_json_forms_test.moc"
