/*
 * Checks how packed JSON content is read, from single files up to the passages of a session and
 * the questions of a topic. One fixture is built before the tests and shared by them: whole files
 * go through the packer, and files with cut text or bad padding are then added in packed form. The
 * expected ids, texts and log lines in the tables refer to that data, so a change in the fixture
 * has to be followed through the tables. Asynchronous reads go through test::settled, which yields
 * a value or an error text, while LogCapture collects the lines that some rows require or forbid.
 */
#include "content_fixture.h"
#include "content_packer.h"
#include "support/file_reader/content_error.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/load_session_passages.h"
#include "support/file_reader/load_topic_questions.h"
#include "test_registry.h"
#include "util/core/log.h"

#include <QPoint>
#include <QTest>

#include <memory>

using namespace wf;

namespace {

// Builds a whole question record; the damaged variants are made from it by erasing a field or
// cutting the text. The id is repeated in the question text, so 1001 reads "<p>Q1001</p>".
Json question(int id, int sessionId, int number) {
  return Json{{"id", id},
              {"course_session_id", sessionId},
              {"question", "<p>Q" + std::to_string(id) + "</p>"},
              {"question_no", number},
              {"option_a", "a"},
              {"option_b", "b"},
              {"option_c", "c"},
              {"option_d", "d"},
              {"answer", "A"},
              {"answer_meta", "because"}};
}

// Ids rise from firstId and question numbers start at 1: questions(10, 1001, 5) gives ids 1001 to
// 1005 with numbers 1 to 5. The tables rely on this, as passages are chosen by number and
// questions by id.
Json questions(int sessionId, int firstId, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(question(firstId + i, sessionId, i + 1));
  return out;
}

// The count is written as given and is not derived from a questions file, so the two have to be
// kept in step by hand.
Json session(int id, int courseId, const char* name, int count) {
  return Json{{"id", id}, {"course_id", courseId}, {"session", name}, {"questions_count", count}};
}

// The key names the field that holds the text, "passage" or "instruction". Subject 1 and session
// 10 are fixed here and stay so in the copy made for session 90 of subject 9, whose passage and
// instruction the tests still expect to find.
Json range(const char* key, int from, int to, const char* text) {
  return Json{{"from_", from}, {"to_", to}, {key, text}, {"course_id", 1}, {"course_session_id", 10}};
}

// Pairs of question id and session id, kept in the order given, because the order in which a topic
// names its sessions decides the order of its questions.
Json ids(std::initializer_list<std::pair<int, int>> list) {
  Json out = Json::array();
  for (auto [q, s] : list) out.push_back(Json{{"id", q}, {"course_session_id", s}});
  return out;
}

// Keeps the order and duplicates of the records, so a comparison with a literal list also checks
// sorting and repeated reads.
template <class T>
QList<int> idsOf(const std::vector<T>& records) {
  QList<int> out;
  for (const auto& r : records) out << r.id;
  return out;
}

}  // namespace

