// Every record: JSON -> record -> JSON gives the same text, keys in the same order.
#include "record_codec.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using wf::Json;

namespace {

// Full forms: every key of the record, in writer order, nested records included.
const char* const kQuestion =
    R"({"created_at":"2024-01-02 10:00:00","id":11,"course_session_id":3,"topic_id":7,"question":"<p>2+2?</p>","question_no":4,"option_a":"3","option_b":"4","option_c":"5","option_d":"6","option_e":null,"answer":"B","answer_meta":"<p>sum</p>","video_link":null})";
// The underscore in from_ and to_ is part of the JSON key, so renaming the key on either side of
// the codec breaks this row.
const char* const kPassage =
    R"({"created_at":null,"id":2,"from_":1,"to_":5,"passage":"<p>Read</p>","course_id":1,"course_session_id":3})";
// A null id has to come back as null, not as 0, and the range 6 to 6 covers a single number.
const char* const kInstruction =
    R"({"created_at":null,"id":null,"from_":6,"to_":6,"instruction":"Answer all","course_id":1,"course_session_id":3})";
// Not valid JSON alone: the text stops inside the questions array, and session() adds the elements
// and the closing brackets. The nested course has null lists, which ends the nesting there.
const char* const kSession =
    R"({"created_at":null,"id":3,"course_id":1,"session":"2019","general_instructions":"Be calm","file_version":2,"file_path":"x/y.json","video_link":null,"questions_count":40,"course":{"created_at":null,"id":1,"exam_content_id":null,"course_code":"ENG","course_title":null,"description":null,"syllabus":null,"topics_count":0,"sessions_count":0,"course_sessions":null,"topics":null},"questions":[)";
const char* const kTopic =
    R"({"created_at":"2024-01-01 00:00:00","id":7,"course_id":1,"topic_group_id":null,"order":2,"title":"Algebra","questions_count":12,"description":"d","course":null,"content":"<p>note</p>","question_ids":[{"id":11,"course_session_id":3},{"id":12,"course_session_id":4}]})";

// Subject "7" stands before "3" on purpose: a map sorted by key would write "3" first and the
// texts would differ.
const char* const kUser =
    R"({"id":12,"username":"ada","name":"Ada Obi","phone":"0803","email":null,"country":"Nigeria","gender":"female","type":"student","subjects":{"7":"PHY","3":"ENG"},"regno":"","referrer":null})";
// The lists are null here, while s2 in course() has an empty questions array. A codec that turned
// null into [] or the reverse would fail one of the two.
const char* const kShortSession =
    R"({"created_at":null,"id":3,"course_id":1,"session":"2019","general_instructions":null,"file_version":null,"file_path":null,"video_link":null,"questions_count":0,"course":null,"questions":null,"instructions":null,"passages":null})";
// event() searches for the exact text "event_courses":[] in this string, so keep it free of
// spaces.
const char* const kEvent =
    R"({"created_at":"2024-05-01 10:00:00","id":4,"code":"ABC","title":"Mock","status":"active","num_of_subjects":2,"duration":60,"show_result":true,"event_courses":[],"contentType":"main"})";
const char* const kPost =
    R"({"id":1,"thread_id":2,"userable_id":12,"userable_type":"student","content":"hi","likes_count":3,"dislikes_count":0,"parent_id":null,"created_at":"2024-01-01 00:00:00","updated_at":"2024-01-01 00:00:01","userable":{"id":12,"username":"ada","name":"Ada Obi","phone":"0803","email":null,"country":"Nigeria","gender":"male","type":"student","subjects":null,"regno":"","referrer":null}})";

// The argument is spliced in as raw JSON, so it must be a complete value such as null or an
// object. The topics array mixes a number with an object, so its elements cannot be read as one
// fixed type.
QString eventCourse(const QString& event) {
  return R"({"created_at":null,"id":9,"course_session_id":3,"num_of_questions":40,"topics":[1,{"x":2}],"event":)" +
         event + R"(,"course_session":)" + kShortSession + "}";
}

// Puts one event course inside the event. Passing "null" as the inner event stops the nesting
// after one level. If the searched text were missing, replace would change nothing and the row
// would still pass, but with an empty list.
QString event() {
  QString e = kEvent;
  return e.replace(R"("event_courses":[])", R"("event_courses":[)" + eventCourse("null") + "]");
}

QString thread() {
  return QString(
             R"({"id":2,"forum_category_id":null,"userable_id":12,"userable_type":"student","title":"T","content":"C","posts_count":1,"favourites_count":0,"created_at":"2024-01-01 00:00:00","updated_at":"2024-01-02 00:00:00","userable":null,"posts":[)") +
         kPost + "]}";
}

QString session() {
  return QString(kSession) + kQuestion + R"(],"instructions":[)" + kInstruction + R"(],"passages":[)" + kPassage + "]}";
}

// The counts agree with the lists: sessions_count 2 for session() and s2, topics_count 3 for the
// three copies of kTopic.
QString course() {
  const QString s2 =
      R"({"created_at":null,"id":4,"course_id":1,"session":"2020","general_instructions":null,"file_version":null,"file_path":null,"video_link":null,"questions_count":0,"course":null,"questions":[],"instructions":null,"passages":null})";
  return QString(
             R"({"created_at":"2023-05-06 07:08:09","id":1,"exam_content_id":5,"course_code":"ENG","course_title":"Use of English","description":"desc","syllabus":"<p>s</p>","topics_count":3,"sessions_count":2,"course_sessions":[)") +
         session() + "," + s2 + R"(],"topics":[)" + kTopic + "," + kTopic + "," + kTopic + "]}";
}

// The payload is JSON text whose "actions" is JSON text again.
QString notification() {
  // Encoded from the inside out: {"performance_analysis":1} becomes a string under "actions", and
  // that object becomes a string under "payload". Letting dumpJson do both steps gets the doubled
  // escaping of the inner quotes right.
  Json actions = Json::object();
  actions["performance_analysis"] = 1;
  Json payload = Json::object();
  payload["actions"] = wf::dumpJson(actions);
  Json row = wf::parseJson(std::string(
      R"({"created_at":"2024-03-01 12:00:00","id":90,"title":"New","message":"Hello","thumbnail":null,"payload":null,"viewed_at":null})"));
  row["payload"] = wf::dumpJson(payload);
  return wf::dumpJson(row);
}

// The record field is the type name handed to readAndWrite and matched against knownRecords(), so
// it must be spelled as the codec table has it; name is just the label in the test output.
struct Row {
  const char* name;
  QString record;
  QString json;
};

// Feeds both tests below, so a row added here is run and also counts as coverage. Some values
// probe number ranges: the batch_reference digits are too long for a 64-bit integer and must stay
// text, and the reminder time 1710000000000 does not fit in 32 bits. is_correct and active are the
// number 1, not true.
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
      {"TopicClassification", "TopicClassification",
       R"({"created_at":null,"id":1,"classification_id":2,"topic_id":7})"},
      {"QuestionAttempt", "QuestionAttempt",
       R"({"created_at":"2024-03-09 10:00:00","id":5,"course_id":1,"course_session_id":3,"question_id":11,"topic_id":null,"attempt":"B","time_spent":42,"is_correct":1})"},
      {"BookmarkedQuestion", "BookmarkedQuestion",
       R"({"created_at":null,"id":null,"course_id":1,"course_session_id":3,"course_code":"ENG","session":"","question_no":4,"question_id":11,"content_type":"main","question":"<p>q</p>"})"},
      {"Streak", "Streak",
       R"({"created_at":"2024-03-09 23:59:59","id":1,"practice_type":"flash_card","date_reference":"2024-03-09","batch_reference":"17099999999991234567890"})"},
      {"StreakCount", "StreakCount",
       R"({"created_at":null,"id":2,"count":3,"start_date":"2024-03-07 08:00:00","end_date":"2024-03-09 09:00:00","batch_reference":"17099999999991234567890","active":1})"},
      {"AppNotification", "AppNotification", notification()},
      {"User with subjects in insertion order", "User", kUser},
      {"Event with its subjects", "Event", event()},
      {"EventCourse with its event", "EventCourse", eventCourse(kEvent)},
      {"Thread with posts", "Thread", thread()},
      {"Post", "Post", kPost},
      {"ReminderDto", "ReminderDto", R"({"weekday":3,"time":1710000000000})"},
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
    // Both sides of the comparison are dumped from parsed values, so spacing in the literals does
    // not matter and a difference comes from the trip through the record.
    const Json in = wf::parseJson(json.toStdString());
    const Json out = wf::test::readAndWrite(record, in);
    QCOMPARE(wf::dumpJson(out), wf::dumpJson(in));
  }

  // A record added to the codec table without a round-trip row is caught here.
  void everyRecordHasARoundTripRow() {
    // Several rows may name the same record; the set folds them, and one row is enough to cover a
    // record.
    QSet<QString> covered;
    for (const Row& row : rows()) covered.insert(row.record);
    for (const QString& name : wf::test::knownRecords())
      QVERIFY2(covered.contains(name), qPrintable(name + " has no round-trip row"));
  }
};

WF_REGISTER_TEST(RecordRoundTripTest)
#include "test_record_round_trip.moc"
