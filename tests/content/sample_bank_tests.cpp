// Walks the whole staged sample library with the build's key: every file reads and decrypts,
// and what the files say of each other holds (counts, numbering, topic references, images).
#include "content_fixture.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/load_topic_questions.h"
#include "support/file_reader/mcrypt.h"
#include "support/file_reader/question_image_handler.h"
#include "test_registry.h"
#include "util/core/asset_bundle.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace wf;

namespace {

// The image names an HTML text asks for, resolved as the question and note views do.
QStringList imageNames(const QString& html) {
  // The patterns are static so that they are compiled once, not for every text of the library.
  static const QRegularExpression img(R"(<img\b[^>]*>)", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression src(R"(\bsrc\s*=\s*["']([^"']*)["'])", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alt(R"(\balt\s*=\s*["']([^"']*)["'])", QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  for (auto it = img.globalMatch(html); it.hasNext();) {
    const QString tag = it.next().captured(0);
    // A tag without src or alt gives an empty capture. With an empty src, getImageUrl falls back
    // to the alt text, so such a tag still names an image to look for.
    out << QuestionImageHandler::getImageUrl(src.match(tag).captured(1), alt.match(tag).captured(1));
  }
  return out;
}

}  // namespace

// The slots share only the asset root and the image counter. The root has to be set before any
// content is read.
class SampleBankTest : public QObject {
  Q_OBJECT

  int imagesSeen_ = 0;

  // QVERIFY2 returns from this helper only, not from the test that called it. Callers therefore
  // ask QTest::currentTestFailed() afterwards and stop there.
  void checkImages(const QString& html, const QString& prefix, const QString& where) {
    for (const auto& name : imageNames(html)) {
      // Counted before the check, so a missing image is still one that was seen.
      ++imagesSeen_;
      QVERIFY2(AssetBundle::exists(prefix + name), qPrintable(where + ": no image " + prefix + name));
    }
  }

 private slots:
  // QtTest runs this once before the other slots; the folder comes from the environment, so the
  // test has to be started with WF_ASSETS_DIR set.
  void initTestCase() { AssetBundle::setRoot(qEnvironmentVariable("WF_ASSETS_DIR")); }

  void walk_data() {
    QTest::addColumn<QString>("contentType");
    QTest::newRow("main") << "main";
    QTest::newRow("literature") << "literature";
  }
  void walk() {
    QFETCH(QString, contentType);
    const auto reader = FileReader::contentType(contentType);
    // walk runs once per content type on the same object, so the count of the row before has to be
    // cleared.
    imagesSeen_ = 0;
    WF_AWAIT(listing, reader.listCoursesWithSessions());
    // If the listing had left something out, the loops below would pass while checking less than
    // the whole library.
    QVERIFY(listing.leftOut.empty());
    QVERIFY(!listing.courses.empty());
    QSet<int> courseIds;
    for (auto& course : listing.courses) {
      WF_AWAIT(topics, reader.getTopics(course.id));
      // The course is held by reference because its topics are filled in here and read again
      // below.
      course.topics = topics;
      const QString c = contentType + " subject " + QString::number(course.id);
      QVERIFY2(!courseIds.contains(course.id), qPrintable(c + " twice"));
      courseIds.insert(course.id);
      // The count written in the course's own record must equal the number of sessions actually
      // read; topics and questions are held to the same rule.
      QCOMPARE(course.sessions_count, int(course.course_sessions->size()));
      QCOMPARE(course.topics_count, int(course.topics->size()));
      QSet<int> questionIds;
      for (const auto& session : *course.course_sessions) {
        WF_AWAIT(questions, reader.listQuestions(session.id));
        QCOMPARE(session.questions_count, int(questions.size()));
        for (std::size_t i = 0; i < questions.size(); ++i) {
          const auto& q = questions[i];
          const QString where = c + " question " + QString::number(q.id);
          // Numbers must run without gaps in list order: the question at index 0 has number 1, the
          // one at index 4 has number 5.
          QCOMPARE(q.question_no, int(i) + 1);
          QCOMPARE(q.course_session_id, session.id);
          QVERIFY2(QStringList({"A", "B", "C", "D", "E"}).contains(q.answer), qPrintable(where));
          questionIds.insert(q.id);
          // Session 10 with the name "q1.png" gives ".../session10_q1.png". The folder is the one
          // under main for literature too.
          const QString prefix = "assets/content/main/images/session" + QString::number(session.id) + "_";
          // Missing optional texts become empty strings, which contain no img tag and so ask for
          // nothing.
          for (const auto& html : {q.question, q.option_a, q.option_b, q.option_c, q.option_d,
                                   q.option_e.value_or(QString()), q.answer_meta.value_or(QString())})
            checkImages(html, prefix, where);
          // Stops at the first question with a missing image, since checkImages can't end this
          // test itself.
          if (QTest::currentTestFailed()) return;
        }
      }
      for (const auto& topic : *course.topics) {
        const QString where = c + " topic " + QString::number(topic.id);
        // A topic without a list of ids is expected to find no questions, the same as one with an
        // empty list.
        const int wanted = topic.question_ids ? int(topic.question_ids->size()) : 0;
        WF_AWAIT(found, LoadTopicQuestions(reader, topic, 100000).getTopicQuestionsByCourse());
        // A smaller number found means that the topic refers to a question that isn't in the
        // course's files.
        QVERIFY2(int(found.size()) == wanted, qPrintable(where + ": a question id names no question"));
        checkImages(topic.content.value_or(QString()),
                    "assets/content/main/images/topic" + QString::number(topic.id) + "_", where);
        if (QTest::currentTestFailed()) return;
      }
    }
    // Guards the image check itself: if no tags were recognised, the loops above would pass
    // without looking at one. Only main has to show images.
    if (contentType == "main") QVERIFY2(imagesSeen_ >= 3, "the bank should show at least three images");
  }

