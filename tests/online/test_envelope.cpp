/*
 * Checks how server replies are turned into typed values and how bodies are decoded and masked for
 * display. Literal JSON or raw bytes go into the static functions of BaseResponse, PaginatedData
 * and NetworkRequest, and the result, or the exception, is compared with what is expected. Qt Test
 * runs a slot named with the suffix _data before its namesake, which then runs once per row and
 * fetches the columns by name. The two helpers supply a valid page to alter and turn a throw into
 * a bool.
 */
#include "test_registry.h"

#include "util/core/log.h"
#include "util/network/base_response.h"
#include "util/network/network_request.h"
#include "util/network/paginated_data.h"

#include <QTest>

using namespace wf;

namespace {

// The counts stay fixed whatever items are passed, so a page with two items still says total 0;
// the tests rely on the reader accepting that.
Json pageWith(const Json& items) {
  return Json{{"total", 0},
              {"per_page", 20},
              {"current_page", 1},
              {"last_page", 1},
              {"first_page_url", "a"},
              {"last_page_url", "b"},
              {"next_page_url", nullptr},
              {"prev_page_url", nullptr},
              {"path", "p"},
              {"from", nullptr},
              {"to", nullptr},
              {"data", items}};
}

// Whether reading the text for the type throws.
template <class T>
bool fails(const std::string& text) {
  // Only exceptions derived from std::exception count as a failure; anything else escapes to the
  // test runner.
  try {
    BaseResponse<T>::fromJson(Json::parse(text));
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

class EnvelopeTest : public QObject {
  Q_OBJECT

 private slots:
  void successAloneIsASuccessWithoutData() {
    const auto r = BaseResponse<Json>::fromJson(Json::parse(R"({"success":true})"));
    QVERIFY(r.success);
    QCOMPARE(r.message, QString(""));
    QVERIFY(!r.data);
    QVERIFY(!r.time);
  }

  // With QString as the data type, an object is not an error: it is stored as compact JSON. The
  // time is kept as the text received.
  void envelopeFields() {
    const auto r = BaseResponse<QString>::fromJson(
        Json::parse(R"({"success":false,"message":"m","result":"r","time":"2026-01-01 10:00:00","data":{"a":1}})"));
    QVERIFY(!r.success);
    QCOMPARE(r.message, QString("m"));
    QCOMPARE(*r.time, QString("2026-01-01 10:00:00"));
    QCOMPARE(*r.data, QString(R"({"a":1})"));  // text form of a non-text value
  }

  void typeFailures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::newRow("success as text") << R"({"success":"true"})" << true;
    QTest::newRow("message as number") << R"({"success":true,"message":1})" << true;
    QTest::newRow("result as object") << R"({"success":true,"result":{}})" << true;
    QTest::newRow("time as number") << R"({"success":true,"time":5})" << true;
    // An explicit null is treated like a missing key, even for success, whereas a value of the
    // wrong type throws.
    QTest::newRow("nulls are absent") << R"({"success":null,"message":null,"time":null,"data":null})" << false;
  }
  void typeFailures() {
    QFETCH(QString, text);
    QFETCH(bool, fails);
    // The global qualifier is needed because QFETCH declares a local bool named fails, which hides
    // the helper.
    QCOMPARE(::fails<Json>(text.toStdString()), fails);
  }

  void recordLists() {
    const auto empty =
        BaseResponse<std::vector<AppNotification>>::fromJson(Json::parse(R"({"success":true,"data":[]})"));
    QVERIFY(empty.success);
    // An empty array gives no data at all rather than an empty vector, so callers must test data
    // before dereferencing it.
    QVERIFY(!empty.data);
    // A null element is not skipped; it fails the whole list. A lone object is not wrapped into a
    // list either.
    QVERIFY(fails<std::vector<Event>>(R"({"success":true,"data":[null]})"));
    QVERIFY(fails<std::vector<Event>>(R"({"success":true,"data":{"id":1}})"));
    const auto two = BaseResponse<std::vector<AppNotification>>::fromJson(Json::parse(
        R"({"success":true,"data":[{"id":1,"title":"a","message":"x"},{"id":2,"title":"b","message":"y"}]})"));
    QCOMPARE(int(two.data->size()), 2);
    QCOMPARE(two.data->at(1).title, QString("b"));
  }

  void recordOfTheWrongShapeFails() {
    QVERIFY(fails<Event>(R"({"success":true,"data":[1]})"));
    QVERIFY(fails<Thread>(R"({"success":true,"data":{"id":1}})"));  // reader fails: no title
  }

  void unknownTypeIsLoggedAndKept() {
    // The capture must exist before the parse, since the message is logged during it.
    LogCapture logs;
    const auto r = BaseResponse<Json>::fromJson(Json::parse(R"({"success":true,"data":{"id":57}})"));
    QVERIFY(logs.contains("BaseResponse: Unknown type "));
    QCOMPARE((*r.data)["id"].get<int>(), 57);
  }

  void pages_data() {
    QTest::addColumn<QString>("change");  // key=value JSON applied to a valid empty page
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty page with nulls") << "" << true;
    // 3.0 is a whole number in value but parses as a floating-point JSON number, and the reader
    // demands an integer type.
    QTest::newRow("total with a fraction") << R"({"total":3.0})" << false;
    QTest::newRow("missing total") << R"({"total":"__remove__"})" << false;
    QTest::newRow("path null") << R"({"path":null})" << false;
    QTest::newRow("next url a number") << R"({"next_page_url":1})" << false;
    QTest::newRow("from a number") << R"({"from":1,"to":20})" << true;
    QTest::newRow("data null") << R"({"data":null})" << false;
    QTest::newRow("null item") << R"({"data":[null]})" << false;
  }
  void pages() {
    QFETCH(QString, change);
    QFETCH(bool, valid);
    Json page = pageWith(Json::array());
    if (!change.isEmpty()) {
      const Json changes = Json::parse(change.toStdString());
      for (auto it = changes.begin(); it != changes.end(); ++it) {
        // JSON cannot express a missing key, so this marker erases it from the page. Null would
        // not do, as it is a value that some fields accept.
        if (*it == "__remove__") page.erase(it.key());
        else page[it.key()] = *it;
      }
    }
    bool ok = true;
    try {
      const auto p = PaginatedData<Thread>::fromJson(page);
      // Every valid row leaves the item list empty, so conversion of items is not covered here.
      QVERIFY(p.data.empty());
    } catch (const std::exception&) {
      ok = false;
    }
    QCOMPARE(ok, valid);
  }

  void pageItemsAreConverted() {
    const Json item =
        Json::parse(R"({"id":5,"thread_id":1,"content":"c","created_at":"2026-01-01","updated_at":"2026-01-01"})");
    const auto p = PaginatedData<Post>::fromJson(pageWith(Json::array({item, item})));
    QCOMPARE(int(p.data.size()), 2);
    QCOMPARE(p.data[0].id, 5);
    // Items of mixed types are allowed for text pages: the number 2 becomes "2".
    const auto texts = PaginatedData<QString>::fromJson(pageWith(Json::array({"a", 2})));
    QCOMPARE(texts.data, (std::vector<QString>{"a", "2"}));
  }

  void pageOfAnUnsupportedTypeNamesIt() {
    try {
      PaginatedData<int>::fromJson(pageWith(Json::array({1})));
      // Without this line the test would pass when nothing is thrown, since the checks sit in the
      // catch block.
      QFAIL("no error");
    } catch (const PaginatedDataError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QString("PaginatedData: Cannot convert the provided data. of type int"));
      QCOMPARE(QString::fromStdString(e.name()), QString("json"));
      // The error carries the single element that could not be converted, not the whole array.
      QVERIFY(e.item() == Json(1));
    }
  }

  void charsets_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    const QByteArray utf8 = QString("Café").toUtf8();
    QTest::newRow("no header") << QByteArray() << utf8 << "Café";
    QTest::newRow("no charset") << QByteArray("application/json") << utf8 << "Café";
    QTest::newRow("utf-8 quoted") << QByteArray("application/json; charset=\"UTF-8\"") << utf8 << "Café";
    // In Latin-1 the é is the single byte E9, while UTF-8 needs two, so these rows yield "Café"
    // only if the charset in the header is honoured.
    QTest::newRow("latin1 alias") << QByteArray("text/plain; charset=latin1") << QByteArray("Caf\xE9") << "Café";
    QTest::newRow("iso-8859-1") << QByteArray("text/plain;charset=ISO-8859-1") << QByteArray("Caf\xE9") << "Café";
    QTest::newRow("us-ascii") << QByteArray("text/plain; charset=us-ascii") << QByteArray("Cafe") << "Cafe";
  }
  void charsets() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QCOMPARE(NetworkRequest::decodeBody(body, contentType), text);
  }

  void redactionKeepsShapeNotValues() {
    const Json body =
        Json::parse(R"({"user":{"name":"Ada"},"reg_no":"R1","exam":{"eventCode":null,"examCourses":[{"score":3}]}})");
    // Strings and numbers are both replaced by the same quoted mask, while null, keys and nesting
    // survive. Comparing text also fixes the key order, which must follow the input.
    QCOMPARE(
        NetworkRequest::redacted(body),
        QString(R"({"user":{"name":"***"},"reg_no":"***","exam":{"eventCode":null,"examCourses":[{"score":"***"}]}})"));
  }

  // A value built in the program may nest deeper than any reply can: what lies past the JSON
  // limit is masked whole instead of walked.
  void redactionStopsAtTheNestingLimit() {
    Json deep = "secret";
    for (int i = 0; i < 100000; ++i) {
      Json wrapper = Json::array();
      // Moving hands the nested value over at each round; copying would duplicate everything built
      // so far 100000 times.
      wrapper.push_back(std::move(deep));
      deep = std::move(wrapper);
    }
    const QString masked = NetworkRequest::redacted(deep);
    // The loop count must exceed kMaxJsonDepth for the cut to occur. With a limit of 3, the result
    // would be [[["***"]]]: three levels are walked and the rest becomes one mask.
    const QString expected = QString(kMaxJsonDepth, '[') + "\"***\"" + QString(kMaxJsonDepth, ']');
    QCOMPARE(masked, expected);
  }
};

WF_REGISTER_TEST(EnvelopeTest)
#include "test_envelope.moc"
