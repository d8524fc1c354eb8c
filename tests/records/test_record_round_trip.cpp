// Every record: JSON -> record -> JSON gives the same text, keys in the same order.
#include "record_codec.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using wf::Json;

namespace {

// Full forms: every key of the record, in writer order, nested records included.
const char* const kQuestion = R"({"created_at":"2024-01-02 10:00:00","id":11,"course_session_id":3,"topic_id":7,"question":"<p>2+2?</p>","question_no":4,"option_a":"3","option_b":"4","option_c":"5","option_d":"6","option_e":null,"answer":"B","answer_meta":"<p>sum</p>","video_link":null})";
const char* const kPassage = R"({"created_at":null,"id":2,"from_":1,"to_":5,"passage":"<p>Read</p>","course_id":1,"course_session_id":3})";
const char* const kInstruction = R"({"created_at":null,"id":null,"from_":6,"to_":6,"instruction":"Answer all","course_id":1,"course_session_id":3})";
const char* const kSession = R"({"created_at":null,"id":3,"course_id":1,"session":"2019","general_instructions":"Be calm","file_version":2,"file_path":"x/y.json","video_link":null,"questions_count":40,"course":{"created_at":null,"id":1,"exam_content_id":null,"course_code":"ENG","course_title":null,"description":null,"syllabus":null,"topics_count":0,"sessions_count":0,"course_sessions":null,"topics":null},"questions":[)";
const char* const kTopic = R"({"created_at":"2024-01-01 00:00:00","id":7,"course_id":1,"topic_group_id":null,"order":2,"title":"Algebra","questions_count":12,"description":"d","course":null,"content":"<p>note</p>","question_ids":[{"id":11,"course_session_id":3},{"id":12,"course_session_id":4}]})";

QString session() {
  return QString(kSession) + kQuestion + R"(],"instructions":[)" + kInstruction + R"(],"passages":[)" + kPassage +
         "]}";
}

QString course() {
  const QString s2 = R"({"created_at":null,"id":4,"course_id":1,"session":"2020","general_instructions":null,"file_version":null,"file_path":null,"video_link":null,"questions_count":0,"course":null,"questions":[],"instructions":null,"passages":null})";
  return QString(R"({"created_at":"2023-05-06 07:08:09","id":1,"exam_content_id":5,"course_code":"ENG","course_title":"Use of English","description":"desc","syllabus":"<p>s</p>","topics_count":3,"sessions_count":2,"course_sessions":[)") +
         session() + "," + s2 + R"(],"topics":[)" + kTopic + "," + kTopic + "," + kTopic + "]}";
}

// The payload is JSON text whose "actions" is JSON text again.
QString notification() {
  Json actions = Json::object();
  actions["performance_analysis"] = 1;
  Json payload = Json::object();
  payload["actions"] = wf::dumpJson(actions);
  Json row = wf::parseJson(std::string(
      R"({"created_at":"2024-03-01 12:00:00","id":90,"title":"New","message":"Hello","thumbnail":null,"payload":null,"viewed_at":null})"));
  row["payload"] = wf::dumpJson(payload);
  return wf::dumpJson(row);
}

struct Row {
  const char* name;
  QString record;
  QString json;
};

std::vector<Row> rows() {
  return {
      {"Course with sessions and topics", "Course", course()},
      {"CourseSession with lists", "CourseSession", session()},
      {"Topic", "Topic", kTopic},
      {"QuestionIdentifier", "QuestionIdentifier", R"({"id":11,"course_session_id":3})"},
      {"Question", "Question", kQuestion},
      {"Passage", "Passage", kPassage},
      {"Instruction", "Instruction", kInstruction},
      {"Classification", "Classification", R"({"created_at":null,"id":1,"title":"SS1","description":null})"},
      {"TopicClassification", "TopicClassification", R"({"created_at":null,"id":1,"classification_id":2,"topic_id":7})"},
      {"QuestionAttempt", "QuestionAttempt",
       R"({"created_at":"2024-03-09 10:00:00","id":5,"course_id":1,"course_session_id":3,"question_id":11,"topic_id":null,"attempt":"B","time_spent":42,"is_correct":1})"},
      {"BookmarkedQuestion", "BookmarkedQuestion",
       R"({"created_at":null,"id":null,"course_id":1,"course_session_id":3,"course_code":"ENG","session":"","question_no":4,"question_id":11,"content_type":"main","question":"<p>q</p>"})"},
      {"Streak", "Streak",
       R"({"created_at":"2024-03-09 23:59:59","id":1,"practice_type":"flash_card","date_reference":"2024-03-09","batch_reference":"17099999999991234567890"})"},
      {"StreakCount", "StreakCount",
       R"({"created_at":null,"id":2,"count":3,"start_date":"2024-03-07 08:00:00","end_date":"2024-03-09 09:00:00","batch_reference":"17099999999991234567890","active":1})"},
      {"AppNotification", "AppNotification", notification()},
  };
}

}  // namespace

class RecordRoundTripTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    for (const Row& row : rows()) QTest::newRow(row.name) << row.record << row.json;
  }

  void roundTrip() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    const Json in = wf::parseJson(json.toStdString());
    const Json out = wf::test::readAndWrite(record, in);
    QCOMPARE(wf::dumpJson(out), wf::dumpJson(in));
  }

  // A record added to the codec table without a round-trip row is caught here.
  void everyRecordHasARoundTripRow() {
    QSet<QString> covered;
    for (const Row& row : rows()) covered.insert(row.record);
    for (const QString& name : wf::test::knownRecords())
      QVERIFY2(covered.contains(name), qPrintable(name + " has no round-trip row"));
  }
};

WF_REGISTER_TEST(RecordRoundTripTest)
#include "test_record_round_trip.moc"
