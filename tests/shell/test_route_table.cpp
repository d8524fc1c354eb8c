/*
 * Plugs a small recording page into each route and checks what reaches it for a right, a wrong and
 * an absent argument. The rows of kRows drive both halves: initTestCase picks the plug-in call
 * from a row's kind, and everyRoute_data derives the expected answers from that same kind. Opened
 * pages report back through their object name and a "got" property, which open() reads. The
 * plugged-in pages are shared by all slots through RouteGenerator, so the slot that clears them
 * midway puts them back.
 */
#include "pages/error/error_page.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace wf;

namespace {

// Two types with the same layout serve as right and wrong arguments, because std::any tells values
// apart by exact type and not by content. Their ids differ so that a map page's "1+2" shows which
// value arrived in which place.
struct Record {
  int id = 1;
};
struct OtherRecord {
  int id = 2;
};

// How each route tests its argument, written out independently of the table under test.
enum Kind { None, Class, NoneOrClass, Text, Map, CastInt, CastRecord };

struct Row {
  const char* name;
  Kind kind;
};
// Order matters: tableHasTheRoutesInOrder compares each row with the table entry at the same
// index. A leading slash is part of the name, so the rows without one must stay without it.
const Row kRows[] = {
    {"/home", CastInt},
    {"/", None},
    {"/user-details-page", CastRecord},
    {"/select-event-courses", Class},
    {"/exam-page", Class},
    {"/select-exam-course-page", Text},
    {"/prepare-exam-page", Class},
    {"/feedback-page", NoneOrClass},
    {"/list-saved-result-page", None},
    {"/list-bookmarked-questions-page", None},
    {"/list-novel-page", None},
    {"/list-tlc-chapters-page", None},
    {"/select-practice-type-page", None},
    {"/display-html-page", Class},
    {"/list-courses-page", Class},
    {"/list-courses-grid-page", Class},
    {"/list-topics-page", Class},
    {"/select-practice-topic-page", Class},
    {"/prepare-topic-practice-page", Class},
    {"/exam-preview-page", Class},
    {"/exam-course-preview-page", Map},
    {"/preview-bookmarked-question-page", Class},
    {"/event-exam-completed-message-page", None},
    {"list-challenge-events", None},
    {"select-challenge-courses", Class},
    {"list-challenge-leaderboard-page", Class},
    {"/subject-result-details-page", Map},
    {"/prepare-retake-exam-page", Class},
    {"/contact-us-page", None},
    {"/forum-create-thread", None},
    {"/forum-list-threads", None},
    {"/forum-show-threads", Class},
    {"course-performance-page", None},
    {"topic-performance-page", Class},
    {"topic-performance-detail-page", Class},
    {"/practice-reminder-settings", None},
    {"/flash-card-practice-page", Class},
    {"/notifications-page", None},
    {"/notification-test-page", None},
};

// The widget has no parent, so the caller owns it. The dynamic property lets open() read the
// argument back without a page class of its own.
QWidget* page(const QString& name, const QString& got) {
  auto* w = new QWidget;
  w->setObjectName(name);
  w->setProperty("got", got);
  return w;
}

// A page built by the route generator: its name and what it received, or "error".
QPair<QString, QString> open(const QString& name, const std::any& arg) {
  // The unique_ptr deletes the page once its two strings have been copied out, so no widget
  // outlives the call.
  std::unique_ptr<QWidget> w(RouteGenerator::generateRoute({name, arg}));
  if (qobject_cast<ErrorPage*>(w.get())) return {"error", ""};
  return {w->objectName(), w->property("got").toString()};
}

// The two map routes look under different keys. With right false the keys stay the same and only
// the second value has the wrong type, so a refusal comes from the type and not from a missing
// key.
RouteMap mapFor(const QString& name, bool right) {
  const bool exam = name == "/subject-result-details-page";
  const QString a = exam ? "exam" : "exam_result", b = exam ? "exam_course" : "exam_course_result";
  if (right) return {{a, std::make_shared<Record>()}, {b, std::make_shared<OtherRecord>()}};
  return {{a, std::make_shared<Record>()}, {b, std::make_shared<Record>()}};
}

}  // namespace

class RouteTableTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    PartnerParams::setPartner("wrenfield");
    RouteGenerator::clearPagesForTests();
    for (const Row& row : kRows) {
      // Each page function captures its own copy of the name, because it runs after this loop
      // variable is gone.
      const QString name = row.name;
      bool ok = false;
      switch (row.kind) {
        case None: ok = RouteGenerator::setPage(name, [name] { return page(name, "none"); }); break;
        case Class:
          ok = RouteGenerator::setPage<std::shared_ptr<Record>>(
              name, [name](const std::shared_ptr<Record>& r) { return page(name, QString::number(r->id)); });
          break;
        case Text:
          ok = RouteGenerator::setPage<QString>(name, [name](const QString& t) { return page(name, t); });
          break;
        // No keys are passed here, so they have to come from the route's own table entry, and
        // mapFor must use the same ones.
        case Map:
          ok = RouteGenerator::setMapPage<Record, OtherRecord>(
              name, [name](std::shared_ptr<Record> a, std::shared_ptr<OtherRecord> b) {
                return page(name, QString("%1+%2").arg(a->id).arg(b->id));
              });
          break;
        case CastInt:
          ok = RouteGenerator::setOptionalPage<int>(
              name, [name](std::optional<int> i) { return page(name, i ? QString::number(*i) : "absent"); });
          break;
        // Both kinds plug in the same optional page: a missing argument arrives as an empty
        // optional and is recorded as "absent", a present record by its id, "1".
        case NoneOrClass:
        case CastRecord:
          ok = RouteGenerator::setOptionalPage<std::shared_ptr<Record>>(
              name, [name](std::optional<std::shared_ptr<Record>> r) {
                return page(name, r ? QString::number((*r)->id) : "absent");
              });
          break;
      }
      // A refused page returns false, so a row whose name or kind disagrees with the table fails
      // here under its own name, before any route is opened.
      QVERIFY2(ok, row.name);
    }
  }
  void cleanupTestCase() { RouteGenerator::clearPagesForTests(); }

  void tableHasTheRoutesInOrder() {
    const auto& table = RouteGenerator::table();
    // A failed QCOMPARE returns at once, so the loop below cannot index past a shorter table.
    QCOMPARE(int(table.size()), 39);
    for (int i = 0; i < 39; ++i) QCOMPARE(table[std::size_t(i)].name, QString(kRows[i].name));
  }

  void everyRoute_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("withRight");  // what the page got, or "error"
    QTest::addColumn<QString>("withWrong");
    QTest::addColumn<QString>("withNone");
    for (const Row& row : kRows) {
      QString right, wrong, none;
      switch (row.kind) {
        // A route that takes no argument ignores whatever it is given, so even the wrong one opens
        // the page.
        case None: right = wrong = none = "none"; break;
        case Class: right = "1", wrong = "error", none = "error"; break;
        case Text: right = "main", wrong = "error", none = "error"; break;
        case Map: right = "1+2", wrong = "error", none = "error"; break;
        case CastInt: right = "1", wrong = "error", none = "absent"; break;
        case NoneOrClass:
        case CastRecord: right = "1", wrong = "error", none = "absent"; break;
      }
      QTest::newRow(row.name) << QString(row.name) << int(row.kind) << right << wrong << none;
    }
  }
  void everyRoute() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, withRight);
    QFETCH(QString, withWrong);
    QFETCH(QString, withNone);
    std::any right, wrong;
    switch (Kind(kind)) {
      case None: wrong = std::make_shared<Record>(); break;
      case Class:
      case NoneOrClass:
      case CastRecord: right = std::make_shared<Record>(), wrong = std::make_shared<OtherRecord>(); break;
      case Text: right = QString("main"), wrong = 5; break;
      case Map: right = mapFor(name, true), wrong = mapFor(name, false); break;
      // The text "1" could be converted to the number 1; expecting an error here shows that the
      // route wants an actual int.
      case CastInt: right = 1, wrong = QString("1"); break;
    }
    // Turns a column into the pair open() returns: "1" on "/exam-page" becomes {"/exam-page",
    // "1"}. For an error the null QString equals the empty one from open(), as Qt compares the two
    // as equal.
    const auto expect = [&](const QString& got) {
      return got == "error" ? qMakePair(QString("error"), QString()) : qMakePair(name, got);
    };
    QCOMPARE(open(name, right), expect(withRight));
    QCOMPARE(open(name, wrong), expect(withWrong));
    QCOMPARE(open(name, std::any()), expect(withNone));
  }

  void unknownNamesGiveTheErrorPage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << "/no-such-page";
    QTest::newRow("missing slash") << "exam-page";
    // The row in kRows has no slash and needs no argument, so only the name can cause the error
    // page here.
    QTest::newRow("extra slash") << "/course-performance-page";
    QTest::newRow("letter case") << "/Exam-Page";
    QTest::newRow("empty") << "";
  }
  void unknownNamesGiveTheErrorPage() {
    QFETCH(QString, name);
    QCOMPARE(open(name, std::any()).first, QString("error"));
  }

  void classRoutesRefuseANullRecordOrAPlainValue() {
    // A std::any holding a null shared_ptr is not itself empty, so the route has to check the
    // pointer as well as the type.
    QCOMPARE(open("/exam-page", std::shared_ptr<Record>()).first, QString("error"));
    QCOMPARE(open("/exam-page", Record{}).first, QString("error"));
    QCOMPARE(open("/select-exam-course-page", QString("literature")).second, QString("literature"));
  }

  void mapRoutesNeedBothKeysAndNoEmptyValue() {
    RouteMap oneKey = {{"exam_result", std::make_shared<Record>()}};
    QCOMPARE(open("/exam-course-preview-page", oneKey).first, QString("error"));
    // Both needed entries are right, so the empty extra value alone causes the refusal. With 3 in
    // its place, the extra key is ignored and the page gets "1+2".
    RouteMap extraEmpty = mapFor("/exam-course-preview-page", true);
    extraEmpty["other"] = std::any();
    QCOMPARE(open("/exam-course-preview-page", extraEmpty).first, QString("error"));
    RouteMap extra = mapFor("/exam-course-preview-page", true);
    extra["other"] = 3;
    QCOMPARE(open("/exam-course-preview-page", extra).second, QString("1+2"));
  }

  void pluggingInTheWrongShapeIsRefused() {
    QVERIFY(!RouteGenerator::setPage("/no-such-page", [] { return new QWidget; }));
    // This route takes a shared_ptr, so a page with no argument, a text or an optional int does
    // not fit it.
    QVERIFY(!RouteGenerator::setPage("/exam-page", [] { return new QWidget; }));
    QVERIFY(!RouteGenerator::setPage<QString>("/exam-page", [](const QString&) { return new QWidget; }));
    QVERIFY(!RouteGenerator::setOptionalPage<int>("/exam-page", [](std::optional<int>) { return new QWidget; }));
    // The page plugged in before stays.
    QCOMPARE(open("/exam-page", std::make_shared<Record>()).first, QString("/exam-page"));
  }

  void routesWithoutAPageGiveTheErrorPage() {
    RouteGenerator::clearPagesForTests();
    QCOMPARE(open("/", std::any()).first, QString("error"));
    // Qt Test calls initTestCase by itself only once, before the first slot, so it is called again
    // here to restore the pages.
    initTestCase();
  }

  void errorPageReadsAsItShould() {
    std::unique_ptr<QWidget> w(RouteGenerator::errorPage());
    auto* title = w->findChild<QLabel*>("ErrorPageTitle");
    auto* text = w->findChild<QLabel*>("ErrorPageText");
    QVERIFY(title && text);
    QCOMPARE(title->text(), QString("Error Page"));
    QCOMPARE(text->text(), QString("Error displaying page!!!"));
    QCOMPARE(w->findChild<QWidget*>("ErrorPageBar")->palette().color(QPalette::Window).rgba(), QRgb(0xFF8E24AA));
  }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class definition.
WF_REGISTER_TEST(RouteTableTest)
#include "test_route_table.moc"