  void classes() {
    const auto reader = FileReader::forMain();
    WF_AWAIT(classes, reader.listClasses());
    QVERIFY(!classes.empty());
    QSet<int> classIds, topicIds;
    for (const auto& c : classes) classIds.insert(c.id);
    WF_AWAIT(courses, reader.listCourses());
    // Topic ids are gathered from all the courses first, because a link carries no course id here
    // and may name a topic of any of them.
    for (const auto& course : courses) {
      WF_AWAIT(topics, reader.getTopics(course.id));
      for (const auto& t : topics) topicIds.insert(t.id);
    }
    WF_AWAIT(links, reader.listTopicClasses());
    QVERIFY(!links.empty());
    for (const auto& link : links) {
      QVERIFY2(classIds.contains(link.classification_id), qPrintable("link " + QString::number(link.id)));
      QVERIFY2(topicIds.contains(link.topic_id), qPrintable("link " + QString::number(link.id)));
    }
  }

  // The set texts of the literature page: their summaries, covers and the novel's chapters.
  void literature_data() {
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("cover");
    QTest::newRow("look back in anger") << "literature" << 77 << "look_back_in_anger.jpg";
    QTest::newRow("second class citizen") << "literature" << 70 << "second_class_citizen.jpg";
    // This book sits under a subject of main, while the others belong to literature, so the row
    // carries its content type.
    QTest::newRow("the life changer") << "main" << 18 << "the_life_changer.jpg";
    QTest::newRow("the lion and the jewel") << "literature" << 76 << "the_lion_and_the_jewel.jpg";
    QTest::newRow("unexpected joy at dawn") << "literature" << 75 << "unexpected_joy_at_dawn.jpg";
    QTest::newRow("wuthering heights") << "literature" << 59 << "wuthering_heights.jpg";
  }
  void literature() {
    QFETCH(QString, contentType);
    QFETCH(int, subject);
    QFETCH(QString, cover);
    WF_AWAIT(course, FileReader::contentType(contentType).getCourse(subject));
    // A missing, an empty and a blank syllabus all fail alike, through value_or and trimmed.
    QVERIFY(!course.syllabus.value_or(QString()).trimmed().isEmpty());
    QVERIFY(AssetBundle::exists("assets/content/others/literature_content/img/" + cover));
  }

  void chapters() {
    const QStringList files = AssetBundle::list("assets/content/others/the_life_changer");
    // Without this check an empty folder would pass, as the loop below would have nothing to test.
    QVERIFY(!files.isEmpty());
    for (const auto& file : files) {
      const auto text = AssetBundle::readText(file);
      // The text is optional, so it is checked before the next line dereferences it.
      QVERIFY(text);
      QVERIFY2(!MCrypt::instance().decryptData(*text).trimmed().isEmpty(), qPrintable(file));
    }
  }
};

WF_REGISTER_TEST(SampleBankTest)
#include "sample_bank_tests.moc"
