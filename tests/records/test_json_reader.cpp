// The shared JSON reader's strict whole numbers and any-kind values, and parse errors that never
// repeat the text they were given.
#include "test_registry.h"

#include "util/core/json.h"

#include <QTest>

using wf::Json;
using wf::JsonError;
using wf::JsonReader;

class JsonReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeNumbers_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("error");  // empty: reads
    QTest::newRow("whole") << "{\"n\":3}" << qint64(3) << "";
    QTest::newRow("negative") << "{\"n\":-7}" << qint64(-7) << "";
    QTest::newRow("largest") << "{\"n\":9223372036854775807}" << qint64(9223372036854775807LL) << "";
    QTest::newRow("written with a fraction") << "{\"n\":3.0}" << qint64(0)
                                             << "Page: \"n\": expected a whole number, got 3.0";
    QTest::newRow("exponent") << "{\"n\":1e2}" << qint64(0) << "Page: \"n\": expected a whole number, got 100.0";
    QTest::newRow("text") << "{\"n\":\"3\"}" << qint64(0) << "Page: \"n\": expected a whole number, got string";
    QTest::newRow("too large") << "{\"n\":9223372036854775808}" << qint64(0) << "Page: \"n\": number out of range";
    QTest::newRow("missing") << "{}" << qint64(0) << "Page: \"n\": missing";
    QTest::newRow("null") << "{\"n\":null}" << qint64(0) << "Page: \"n\": is null";
  }
  void wholeNumbers() {
    QFETCH(QString, object);
    QFETCH(qint64, value);
    QFETCH(QString, error);
    const Json json = wf::parseJson(object.toStdString());
    const JsonReader reader(json, "Page");
    try {
      const qint64 read = reader.reqWhole("n");
      QVERIFY2(error.isEmpty(), "read a value it should refuse");
      QCOMPARE(read, value);
      QCOMPARE(reader.optWhole("n"), std::optional<qint64>(value));
    } catch (const JsonError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    if (error.endsWith("missing") || error.endsWith("is null")) QVERIFY(!reader.optWhole("n"));
  }

  void optValueIsAnyKindButNull() {
    const Json json = wf::parseJson(std::string("{\"a\":[1],\"b\":\"x\",\"c\":null}"));
    const JsonReader reader(json, "Reply");
    QVERIFY(reader.optValue("a") && reader.optValue("a")->is_array());
    QVERIFY(reader.optValue("b") && reader.optValue("b")->is_string());
    QVERIFY(!reader.optValue("c"));
    QVERIFY(!reader.optValue("d"));
  }

  // Parse errors reach logs and messages: they say where and what, never any part of the text.
  void parseErrorsRepeatNoPartOfTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("cut inside a string") << "{\"name\":\"Ada Obi";
    QTest::newRow("a stray word") << "{\"name\":\"x\",\"phone\":Ada}";
    QTest::newRow("a raw line break in a string") << "{\"name\":\"Ada\nObi\"}";
    QTest::newRow("an HTML page") << "<html>Ada's error page</html>";
  }
  void parseErrorsRepeatNoPartOfTheText() {
    QFETCH(QString, text);
    try {
      wf::parseJson(text.toStdString());
      QFAIL("parsed");
    } catch (const JsonError& e) {
      const QString what = QString::fromUtf8(e.what());
      QVERIFY2(what.startsWith("Invalid JSON: parse error at line "), qPrintable(what));
      QVERIFY2(!what.contains("Ada") && !what.contains("json.exception"), qPrintable(what));
    }
  }
};

WF_REGISTER_TEST(JsonReaderTest)
#include "test_json_reader.moc"