// Qt Test runs initTestCase before the other slots and cleanupTestCase after them, and feeds each
// test from the slot of the same name ending in _data. The fixture therefore lives across all the
// tests, which only read from it.
class FileReaderTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ContentFixture> fixture_;

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<test::ContentFixture>();
    auto& f = *fixture_;
    // The ids 1, 12, 3 are out of numeric order on purpose of the checks: a reader that sorted
    // subjects would fail them. Only Physics has an exam_content_id here, the 4 that
    // examContentId(4) is expected to lead back to "main".
    f.writeSource("main/questions/courses.json",
                  Json::array({Json{{"id", 1}, {"course_code", "English"}, {"sessions_count", 2}},
                               Json{{"id", 12}, {"course_code", "Physics"}, {"exam_content_id", 4}},
                               Json{{"id", 3}, {"course_code", "Biology"}}}));
    Json english2019 = session(10, 1, "2019", 5);
    // The ranges overlap so that one number can match several: 4 lies in 1-5 and 3-7, 6 lies in
    // 3-7 and 6-6, and 8 lies in none. They may reach past the session's five questions, since the
    // passage tests set only a question number.
    english2019["passages"] =
        Json::array({range("passage", 1, 5, "P1-5"), range("passage", 3, 7, "P3-7"), range("passage", 6, 6, "P6")});
    english2019["instructions"] = Json::array({range("instruction", 1, 2, "I1-2")});
    f.writeSource("main/questions/course_1_sessions.json", Json::array({english2019, session(11, 1, "2020", 3)}));
    // The topic takes one question from each of two sessions, and its markup has to come back
    // unchanged.
    f.writeSource("main/questions/course_1_topics.json",
                  Json::array({Json{{"id", 100},
                                    {"course_id", 1},
                                    {"title", "Comprehension"},
                                    {"content", "<p>Read <b>closely</b></p>"},
                                    {"question_ids", ids({{1001, 10}, {1102, 11}})}}}));
    f.writeSource("main/questions/course_session_10_questions.json", questions(10, 1001, 5));
    f.writeSource("main/questions/course_session_11_questions.json", questions(11, 1101, 3));
    // Physics: sessions 3 and 7 in that file order.
    f.writeSource("main/questions/course_12_sessions.json",
                  Json::array({session(3, 12, "2018", 3), session(7, 12, "2021", 3)}));
    // Session 7 is named before session 3, the reverse of the sessions file, and its two questions
    // stand apart. This tells order of first appearance from file order and shows the grouping:
    // 701, 702, 301.
    f.writeSource("main/questions/course_12_topics.json",
                  Json::array({Json{{"id", 120},
                                    {"course_id", 12},
                                    {"title", "Motion"},
                                    {"question_ids", ids({{701, 7}, {301, 3}, {702, 7}})}}}));
    f.writeSource("main/questions/course_session_3_questions.json", questions(3, 301, 3));
    // A subject whose second session has no questions file.
    f.writeSource("main/questions/course_13_sessions.json",
                  Json::array({session(3, 13, "2018", 3), session(99, 13, "2019", 3)}));
    f.writeSource("main/questions/course_session_7_questions.json", questions(7, 701, 3));
    // Biology: a session of 130 questions and no topics file.
    f.writeSource("main/questions/course_3_sessions.json", Json::array({session(8, 3, "2017", 130)}));
    f.writeSource("main/questions/course_session_8_questions.json", questions(8, 801, 130));
    f.writeSource(
        "main/questions/classes.json",
        Json::array({Json{{"id", 1}, {"title", "SS1"}}, Json{{"id", 2}, {"title", "SS2"}, {"description", "x"}}}));
    // Links 1 and 3 belong to class 1, so filtering by that class must return the link ids 1 and
    // 3, skipping the one between them.
    f.writeSource("main/questions/topic_classes.json",
                  Json::array({Json{{"id", 1}, {"classification_id", 1}, {"topic_id", 100}},
                               Json{{"id", 2}, {"classification_id", 2}, {"topic_id", 120}},
                               Json{{"id", 3}, {"classification_id", 1}, {"topic_id", 120}}}));
    // Damaged files.
    f.writeSource("main/questions/course_session_98_questions.json", Json{{"id", 1}});
    Json noAnswer = questions(97, 9701, 2);
    // Only the second question loses its answer, so a read has to reach it before it fails.
    noAnswer[1].erase("answer");
    f.writeSource("main/questions/course_session_97_questions.json", noAnswer);
    f.writeSource("literature/questions/courses.json", Json::array({Json{{"id", 70},
                                                                         {"course_code", "SECOND CLASS CITIZEN"},
                                                                         {"exam_content_id", 5},
                                                                         {"syllabus", "<p>Summary</p>"}}}));
    // A content type whose subject has no sessions file.
    f.writeSource("broken/questions/courses.json", Json::array({Json{{"id", 5}, {"course_code", "Lost"}}}));
    // Subject 9: the session asked for is whole, the one beside it does not read.
    Json whole = english2019;
    whole["id"] = 90;
    whole["course_id"] = 9;
    whole["session"] = "2015";
    f.writeSource("main/questions/course_9_sessions.json",
                  Json::array({Json{{"id", 91}, {"course_id", "nine"}}, whole}));
    // A content type with one whole subject among damaged ones: one packed with another key,
    // one cut short.
    f.writeSource("damaged/questions/courses.json", Json::array({Json{{"id", 4}, {"course_code", "Chemistry"}},
                                                                 Json{{"id", 1}, {"course_code", "English"}},
                                                                 Json{{"id", 6}, {"course_code", "Maths"}}}));
    f.writeSource("damaged/questions/course_1_sessions.json", Json::array({english2019, session(11, 1, "2020", 3)}));
    // Packing ends the part written as plain JSON. What follows is written through writePacked as
    // bytes that are already encrypted, which is how cut text and bad padding get into the content
    // tree.
    f.pack();
    // The text is cut before it is encrypted with the content key, so such a file decrypts
    // normally and the damage shows only when the JSON is parsed.
    auto packCut = [&](const QString& path, const Json& whole, int chop) {
      QByteArray text = QByteArray::fromStdString(whole.dump());
      text.chop(chop);
      f.writePacked(path, pack::encrypt(text, test::contentKey(), test::contentIv()));
    };
    // Five questions of which the fifth is cut short.
    packCut("main/questions/course_session_95_questions.json", questions(95, 9501, 5), 40);
    // Three characters take away the closing bracket, the closing brace and one character before
    // them, so even the only session is incomplete.
    packCut("damaged/questions/course_6_sessions.json", Json::array({session(60, 6, "2016", 3)}), 3);
    // The 48 bytes are encrypted without padding, so a reader that decrypts them finds '[' at the
    // end where the padding should be. The same bytes serve as topics, questions and sessions, to
    // try each kind of read on a file that is there but cannot be decrypted.
    const QByteArray badPadding = test::encryptWithoutPadding(QByteArray(48, '['));
    f.writePacked("main/questions/course_4_topics.json", badPadding);
    f.writePacked("main/questions/course_session_96_questions.json", badPadding);
    f.writePacked("main/questions/course_4_sessions.json", badPadding);
    f.writePacked("damaged/questions/course_4_sessions.json", badPadding);
  }

  void cleanupTestCase() { fixture_.reset(); }

  // The factory column is a small code that the test decodes: a plain name, "type:" with a content
  // type or "id:" with an exam content id. The first subject tells the folders apart, 1 for main
  // and 70 for literature.
  void factories_data() {
    QTest::addColumn<QString>("factory");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<int>("firstCourse");
    QTest::newRow("forMain") << "main"
                             << "main" << 1;
    QTest::newRow("forLiterature") << "literature"
                                   << "literature" << 70;
    QTest::newRow("contentType") << "type:literature"
                                 << "literature" << 70;
    QTest::newRow("examContentId 5") << "id:5"
                                     << "literature" << 70;
    QTest::newRow("examContentId 4") << "id:4"
                                     << "main" << 1;
    QTest::newRow("examContentId none") << "id:none"
                                        << "main" << 1;
  }
  void factories() {
    QFETCH(QString, factory);
    QFETCH(QString, contentType);
    QFETCH(int, firstCourse);
    // The prefixes are cut by length, 5 characters for "type:" and 3 for "id:". "id:none" has to
    // be matched before the last branch, where toInt() would turn "none" into 0 and the case
    // without an id would go untested.
    const FileReaderJson reader = factory == "main"             ? FileReader::forMain()
                                  : factory == "literature"     ? FileReader::forLiterature()
                                  : factory.startsWith("type:") ? FileReader::contentType(factory.mid(5))
                                  : factory == "id:none"        ? FileReader::examContentId(std::nullopt)
                                                                : FileReader::examContentId(factory.mid(3).toInt());
    QCOMPARE(reader.contentType(), contentType);
    QCOMPARE(reader.baseFolder(), QString("assets/content/"));
    QCOMPARE(reader.files().path("/questions/courses.json"),
             "assets/content/" + contentType + "/questions/courses.json");
    // Reading a file shows that the factory leads to content that exists, beyond the path it
    // reports.
    auto courses = test::settled(reader.listCourses());
    QVERIFY2(courses.value, qPrintable(courses.error));
    QCOMPARE(courses.value->front().id, firstCourse);
  }

  // Reads each kind of file once through the asynchronous reader and checks values that differ
  // between records. The QVERIFY2 before a group of checks stops the test with the reader's error,
  // where reading an empty result would be undefined.
  void readsEveryFileKind() {
    const auto reader = FileReader::forMain();
    auto courses = test::settled(reader.listCourses());
    QVERIFY2(courses.value, qPrintable(courses.error));
    QCOMPARE(idsOf(*courses.value), QList<int>({1, 12, 3}));
    QCOMPARE(courses.value->at(0).course_code, QString("English"));
    QCOMPARE(courses.value->at(1).exam_content_id, std::optional<int>(4));

    auto sessions = test::settled(reader.listCourseSessions(1));
    QVERIFY2(sessions.value, qPrintable(sessions.error));
    QCOMPARE(idsOf(*sessions.value), QList<int>({10, 11}));
    // Passages and instructions are optional in a session, so the sizes are read through a
    // pointer-like access that needs them to be present. Session 11, in the same file, has
    // neither.
    QCOMPARE(sessions.value->at(0).passages->size(), std::size_t(3));
    QCOMPARE(sessions.value->at(0).instructions->size(), std::size_t(1));

    auto topics = test::settled(reader.getTopics(1));
    QVERIFY2(topics.value, qPrintable(topics.error));
    QCOMPARE(topics.value->size(), std::size_t(1));
    QCOMPARE(topics.value->at(0).content, std::optional<QString>("<p>Read <b>closely</b></p>"));
    QCOMPARE(topics.value->at(0).question_ids->at(1).course_session_id, 11);

    auto questions = test::settled(reader.listQuestions(10));
    QVERIFY2(questions.value, qPrintable(questions.error));
    QCOMPARE(idsOf(*questions.value), QList<int>({1001, 1002, 1003, 1004, 1005}));
    QCOMPARE(questions.value->at(2).question_no, 3);

    auto classes = test::settled(reader.listClasses());
    QVERIFY2(classes.value, qPrintable(classes.error));
    QCOMPARE(idsOf(*classes.value), QList<int>({1, 2}));

    auto allLinks = test::settled(reader.listTopicClasses());
    QVERIFY2(allLinks.value, qPrintable(allLinks.error));
    QCOMPARE(idsOf(*allLinks.value), QList<int>({1, 2, 3}));
    auto classOne = test::settled(reader.listTopicClasses(1));
    QCOMPARE(idsOf(*classOne.value), QList<int>({1, 3}));

    auto course = test::settled(reader.getCourse(12));
    QCOMPARE(course.value->course_code, QString("Physics"));
    auto session = test::settled(reader.getCourseSession(1, 11));
    QCOMPARE(session.value->session, QString("2020"));
    auto one = test::settled(reader.getQuestion(11, 1102));
    // There are two layers: the outer value says that the read settled without an error, the inner
    // one that the question was found. Both have to hold before the id is read.
    QVERIFY(one.value && *one.value);
    QCOMPARE((*one.value)->id, 1102);
    // Physics has two sessions of 3 questions each, so the sum is 6.
    auto sum = test::settled(reader.getSumQuestionsCountForCourseId(12));
    QCOMPARE(sum.value, std::optional<int>(6));

    auto literature = test::settled(FileReader::forLiterature().getCourse(70));
    QCOMPARE(literature.value->syllabus, std::optional<QString>("<p>Summary</p>"));
  }

  // Each matching text is followed by "<br>", also the last one. Number 4 takes the ranges 1-5 and
  // 3-7 in file order, while number 6 is past 1-5 but lies in 3-7 and in 6-6, whose two bounds are
  // equal.
  void passagesAndInstructionsOfAQuestion_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("passage");
    QTest::addColumn<QString>("instruction");
    QTest::newRow("1") << 1 << "P1-5<br>"
                       << "I1-2<br>";
    QTest::newRow("4: two passages in order") << 4 << "P1-5<br>P3-7<br>"
                                              << "";
    QTest::newRow("6: inclusive bounds") << 6 << "P3-7<br>P6<br>"
                                         << "";
    QTest::newRow("8: none") << 8 << ""
                             << "";
  }
  void passagesAndInstructionsOfAQuestion() {
    QFETCH(int, number);
    QFETCH(QString, passage);
    QFETCH(QString, instruction);
    auto sessions = test::settled(FileReader::forMain().listCourseSessions(1));
    QVERIFY2(sessions.value, qPrintable(sessions.error));
    // Only the number is set, which shows that the choice of passages needs neither the question's
    // id nor its session id.
    Question q;
    q.question_no = number;
    QCOMPARE(q.getPassage(&sessions.value->at(0)), passage);
    QCOMPARE(q.getInstruction(&sessions.value->at(0)), instruction);
    QCOMPARE(q.getPassage(&sessions.value->at(1)), QString());  // a session without passages
  }

  // One session of the library for a page that shows a stored question under it: the library's
  // copy, or none for a session it lacks or a sessions file it cannot read, logged once, and not
  // again when the same object collects that session's passages.
  void oneSessionFromTheLibrary_data() {
    // The rows differ in why a session is absent: its id is not in the file, the file is missing,
    // the file does not decrypt, or its own record does not read. All of these must end in the
    // same kind of log line, and subject 9 shows that one bad record does not take its neighbour
    // along.
    QTest::addColumn<int>("courseId");
    QTest::addColumn<int>("sessionId");
    QTest::addColumn<QString>("text");    // the session text; "" for none
    QTest::addColumn<QString>("logged");  // a line logged exactly once; "" for none
    QTest::newRow("in the library") << 1 << 10 << "2019"
                                    << "";
    QTest::newRow("not in the library") << 1 << 77 << ""
                                        << "Session 77 of subject 1 is not in the content library";
    QTest::newRow("no sessions file") << 5 << 50 << ""
                                      << "Session 50 of subject 5 is not in the content library";
    QTest::newRow("damaged sessions file") << 4 << 40 << ""
                                           << "Session 40 of subject 4 is not in the content library";
    QTest::newRow("beside a damaged session") << 9 << 90 << "2015"
                                              << "";
    QTest::newRow("the damaged session") << 9 << 91 << ""
                                         << "Session 91 of subject 9 is not in the content library";
  }
  void oneSessionFromTheLibrary() {
    QFETCH(int, courseId);
    QFETCH(int, sessionId);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    const ContentFiles files(QStringLiteral("main"));
    // The capture starts before the loader is used, so the count at the end covers each call made
    // on it.
    LogCapture log;
    LoadSessionPassages loader;
    const CourseSession* found = loader.session(courseId, sessionId, files);
    QCOMPARE(found != nullptr, !text.isEmpty());
    if (found) {
      QCOMPARE(found->id, sessionId);
      QCOMPARE(found->session, text);
      Question first;
      first.course_session_id = sessionId;
      first.question_no = 1;
      QCOMPARE(first.getPassage(found), QStringLiteral("P1-5<br>"));
      QCOMPARE(first.getInstruction(found), QStringLiteral("I1-2<br>"));
    }
    Question q;
    // The id follows the fixture's pattern, 10 * 100 + 1 = 1001, though the passages are looked up
    // by session and number.
    q.id = sessionId * 100 + 1;
    q.course_session_id = sessionId;
    q.question_no = 1;
    // The repeated call and the collect() after it ask for the same session again. The counters
    // below must stay where the first call left them.
    loader.session(courseId, sessionId, files);
    QCOMPARE(bool(loader.collect(courseId, std::nullopt, {q}, files)), found != nullptr);
    // One file counts as read even where it is missing or damaged, so a failed read is remembered
    // too and not tried again.
    QCOMPARE(loader.sessionFilesRead(), 1);
    QCOMPARE(loader.sessionsParsed(), found ? 1 : 0);  // of the file's sessions, the one asked for
    const QStringList lines = log.lines().filter(QStringLiteral("is not in the content library"));
    QCOMPARE(lines.size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty()) QVERIFY2(lines.front().contains(logged), qPrintable(lines.front()));
  }

  // Sessions that came without their passages and instructions get the library's; what the
  // session in hand already supplies is not read again; a session the library lacks is logged
  // once and gives nothing.
  void sessionPassagesFromTheLibrary_data() {
    // The passage and instruction columns hold what the loader attaches, not what the session in
    // hand contains. That is why the row with the library's own copy expects empty texts although
    // question 4 of that session has two passages.
    QTest::addColumn<int>("courseId");
    QTest::addColumn<QString>("own");              // the session in hand
    QTest::addColumn<QList<QPoint>>("questions");  // (session id, question number) each
    QTest::addColumn<QString>("passage");          // of the first question
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<int>("filesRead");
    QTest::addColumn<QString>("logged");  // a line logged exactly once; "" for none
    // Two questions of one session. The first has number 4, which lies in the passages 1-5 and 3-7
    // but outside the instruction 1-2.
    const QList<QPoint> q10no4{{10, 4}, {10, 5}};
    QTest::newRow("stored session") << 1 << "stored" << q10no4 << "P1-5<br>P3-7<br>"
                                    << "" << 1 << "";
    // The questions come from sessions 10 and 11, which stand in one sessions file, so a single
    // read has to serve both.
    QTest::newRow("no session of its own, two sessions") << 1 << "none" << QList<QPoint>{{10, 1}, {11, 1}} << "P1-5<br>"
                                                         << "I1-2<br>" << 1 << "";
    QTest::newRow("the library's own copy") << 1 << "library" << q10no4 << ""
                                            << "" << 0 << "";
    // Lists that are present but empty count as supplied, so nothing is read; only absent lists
    // send the loader to the library.
    QTest::newRow("empty lists as the library gives them") << 1 << "empty lists" << QList<QPoint>{{11, 1}} << ""
                                                           << "" << 0 << "";
    // Both questions name the same absent session, so a loader that logged per question would
    // write two lines.
    QTest::newRow("session not in the library") << 1 << "none" << QList<QPoint>{{77, 1}, {77, 2}} << ""
                                                << "" << 1 << "Session 77 of subject 1 is not in the content library";
    QTest::newRow("no sessions file") << 5 << "none" << QList<QPoint>{{50, 1}} << ""
                                      << "" << 1 << "Session 50 of subject 5 is not in the content library";
    QTest::newRow("damaged sessions file") << 4 << "stored" << QList<QPoint>{{40, 1}} << ""
                                           << "" << 1 << "Session 40 of subject 4 is not in the content library";
  }
  void sessionPassagesFromTheLibrary() {
    QFETCH(int, courseId);
    QFETCH(QString, own);
    QFETCH(QList<QPoint>, questions);
    QFETCH(QString, passage);
    QFETCH(QString, instruction);
    QFETCH(int, filesRead);
    QFETCH(QString, logged);
    const ContentFiles files(QStringLiteral("main"));
    std::optional<CourseSession> session;
    if (own == "stored" || own == "library") {
      const int id = questions.front().x();
      // Subject 4 has a sessions file that cannot be read, so its session in hand starts blank and
      // gets only its id.
      session = courseId == 1 ? files.getCourseSession(1, id) : CourseSession();
      session->id = id;
      // cloneForSave() gives the form a stored session has, the one for which the library has to
      // supply the passages.
      if (own == "stored") session = session->cloneForSave();
    } else if (own == "empty lists") {
      session = files.getCourseSession(1, 11);
      // emplace() makes the lists present and empty, which is a different state from a session
      // that has none.
      session->passages.emplace();
      session->instructions.emplace();
    }
    std::vector<Question> list;
    for (QPoint p : questions) {
      Question q;
      q.id = p.x() * 100 + p.y();
      q.course_session_id = p.x();
      q.question_no = p.y();
      list.push_back(q);
    }
    LogCapture log;
    LoadSessionPassages loader;
    SessionPassagesPtr attached = loader.collect(courseId, session, list, files);
    // Once per object: the same subject again reads and logs nothing more.
    loader.collect(courseId, session, list, files);
    // With nothing to give, collect() returns null, and the question is then asked for its texts
    // without a session.
    const CourseSession* found = attached ? attached->find(list.front().course_session_id) : nullptr;
    QCOMPARE(list.front().getPassage(found), passage);
    QCOMPARE(list.front().getInstruction(found), instruction);
    // The result exists exactly when the first question has a passage or an instruction to show;
    // empty results are not handed out.
    QCOMPARE(bool(attached), !passage.isEmpty() || !instruction.isEmpty());
    if (attached) {
      // What is attached must stay small: the kept sessions carry neither their questions nor
      // their subject.
      for (const auto& [id, kept] : attached->sessions) QVERIFY(!kept.questions && !kept.course);
    }
    QCOMPARE(loader.sessionFilesRead(), filesRead);
    int lines = 0;
    for (const QString& line : log.lines())
      if (line.contains("is not in the content library")) {
        ++lines;
        // Where no line is expected, logged is empty and contains() accepts whatever was written,
        // so it is the count below that fails such a row.
        QVERIFY2(line.contains(logged), qPrintable(line));
      }
    QCOMPARE(lines, logged.isEmpty() ? 0 : 1);
  }

  // An operation is written as a name and one or two numbers. The rows separate three outcomes: a
  // read that fails, one that succeeds with nothing, and one that loads badly but still settles.
  // Where a load failure is named, the file path in the log line is checked as well.
  void failures_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("outcome");      // "empty", "none" or "fails"
    QTest::addColumn<QString>("loadFailure");  // the file in the "Error loading file" line, or ""
    QTest::addColumn<bool>("findingLogged");
    const QString q = "assets/content/main/questions/";
    // A subject without a topics file has none; one whose file is there and does not read fails.
    QTest::newRow("missing topics file") << "getTopics 3"
                                         << "empty" << QString() << false;
    // This failure reaches the caller as an error but writes no "Error loading file" line, unlike
    // an unreadable questions file.
    QTest::newRow("undecryptable topics file") << "getTopics 4"
                                               << "fails" << QString() << false;
    QTest::newRow("missing questions file") << "listQuestions 99"
                                            << "fails" << q + "course_session_99_questions.json" << false;
    QTest::newRow("questions with bad padding") << "listQuestions 96"
                                                << "fails" << q + "course_session_96_questions.json" << false;
    // This file and the next decrypt and parse, so they fail without a loading line; the fault is
    // in the records.
    QTest::newRow("questions not an array") << "listQuestions 98"
                                            << "fails"
                                            << "" << false;
    QTest::newRow("question without answer") << "listQuestions 97"
                                             << "fails"
                                             << "" << false;
    QTest::newRow("missing sessions file") << "listCourseSessions 77"
                                           << "fails" << q + "course_77_sessions.json" << false;
    QTest::newRow("question not in file") << "getQuestion 10 4242"
                                          << "none"
                                          << "" << true;
    // Looking up a single question turns a failed read into "none" and logs it as a finding error.
    // The loading line of the missing file is still written, so both lines are expected.
    QTest::newRow("question file missing") << "getQuestion 99 1"
                                           << "none" << q + "course_session_99_questions.json" << true;
    QTest::newRow("question file damaged") << "getQuestion 98 1"
                                           << "none"
                                           << "" << true;
    QTest::newRow("course absent") << "getCourse 55"
                                   << "fails"
                                   << "" << false;
    QTest::newRow("session absent") << "getCourseSession 1 55"
                                    << "fails"
                                    << "" << false;
    QTest::newRow("sum without sessions file") << "getSum 77"
                                               << "fails" << q + "course_77_sessions.json" << false;
    // Question 301 is in session 3, which reads, yet the request fails because the subject's other
    // session, 99, has no questions file.
    QTest::newRow("ids with a missing question file") << "getQuestionsForIds 13"
                                                      << "fails" << q + "course_session_99_questions.json" << false;
  }
  void failures() {
    QFETCH(QString, op);
    QFETCH(QString, outcome);
    QFETCH(QString, loadFailure);
    QFETCH(bool, findingLogged);
    const QStringList words = op.split(' ');
    // value() gives an empty text for a word that is not there and toInt() makes it 0, so
    // operations with one number need no separate handling.
    const int a = words.value(1).toInt(), b = words.value(2).toInt();
    const auto reader = FileReader::forMain();
    LogCapture logs;
    QString got, error;
    // Reduces results of different types to one word for the table: a missing value becomes
    // "fails", a present one is named by the function passed in.
    auto note = [&](auto settled, auto describe) {
      error = settled.error;
      got = settled.value ? describe(*settled.value) : QString("fails");
    };
    auto list = [](const auto& v) { return v.empty() ? QString("empty") : QString("list"); };
    // The names are compared whole, so "getCourse" does not also match "getCourseSession". A
    // misspelt operation leaves got empty and fails the comparison with the outcome.
    if (words[0] == "getTopics") note(test::settled(reader.getTopics(a)), list);
    if (words[0] == "listQuestions") note(test::settled(reader.listQuestions(a)), list);
    if (words[0] == "listCourseSessions") note(test::settled(reader.listCourseSessions(a)), list);
    if (words[0] == "getQuestion")
      note(test::settled(reader.getQuestion(a, b)),
           [](const auto& v) { return v ? QString("found") : QString("none"); });
    if (words[0] == "getCourse") note(test::settled(reader.getCourse(a)), [](const auto&) { return QString("found"); });
    if (words[0] == "getCourseSession")
      note(test::settled(reader.getCourseSession(a, b)), [](const auto&) { return QString("found"); });
    if (words[0] == "getSum")
      note(test::settled(reader.getSumQuestionsCountForCourseId(a)), [](int) { return QString("sum"); });
    if (words[0] == "getQuestionsForIds") note(test::settled(reader.getQuestionsForIds(a, {301})), list);
    QCOMPARE(got, outcome);
    if (outcome == "fails") QVERIFY(!error.isEmpty());
    // Rows without a file name also forbid the loading line, so a failure in the records cannot
    // pass as a failure to load.
    if (!loadFailure.isEmpty())
      QVERIFY2(logs.contains("Error loading file, " + loadFailure + ": "), qPrintable(logs.lines().join('\n')));
    else QVERIFY(!logs.contains("Error loading file, "));
    QCOMPARE(logs.contains("Error finding question: "), findingLogged);
  }

  // A subject whose sessions file does not read is left out; the others are listed, each
  // session without its passages and instructions.
  void coursesWithSessions_data() {
    // The damaged type lists its subjects as 4, 1, 6, with the whole one in the middle: the reader
    // has to go on after a failure, and the left-out ones keep their order. The last row leaves
    // out its only subject and still settles with a value.
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::newRow("every file reads") << "main" << QList<int>{1, 12, 3} << QList<int>{};
    QTest::newRow("one packed with another key, one cut short") << "damaged" << QList<int>{1} << QList<int>{4, 6};
    QTest::newRow("no sessions file") << "broken" << QList<int>{} << QList<int>{5};
  }
  void coursesWithSessions() {
    QFETCH(QString, contentType);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, leftOut);
    LogCapture logs;
    auto all = test::settled(FileReader::contentType(contentType).listCoursesWithSessions());
    QVERIFY2(all.value, qPrintable(all.error));
    QCOMPARE(idsOf(all.value->courses), listed);
    QList<int> out;
    for (const LeftOutSubject& subject : all.value->leftOut) {
      out << subject.course.id;
      // The reason has to name the sessions file, so that a subject missing from the list can be
      // traced to its file.
      QVERIFY2(subject.reason.contains(QString("course_%1_sessions.json").arg(subject.course.id)),
               qPrintable(subject.reason));
      QVERIFY(logs.contains("Subject list: " + subject.course.course_code + " is left out"));
    }
    QCOMPARE(out, leftOut);
    for (const Course& course : all.value->courses) {
      QVERIFY(!course.topics);
      // Session 10 has three passages and an instruction in its file, so their absence here shows
      // that the list drops them and not that there were none.
      for (const CourseSession& session : *course.course_sessions) QVERIFY(!session.passages && !session.instructions);
    }
    if (contentType == "main") {
      QCOMPARE(idsOf(*all.value->courses.at(0).course_sessions), QList<int>({10, 11}));
      QCOMPARE(all.value->courses.at(0).course_sessions->at(0).questions_count, 5);
      QCOMPARE(idsOf(*all.value->courses.at(1).course_sessions), QList<int>({3, 7}));
    }
  }

  // An exam start reads the questions it takes; what follows them is not read.
  void firstQuestionsOnly_data() {
    // Session 95 is cut inside its fifth question: taking 4 succeeds and taking 5 fails, which
    // shows that reading stops at the last question asked for. In session 97 the second question
    // has no answer, so taking 2 has to reach it.
    QTest::addColumn<int>("sessionId");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("ids");  // empty: the read fails
    QTest::newRow("two of five") << 10 << 2 << QList<int>{1001, 1002};
    QTest::newRow("0 means all") << 10 << 0 << QList<int>{1001, 1002, 1003, 1004, 1005};
    QTest::newRow("more than the file") << 11 << 9 << QList<int>{1101, 1102, 1103};
    QTest::newRow("before a cut-short question") << 95 << 4 << QList<int>{9501, 9502, 9503, 9504};
    QTest::newRow("up to a cut-short question") << 95 << 5 << QList<int>{};
    QTest::newRow("a question without answer") << 97 << 2 << QList<int>{};
  }
  void firstQuestionsOnly() {
    QFETCH(int, sessionId);
    QFETCH(int, n);
    QFETCH(QList<int>, ids);
    const ContentFiles files(QStringLiteral("main"));
    // An empty list stands for a read that throws. ContentFiles is called directly here, so the
    // error arrives as a ContentError and not as a settled error text.
    if (ids.isEmpty()) {
      QVERIFY_THROWS_EXCEPTION(ContentError, files.listFirstQuestions(sessionId, n));
      return;
    }
    QCOMPARE(idsOf(files.listFirstQuestions(sessionId, n)), ids);
  }

  void questionsForIdsInSessionOrder() {
    // The ids are given out of order and across two sessions, and come back in the order of the
    // files. 5555 is in neither session and is dropped without an error, unlike a session whose
    // file is missing.
    auto found = test::settled(FileReader::forMain().getQuestionsForIds(1, {1102, 1003, 1001, 5555}));
    QVERIFY2(found.value, qPrintable(found.error));
    QCOMPARE(idsOf(*found.value), QList<int>({1001, 1003, 1102}));
  }

  void topicQuestionsBySessionOfFirstAppearance() {
    auto topics = test::settled(FileReader::forMain().getTopics(12));
    QVERIFY2(topics.value, qPrintable(topics.error));
    // The topic names 701, 301, 702, and the subject's file puts session 3 before 7. The limit of
    // 100 plays no part with three questions.
    LoadTopicQuestions load(FileReader::forMain(), topics.value->at(0), 100);
    auto got = test::settled(load.getTopicQuestionsByCourse());
    QVERIFY2(got.value, qPrintable(got.error));
    // Session 7 is named first, so its questions come first; each file is read once.
    QCOMPARE(idsOf(*got.value), QList<int>({701, 702, 301}));
  }

  void topicQuestionsCutAtTheMaximum() {
    Topic topic;
    topic.id = 130;
    topic.question_ids.emplace();
    // Names the questions backwards from 930 to 801. Following the topic's order would put 930
    // first; file order with a limit of 100 gives 801 to 900.
    for (int i = 129; i >= 0; --i) topic.question_ids->push_back({801 + i, 8});
    auto got = test::settled(LoadTopicQuestions(FileReader::forMain(), topic, 100).getTopicQuestionsByCourse());
    QVERIFY2(got.value, qPrintable(got.error));
    QCOMPARE(got.value->size(), std::size_t(100));
    QCOMPARE(got.value->front().id, 801);  // file order, not identifier order
    QCOMPARE(got.value->back().id, 900);

    // A topic without question ids gives an empty list and no error.
    Topic none;
    auto empty = test::settled(LoadTopicQuestions(FileReader::forMain(), none, 100).getTopicQuestionsByCourse());
    QVERIFY(empty.value && empty.value->empty());

    // A session whose file is missing or damaged leaves out only its own questions.
    Topic missing;
    // Session 99 has no file and 96 does not decrypt; they stand between two readable sessions, so
    // the loader has to go on after each. Both are reported in the order the topic names them.
    missing.question_ids = std::vector<QuestionIdentifier>{{1001, 10}, {1, 99}, {9601, 96}, {1102, 11}};
    LogCapture logs;
    QList<int> unreadable;
    const auto kept = LoadTopicQuestions::gather(ContentFiles("main"), missing, 100, &unreadable);
    QCOMPARE(idsOf(kept), QList<int>({1001, 1102}));
    QCOMPARE(unreadable, QList<int>({99, 96}));
    QVERIFY(logs.contains("the questions of session 99 are left out"));
  }

  void contentTypeRefused_data() {
    // The first six types are refused for the characters or the length of the name. "physics_2030"
    // passes that check, digits and underscore included, and is refused because it has no folder,
    // hence the other message.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("parent folder") << "../x"
                                   << "Invalid content type";
    QTest::newRow("path inside") << "main/../literature"
                                 << "Invalid content type";
    QTest::newRow("absolute") << "/etc"
                              << "Invalid content type";
    QTest::newRow("upper case") << "Main"
                                << "Invalid content type";
    QTest::newRow("empty") << ""
                           << "Invalid content type";
    QTest::newRow("space") << "ma in"
                           << "Invalid content type";
    QTest::newRow("no such folder") << "physics_2030"
                                    << "Unknown content type";
  }
  void contentTypeRefused() {
    QFETCH(QString, type);
    QFETCH(QString, message);
    // Making a reader with a refused type does not fail by itself; the refusal arrives as the
    // error of each read.
    const auto reader = FileReader::contentType(type);
    LogCapture logs;
    auto courses = test::settled(reader.listCourses());
    QVERIFY(!courses.value);
    QVERIFY2(courses.error.contains(message), qPrintable(courses.error));
    // The guard fails even the reads that otherwise give an empty list.
    auto topics = test::settled(reader.getTopics(1));
    QVERIFY(!topics.value);
    auto classes = test::settled(reader.listClasses());
    QVERIFY(!classes.value);
    // The type is refused before a file is loaded, so no loading line may appear.
    QVERIFY(!logs.contains("Error loading file, "));
  }

  // Results come back to the caller's thread through a continuation, as pages use them.
  void continuationOnTheCallersThread() {
    bool done = false;
    QThread* ranOn = nullptr;
    // Passing this as the context makes the continuation run in the thread that owns the test
    // object. It is delivered through that thread's event loop, which the waiting macro keeps
    // running.
    FileReader::forMain().listCourses().then(this, [&](const std::vector<Course>& courses) {
      done = !courses.empty();
      ranOn = QThread::currentThread();
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, test::kWaitMs);
    QCOMPARE(ranOn, thread());
  }
};

// The moc include below it is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
WF_REGISTER_TEST(FileReaderTest)
#include "file_reader_tests.moc"
