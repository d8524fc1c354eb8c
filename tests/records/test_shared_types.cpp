// User, event state, route arguments, product values and enumeration names.
#include "test_registry.h"

#include "dto/route_arguments.h"
#include "enums/event_status.h"
#include "enums/html_page_type.h"
#include "enums/streak_type.h"
#include "models/event.h"
#include "models/user.h"
#include "util/core/product_type.h"

#include <QTest>

using wf::Json;

// Lets the enumeration be a test data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(wf::EventStatus)

namespace {

// Without a time spec QDateTime means local time, which matches start texts that carry no zone, so
// the rows hold in whatever zone the machine uses.
QDateTime local(int h, int m, int s) { return QDateTime(QDate(2024, 5, 1), QTime(h, m, s)); }
QDateTime utc(int h, int m, int s) { return QDateTime(QDate(2024, 5, 1), QTime(h, m, s), Qt::UTC); }

wf::Topic topic(int id, const QString& title) {
  wf::Topic t;
  t.id = id;
  t.title = title;
  return t;
}

}  // namespace

class SharedTypesTest : public QObject {
  Q_OBJECT

 private slots:
  void eventStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("createdAt");  // invalid: none
    QTest::addColumn<int>("duration");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<wf::EventStatus>("expected");
    const QVariant ten("2024-05-01 10:00:00");
    // One whole minute before the start counts as -1, which is below 0 and so pending.
    QTest::newRow("a minute early") << "active" << ten << 60 << local(9, 59, 0) << wf::EventStatus::pending;
    // Minus 30 seconds is -0.5 minutes; cutting toward zero gives 0, so the event is already
    // active. Rounding down would give -1 and pending.
    QTest::newRow("half a minute early truncates to 0")
        << "active" << ten << 60 << local(9, 59, 30) << wf::EventStatus::active;
    QTest::newRow("at the start") << "active" << ten << 60 << local(10, 0, 0) << wf::EventStatus::active;
    // 60 minutes and 59 seconds are cut to 60, which is still within a duration of 60. The next
    // row reaches 61 and is over.
    QTest::newRow("last second of the last minute")
        << "active" << ten << 60 << local(11, 0, 59) << wf::EventStatus::active;
    QTest::newRow("a minute past the end") << "active" << ten << 60 << local(11, 1, 0) << wf::EventStatus::ended;
    // The clock alone would say active, 30 minutes into 60, so a stored "ended" has to win over
    // it. A stored "pending" in the next row does not.
    QTest::newRow("ended by the service") << "ended" << ten << 60 << local(10, 30, 0) << wf::EventStatus::ended;
    QTest::newRow("pending by the service, active by the clock")
        << "pending" << ten << 60 << local(10, 30, 0) << wf::EventStatus::active;
    // With no start there is nothing to measure, and a duration of 0 must not end the event.
    QTest::newRow("no start time") << "active" << QVariant() << 0 << local(3, 0, 0) << wf::EventStatus::active;
    QTest::newRow("UTC start") << "active" << QVariant("2024-05-01T10:00:00Z") << 60 << utc(10, 30, 0)
                               << wf::EventStatus::active;
    // 10:00 at +01:00 is 09:00 UTC, so 09:30 UTC is 30 minutes in, past the 20 allowed. Dropping
    // the offset would give -30 and pending.
    QTest::newRow("offset start") << "active" << QVariant("2024-05-01T10:00:00+01:00") << 20 << utc(9, 30, 0)
                                  << wf::EventStatus::ended;
  }

  void eventStatus() {
    QFETCH(QString, status);
    QFETCH(QVariant, createdAt);
    QFETCH(int, duration);
    QFETCH(QDateTime, time);
    QFETCH(wf::EventStatus, expected);
    wf::Event e;
    e.status = status;
    e.duration = duration;
    if (createdAt.isValid()) e.created_at = createdAt.toString();
    // Names are compared instead of enumeration values so that a failure prints readable text.
    QCOMPARE(wf::name(e.getStatusByTime(time)), wf::name(expected));
  }

  void eventStatusRefusesABadStartTime() {
    wf::Event e;
    // Text that is no date must throw, not pass for an event without a start time.
    e.created_at = "next tuesday";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, e.getStatusByTime(local(10, 0, 0)));
  }

  void userSubjectsKeepTheirOrder() {
    const auto u = wf::User::fromJson(
        wf::parseJson(std::string(R"({"name":"A","username":"a","phone":"1","subjects":{"3":"ENG","7":"PHY"}})")));
    QCOMPARE(u.subjectList(), QStringList({"ENG", "PHY"}));
    // A user without subjects gives an empty list. The constructor takes name, phone, username, an
    // order the compiler cannot check when the arguments are all strings.
    QCOMPARE(wf::User("A", "1", "a").subjectList(), QStringList());
  }

  void userConstructorDefaults() {
    const wf::User u("Ada Obi", "0803", "ada");
    QCOMPARE(
        wf::dumpJson(u.toJson()),
        QString(
            R"({"id":null,"username":"ada","name":"Ada Obi","phone":"0803","email":null,"country":"Nigeria","gender":"male","type":"student","subjects":null,"regno":"","referrer":null})"));
  }

  void addTopicReplacesInPlace() {
    wf::SelectPracticeTopicArg arg;
    arg.addTopic(topic(4, "first"));
    arg.addTopic(topic(9, "second"));
    // Topic 4 is added a second time: its value is replaced but its place is kept, so the keys
    // stay 4, 9 and do not become 9, 4.
    arg.addTopic(topic(4, "again"));
    QCOMPARE(arg.topics.size(), std::size_t(2));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(arg.topics.keys(), (std::vector<int>{4, 9}));
    QCOMPARE(arg.topics.find(4)->title, QString("again"));
  }

  void productValues() {
    const auto& p = wf::ProductType::instance();
    QCOMPARE(&p, &wf::ProductType::instance());
    QCOMPARE(p.maxSubjectSelection(), 4);
    QCOMPARE(p.examBody, QString("UTME"));
    QCOMPARE(p.mainContentFolder, QString("main"));
    QCOMPARE(p.literatureContentId, 5);
    QCOMPARE(p.preselectedCourseIds, std::vector<int>{1});
  }

  void enumerationNames() {
    QCOMPARE(wf::name(wf::StreakType::read_novel_summary), QString("read_novel_summary"));
    QCOMPARE(wf::name(wf::StreakType::flash_card), QString("flash_card"));
    QCOMPARE(wf::name(wf::HtmlPageType::study_note), QString("study_note"));
    QCOMPARE(wf::name(wf::EventStatus::pending), QString("pending"));
  }
};

WF_REGISTER_TEST(SharedTypesTest)
#include "test_shared_types.moc"
