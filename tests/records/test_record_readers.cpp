// Reader rules shared by every record: required keys, kinds, defaults, truncation, ranges.
#include "record_codec.h"
#include "test_registry.h"

#include "models/shown_text.h"

#include <QTest>

using wf::Json;

namespace {

// Holds the record readers to their common rules by passing JSON through readAndWrite, which picks
// a record by its name, reads the object and writes it back. One table lists inputs that must be
// refused, with a part of the expected message; the others look at the written object to see which
// default, rounding, cut or key order the reading and writing produced. Each table belongs to the
// slot of the same name without _data. A new record or rule is usually covered by adding a row,
// with no new code.
const char* const kQuestionBase =
    R"({"id":1,"course_session_id":3,"question":"q","question_no":4,"option_a":"a","option_b":"b","option_c":"c","option_d":"d","answer":"A")";

// The base text has no closing brace, so more members can be added before it is closed here.
// Whatever is passed in has to start with a comma: ,"topic_id":12.7 gives a valid object, and an
// empty argument just closes the base.
QString question(const QString& extra = {}) { return QString(kQuestionBase) + extra + "}"; }

}  // namespace

class RecordReaderTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected fragment usually names the key as well as the fault, so an input refused for some
  // other reason does not pass. Except for the member under test, the inputs should therefore be
  // complete.
  void failures_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");  // a fragment of the error message
    QTest::newRow("required key missing")
        << "Question"
        << R"({"id":1,"course_session_id":3,"question":"q","question_no":4,"option_a":"a","option_b":"b","option_c":"c","option_d":"d"})"
        << "\"answer\": missing";
    // Null and missing are told apart in the message, although a required key fails in both cases.
    QTest::newRow("required key null")
        << "QuestionAttempt"
        << R"({"course_id":1,"course_session_id":3,"question_id":11,"attempt":null,"time_spent":1,"is_correct":0})"
        << "\"attempt\": is null";
    // Digits inside a text are not converted: "1" is refused where 1 would be read.
    QTest::newRow("text where a number belongs") << "Course"
                                                 << R"({"id":"1","course_code":"ENG"})"
                                                 << "\"id\": expected a number";
    QTest::newRow("number where a text belongs") << "Topic"
                                                 << R"({"id":1,"course_id":1,"title":5})"
                                                 << "\"title\": expected a string";
    // True is not taken as 1, and the row with show_result further down holds the opposite
    // direction, where 1 is not taken as true.
    QTest::newRow("bool is not a number") << "Classification"
                                          << R"({"id":true,"title":"SS1"})"
                                          << "\"id\": expected a number";
    // One bad element refuses the whole list; it is not skipped. Elements are counted from zero,
    // so the null after the first session is element 1.
    QTest::newRow("null element fails its array")
        << "Course"
        << R"({"id":1,"course_code":"ENG","course_sessions":[{"id":2,"course_id":1,"session":"2019"},null]})"
        << "element 1";
    // The message comes from inside the element, whose missing member it names.
    QTest::newRow("bad nested element fails its array")
        << "Topic"
        << R"({"id":1,"course_id":1,"title":"t","question_ids":[{"id":1}]})"
        << "course_session_id";
    QTest::newRow("nested record of the wrong kind") << "CourseSession"
                                                     << R"({"id":2,"course_id":1,"session":"2019","course":"ENG"})"
                                                     << "\"course\": expected an object";
    // An empty object is not accepted as an empty list.
    QTest::newRow("array of the wrong kind") << "CourseSession"
                                             << R"({"id":2,"course_id":1,"session":"2019","passages":{}})"
                                             << "\"passages\": expected an array";
    // 1e20 is beyond even a 64-bit integer, whose largest value is about 9.2e18. The range has to
    // be checked before the conversion, since converting such a floating-point value to an integer
    // is undefined in C++.
    QTest::newRow("huge integer") << "Course"
                                  << R"({"id":1e20,"course_code":"ENG"})"
                                  << "out of range";
    // 3000000000 is above 2147483647, the largest 32-bit signed value, so it must be refused and
    // not wrapped to a negative id.
    QTest::newRow("integer beyond 32 bits") << "QuestionIdentifier"
                                            << R"({"id":3000000000,"course_session_id":1})"
                                            << "out of range";
    QTest::newRow("not an object") << "Passage"
                                   << R"([1,2])"
                                   << "expected an object";
    QTest::newRow("user phone as a number") << "User"
                                            << R"({"name":"A","username":"a","phone":803})"
                                            << "\"phone\": expected a string";
    // A user read on its own needs a phone, even an empty one; the author inside a post does not,
    // as a row in the values table shows.
    QTest::newRow("user without phone") << "User"
                                        << R"({"name":"A","username":"a"})"
                                        << "\"phone\": missing";
    QTest::newRow("user subjects as a number") << "User"
                                               << R"({"name":"A","username":"a","phone":"1","subjects":3})"
                                               << "\"subjects\": expected an object";
    // The list of subjects is an object here, but one of its values is a number, so the failure
    // lies one level deeper than in the row above.
    QTest::newRow("user subject code as a number") << "User"
                                                   << R"({"name":"A","username":"a","phone":"1","subjects":{"3":4}})"
                                                   << "subjects";
    QTest::newRow("event without event_courses")
        << "Event"
        << R"({"id":1,"code":"C","title":"T","status":"active","num_of_subjects":1,"duration":60})"
        << "\"event_courses\": missing";
    // An event's show_result is a true boolean, unlike is_correct in a question attempt, which is
    // sent as a number.
    QTest::newRow("event show_result of 1")
        << "Event"
        << R"({"id":1,"code":"C","title":"T","status":"active","num_of_subjects":1,"duration":60,"show_result":1,"event_courses":[]})"
        << "\"show_result\": expected a boolean";
    QTest::newRow("event subject without its session") << "EventCourse"
                                                       << R"({"id":1,"course_session_id":3})"
                                                       << "\"course_session\": missing";
    // The session is present but incomplete. The message still has to mention the key it was found
    // under, so the fault can be traced from the outer record.
    QTest::newRow("event subject session of the wrong form")
        << "EventCourse"
        << R"({"id":1,"course_session_id":3,"course_session":{"id":3}})"
        << "course_session";
    QTest::newRow("thread without updated_at") << "Thread"
                                               << R"({"id":1,"title":"T","content":"C","created_at":"x"})"
                                               << "\"updated_at\": missing";
    // The author may lack a phone but not a name, so the looser reading has its limits.
    QTest::newRow("post author without a name")
        << "Post"
        << R"({"id":1,"thread_id":2,"content":"c","created_at":"x","updated_at":"y","userable":{"username":"a"}})"
        << "\"name\": missing";
    QTest::newRow("reminder time as text") << "ReminderDto"
                                           << R"({"weekday":1,"time":"9"})"
                                           << "\"time\": expected a number";
    // Being optional covers an absent key, not a value of the wrong kind: that is an error and
    // does not fall back to the default.
    QTest::newRow("bad optional value still fails")
        << "Question" << question(R"(,"option_e":7)") << "\"option_e\": expected a string";
  }

  void failures() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    QFETCH(QString, expected);
    // Accepting the input reaches QFAIL, which ends the test. Just JsonError is caught, so a
    // reader that throws anything else fails its row too.
    try {
      wf::test::readAndWrite(record, wf::parseJson(json.toStdString()));
      QFAIL("the reader accepted the object");
    } catch (const wf::JsonError& e) {
      // The message itself is the failure text, which shows at once how the wording differs from
      // the expected fragment.
      QVERIFY2(QString::fromStdString(e.what()).contains(expected), e.what());
    }
  }

  // What a lenient reading gives, seen through the writer: record, input, key, written value.
  void values_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    // A number with a fraction of zero counts as whole and is written back without the decimal
    // point.
    QTest::newRow("40.0 reads as 40") << "CourseSession"
                                      << R"({"id":2,"course_id":1,"session":"2019","questions_count":40.0})"
                                      << "questions_count"
                                      << "40";
    // The fraction is cut off, not rounded, which would give 13.
    QTest::newRow("12.7 truncates to 12") << "Question" << question(R"(,"topic_id":12.7)") << "topic_id"
                                          << "12";
    // Cutting toward zero gives -12; rounding down would give -13.
    QTest::newRow("-12.7 truncates toward zero") << "Question" << question(R"(,"topic_id":-12.7)") << "topic_id"
                                                 << "-12";
    // This row and the next form a pair: an absent key and a null value lead to the same default.
    QTest::newRow("absent order is 0") << "Topic"
                                       << R"({"id":1,"course_id":1,"title":"t"})"
                                       << "order"
                                       << "0";
    QTest::newRow("null order is 0") << "Topic"
                                     << R"({"id":1,"course_id":1,"title":"t","order":null})"
                                     << "order"
                                     << "0";
    QTest::newRow("absent count is 0") << "Course"
                                       << R"({"id":1,"course_code":"ENG"})"
                                       << "topics_count"
                                       << "0";
    // An optional member without a value is still written, as null, so the key is present in the
    // output.
    QTest::newRow("absent option_e is null") << "Question" << question() << "option_e"
                                             << "null";
    QTest::newRow("absent syllabus is null") << "Course"
                                             << R"({"id":1,"course_code":"ENG"})"
                                             << "syllabus"
                                             << "null";
    // This default is 1 and not 0, so a record that does not mention the member counts as active;
    // the next row asks the same for null.
    QTest::newRow("absent active is 1") << "StreakCount"
                                        << R"({"count":3.0,"start_date":"a","end_date":"b","batch_reference":"r"})"
                                        << "active"
                                        << "1";
    QTest::newRow("null active is 1")
        << "StreakCount"
        << R"({"count":3,"start_date":"a","end_date":"b","batch_reference":"r","active":null})"
        << "active"
        << "1";
    QTest::newRow("3.0 count reads 3") << "StreakCount"
                                       << R"({"count":3.0,"start_date":"a","end_date":"b","batch_reference":"r"})"
                                       << "count"
                                       << "3";
    // An absent number that is optional stays null. It must not turn into 0, which would look like
    // a real id.
    QTest::newRow("absent topic_id is null")
        << "QuestionAttempt"
        << R"({"course_id":1,"course_session_id":3,"question_id":11,"attempt":"A","time_spent":1,"is_correct":0})"
        << "topic_id"
        << "null";
    // The written value is dumped JSON, so an expected text carries its own quotes, here and in
    // the rows like it.
    QTest::newRow("user country null is Nigeria") << "User"
                                                  << R"({"name":"A","username":"a","phone":"1","country":null})"
                                                  << "country"
                                                  << "\"Nigeria\"";
    // The null turns into an empty text, whereas the member "email" in the author row below stays
    // null: the default depends on the member.
    QTest::newRow("user regno null is empty") << "User"
                                              << R"({"name":"A","username":"a","phone":"1","regno":null})"
                                              << "regno"
                                              << "\"\"";
    QTest::newRow("user absent gender is male") << "User"
                                                << R"({"name":"A","username":"a","phone":"1"})"
                                                << "gender"
                                                << "\"male\"";
    QTest::newRow("user absent type is student") << "User"
                                                 << R"({"name":"A","username":"a","phone":"1"})"
                                                 << "type"
                                                 << "\"student\"";
    QTest::newRow("event absent show_result is false")
        << "Event"
        << R"({"id":1,"code":"C","title":"T","status":"active","num_of_subjects":1,"duration":60,"event_courses":[]})"
        << "show_result"
        << "false";
    QTest::newRow("event absent contentType is main")
        << "Event"
        << R"({"id":1,"code":"C","title":"T","status":"active","num_of_subjects":1,"duration":60,"event_courses":[]})"
        << "contentType"
        << "\"main\"";
    // The reader passes the text on unchanged and does not compare it with a list of known kinds.
    QTest::newRow("event contentType kept as sent")
        << "Event"
        << R"({"id":1,"code":"C","title":"T","status":"active","num_of_subjects":1,"duration":60,"event_courses":[],"contentType":"../x"})"
        << "contentType"
        << "\"../x\"";
    QTest::newRow("thread absent posts_count is 0")
        << "Thread"
        << R"({"id":1,"title":"T","content":"C","created_at":"x","updated_at":"y"})"
        << "posts_count"
        << "0";
    // The missing phone becomes an empty text and the other members get the same defaults as a
    // user read alone. The nested object is compared as text, so the order of its keys matters
    // too.
    QTest::newRow("forum author without phone is read")
        << "Post"
        << R"({"id":1,"thread_id":2,"content":"c","created_at":"x","updated_at":"y","userable":{"name":"Ada","username":"ada"}})"
        << "userable"
        << R"({"id":null,"username":"ada","name":"Ada","phone":"","email":null,"country":"Nigeria","gender":"male","type":"student","subjects":null,"regno":"","referrer":null})";
    // The time is far above the 32-bit limit that refuses a question id of 3000000000, so it has
    // to be read as a 64-bit number; the .7 is cut off as in the rows above.
    QTest::newRow("reminder numbers truncate") << "ReminderDto"
                                               << R"({"weekday":2.0,"time":1710000000000.7})"
                                               << "time"
                                               << "1710000000000";
  }

  void values() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    QFETCH(QString, key);
    QFETCH(QString, written);
    const Json out = wf::test::readAndWrite(record, wf::parseJson(json.toStdString()));
    // Checked first because reading a missing key with square brackets is undefined on a constant
    // JSON object, and because it names the absent key in the failure.
    QVERIFY2(out.contains(key.toStdString()), qPrintable(key + " not written"));
    QCOMPARE(wf::dumpJson(out[key.toStdString()]), written);
  }

  // Texts the service sends are cut to what a screen can show as they are read; an
  // announcement keeps its whole text, since it is stored, and is cut where it is shown.
  void receivedTextsAreCut_data() {
    using namespace wf::ShownText;
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");  // "%1" stands for the long text
    QTest::addColumn<QString>("key");   // a "/" reaches into an object
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("kept");
    // The placeholder stands without quotes around it, since the text put in its place is already
    // a quoted JSON string.
    const QString thread = R"({"id":1,"title":%1,"content":"C","created_at":"x","updated_at":"y"})";
    const QString threadContent = R"({"id":1,"title":"T","content":%1,"created_at":"x","updated_at":"y"})";
    const QString threadDate = R"({"id":1,"title":"T","content":"C","created_at":%1,"updated_at":"y"})";
    const QString threadAuthor =
        R"({"id":1,"title":"T","content":"C","created_at":"x","updated_at":"y","userable":{"name":"A","username":%1}})";
    const QString post = R"({"id":1,"thread_id":2,"content":%1,"created_at":"x","updated_at":"y"})";
    const QString event =
        R"({"id":1,"code":"C","title":%1,"status":"active","num_of_subjects":1,"duration":60,"event_courses":[]})";
    const QString announcement = R"({"id":1,"title":%1,"message":"m"})";
    // Far longer than the limit, while the title must come out at exactly the limit, the closing
    // ellipsis included.
    QTest::newRow("thread title of 3,000,000") << "Thread" << thread << "title" << 3000000 << kShortChars;
    // The boundary case: a text of exactly the limit is kept whole and gets no ellipsis.
    QTest::newRow("thread title at the limit") << "Thread" << thread << "title" << kShortChars << kShortChars;
    QTest::newRow("short thread title") << "Thread" << thread << "title" << 12 << 12;
    QTest::newRow("thread content") << "Thread" << threadContent << "content" << 1000000 << kBodyChars;
    // Dates are texts to the reader and fall under the same short limit; their format is not
    // checked here.
    QTest::newRow("thread date") << "Thread" << threadDate << "created_at" << 100000 << kShortChars;
    // The limit also applies inside a nested record, reached through the path with the slash.
    QTest::newRow("thread author") << "Thread" << threadAuthor << "userable/username" << 100000 << kShortChars;
    QTest::newRow("post content") << "Post" << post << "content" << 3000000 << kBodyChars;
    QTest::newRow("event title") << "Event" << event << "title" << 3000000 << kShortChars;
    // Sent and kept are equal, so this row fails if the cut is ever applied while an announcement
    // is read.
    QTest::newRow("stored announcement keeps its title")
        << "AppNotification" << announcement << "title" << 3000000 << 3000000;
  }
  void receivedTextsAreCut() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    QFETCH(QString, key);
    QFETCH(int, sent);
    QFETCH(int, kept);
    // Round brackets matter here: they ask for that many copies of the letter, where braces would
    // build a text out of two characters.
    const std::string longText(std::size_t(sent), 'w');
    // Dumping the text as JSON adds the quotes and any escapes, which makes it ready to take the
    // placeholder's place.
    const QString text = json.arg(QString::fromStdString(Json(longText).dump()));
    Json out = wf::test::readAndWrite(record, wf::parseJson(text.toStdString()));
    // Walks down one member per part: "userable/username" first replaces out with the author and
    // then with the name. A plain key has one part and takes one step. at throws if a member is
    // missing, so a wrong path cannot pass unnoticed.
    for (const QString& part : key.split('/')) out = out.at(part.toStdString());
    const QString read = QString::fromStdString(out.get<std::string>());
    // The size counts UTF-16 units, and the ellipsis is one of them, so a cut text never exceeds
    // its limit.
    QCOMPARE(read.size(), qsizetype(kept));
    // The ellipsis has to be there exactly when something was cut; the input is made of one
    // letter, so it cannot bring its own.
    QCOMPARE(read.endsWith(QChar(0x2026)), kept < sent);
  }

  void cuttingKeepsWholeCharacters() {
    // A character outside the basic plane is two UTF-16 units; a cut never splits one.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // Six units in all: a and b, two for the clef, then c and d.
    const QString text = QString("ab") + clef + "cd";
    // One unit of the four goes to the ellipsis, leaving three. The third would be the first half
    // of the clef, so the whole clef is dropped and the result has three units, one under the
    // limit.
    QCOMPARE(wf::ShownText::capped(text, 4), QString("ab") + QChar(0x2026));
    // Four units remain beside the ellipsis, just enough for both letters and the whole clef.
    QCOMPARE(wf::ShownText::capped(text, 5), QString("ab") + clef + QChar(0x2026));
    // Exactly as long as the limit, so nothing is cut.
    QCOMPARE(wf::ShownText::capped(text, 6), text);
  }

  // Writers put "created_at" first and drop keys they do not know (a row's "updated_at").
  void writerKeys_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("keys");
    // The row starts with "updated_at", which must vanish, and gives neither "id" nor "topic_id",
    // which must both appear.
    QTest::newRow("attempt row with updated_at")
        << "QuestionAttempt"
        << R"({"updated_at":"x","course_id":1,"course_session_id":3,"question_id":11,"attempt":"A","time_spent":1,"is_correct":0})"
        << QStringList{"created_at", "id",      "course_id",  "course_session_id", "question_id",
                       "topic_id",   "attempt", "time_spent", "is_correct"};
    QTest::newRow("course from a minimal object")
        << "Course"
        << R"({"course_code":"ENG","id":1})"
        << QStringList{"created_at",  "id",       "exam_content_id", "course_code",    "course_title",
                       "description", "syllabus", "topics_count",    "sessions_count", "course_sessions",
                       "topics"};
    // The user's writer has no "created_at" at all, so its list begins with "id". The input is in
    // the reverse order to show that the output does not follow it.
    QTest::newRow("user from name, username and phone")
        << "User"
        << R"({"phone":"1","username":"a","name":"A"})"
        << QStringList{"id",     "username", "name",     "phone", "email",   "country",
                       "gender", "type",     "subjects", "regno", "referrer"};
    // The written names are not uniform: "contentType" keeps its capital among keys with
    // underscores, and a change there would alter the format.
    QTest::newRow("event from a minimal object")
        << "Event"
        << R"({"event_courses":[],"duration":1,"num_of_subjects":1,"status":"s","title":"t","code":"c","id":1})"
        << QStringList{"created_at",      "id",       "code",        "title",         "status",
                       "num_of_subjects", "duration", "show_result", "event_courses", "contentType"};
  }

  void writerKeys() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    QFETCH(QStringList, keys);
    const Json out = wf::test::readAndWrite(record, wf::parseJson(json.toStdString()));
    QStringList written;
    // The object is walked in the order the keys were written, so the comparison below covers
    // order and completeness together: a key that is extra, absent or moved fails it.
    for (auto it = out.begin(); it != out.end(); ++it) written << QString::fromStdString(it.key());
    QCOMPARE(written, keys);
  }
};

// Registers the class with the shared test runner; the generated Qt code included after it is
// needed because the class is declared in this source file.
WF_REGISTER_TEST(RecordReaderTest)
#include "test_record_readers.moc"
