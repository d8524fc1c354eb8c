// The shared JSON reader's strict whole numbers and any-kind values, parse errors that never
// repeat the text they were given, and its limit on nesting, which every reader goes through.
#include "test_registry.h"

#include "util/core/json.h"
#include "util/core/json_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using wf::Json;
using wf::JsonError;
using wf::JsonReader;

class JsonReaderTest : public QObject {
  Q_OBJECT

 private slots:
  // Being whole depends on how the number is written, not on its value: 3.0 and 1e2 are refused
  // although both are whole, and 1e2 is reported as 100.0. 9223372036854775807 is the largest
  // qint64, and one more is out of range. Each error starts with the reader's label and the key.
  void wholeNumbers_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("error");  // empty: reads
    QTest::newRow("whole") << "{\"n\":3}" << qint64(3) << "";
    QTest::newRow("negative") << "{\"n\":-7}" << qint64(-7) << "";
    QTest::newRow("largest") << "{\"n\":9223372036854775807}" << qint64(9223372036854775807LL) << "";
    QTest::newRow("written with a fraction")
        << "{\"n\":3.0}" << qint64(0) << "Page: \"n\": expected a whole number, got 3.0";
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
      // For a row that should read, error is empty, so an unexpected exception fails here and its
      // text is shown.
      QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    // Where reqWhole throws for a missing or null value, optWhole gives an empty optional. The
    // other refused rows are not tried with optWhole.
    if (error.endsWith("missing") || error.endsWith("is null")) QVERIFY(!reader.optWhole("n"));
  }

  void optValueIsAnyKindButNull() {
    const Json json = wf::parseJson(std::string("{\"a\":[1],\"b\":\"x\",\"c\":null}"));
    const JsonReader reader(json, "Reply");
    QVERIFY(reader.optValue("a") && reader.optValue("a")->is_array());
    QVERIFY(reader.optValue("b") && reader.optValue("b")->is_string());
    // A null member and an absent one look the same to the caller: both give nothing.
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
      // "json.exception" begins the JSON library's own messages, so its absence shows that the
      // text was worded anew and not passed on.
      QVERIFY2(!what.contains("Ada") && !what.contains("json.exception"), qPrintable(what));
    }
  }

  // A value nested past the limit is refused while it is read, however deep: what the program
  // does with a value afterwards recurses once per level.
  void nestingPastTheLimitIsRefused_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("reads");
    // The two rows at the edge follow the constant, but 600 and 100,000 are fixed and expect
    // refusal. Raising the limit to 600 or more means changing them as well.
    const int limit = wf::kMaxJsonDepth;
    for (const char* shape : {"arrays", "objects", "mixed"}) {
      auto row = [&](const char* name, int depth, bool reads) {
        QTest::newRow(qPrintable(QString("%1, %2").arg(shape, name))) << QString(shape) << depth << reads;
      };
      row("at the limit", limit, true);
      row("one past it", limit + 1, false);
      row("600", 600, false);
      row("100,000", 100000, false);
    }
    // Here depth counts brackets within one string, so the value itself is a single object deep.
    QTest::newRow("brackets inside a string are text") << "in a string" << 100000 << true;
  }
  void nestingPastTheLimitIsRefused() {
    QFETCH(QString, shape);
    QFETCH(int, depth);
    QFETCH(bool, reads);
    std::string text;
    if (shape == "arrays") {
      // Depth 3 gives [[[]]].
      text = std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    } else if (shape == "objects") {
      // Depth 2 gives {"a":{"a":1}}; the 1 inside adds no level.
      for (int i = 0; i < depth; ++i) text += "{\"a\":";
      text += "1" + std::string(std::size_t(depth), '}');
    } else if (shape == "mixed") {
      // Even levels are objects and odd ones arrays, so depth 3 gives {"k":[{"k":null}]}. The
      // closing loop runs backwards with the same test, so that each bracket meets its own kind.
      for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"k\":";
      text += "null";
      for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    } else {
      text = "{\"a\":\"" + std::string(std::size_t(depth), '[') + "\"}";
    }
    try {
      const Json value = wf::parseJson(text);
      QVERIFY2(reads, "read a value nested past the limit");
      // The shapes are written without spaces and with one key per object, so the dumped text can
      // be compared with the input character by character.
      QCOMPARE(wf::dumpJson(value).toStdString(), text);
    } catch (const JsonError& e) {
      QVERIFY2(!reads, e.what());
      // The message names the limit, not the depth reached, so one level too many and 100,000
      // levels read the same.
      QCOMPARE(QString::fromUtf8(e.what()),
               QString("Invalid JSON: nested deeper than %1 levels").arg(wf::kMaxJsonDepth));
    }
  }

  // Where an array's elements lie, found by quotes and brackets alone: each span is the
  // element's own text, strings holding brackets and escaped quotes included.
  void arrayElementsByTheirBrackets_data() {
    // A limit of -1 asks for every element. With 2 the scan stops after the second, so the cut-off
    // third in the same text goes unnoticed; with -1 that text fails.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("elements");  // empty with "fails" first: the scan throws
    QTest::newRow("every kind") << QByteArray(" [1, \"a,]\\\"}\", {\"k\":[1,{\"x\":\"]\"}]}, [], null ] ") << -1
                                << QStringList{"1", "\"a,]\\\"}\"", "{\"k\":[1,{\"x\":\"]\"}]}", "[]", "null"};
    QTest::newRow("empty") << QByteArray("[ ]") << -1 << QStringList{};
    QTest::newRow("a backslash before the closing quote")
        << QByteArray("[\"a\\\\\", 2]") << -1 << QStringList{"\"a\\\\\"", "2"};
    QTest::newRow("the first two of a text cut short") << QByteArray("[1,2,{\"a\":") << 2 << QStringList{"1", "2"};
    QTest::newRow("cut short") << QByteArray("[1,2,{\"a\":") << -1 << QStringList{"fails"};
    QTest::newRow("cut inside a string") << QByteArray("[1,\"ab") << -1 << QStringList{"fails"};
    QTest::newRow("not an array") << QByteArray("{\"a\":1}") << -1 << QStringList{"fails"};
    QTest::newRow("text after the array") << QByteArray("[1] x") << -1 << QStringList{"fails"};
    // The outer bracket and the 300 within it make 301 levels.
    QTest::newRow("too deep") << "[" + QByteArray(300, '[') + QByteArray(300, ']') + "]" << -1 << QStringList{"fails"};
  }
  void arrayElementsByTheirBrackets() {
    QFETCH(QByteArray, text);
    QFETCH(int, limit);
    QFETCH(QStringList, elements);
    // value(0) gives an empty string for an empty list, so the row for an empty array goes on to
    // the scan.
    if (elements.value(0) == "fails") {
      QVERIFY_THROWS_EXCEPTION(wf::JsonError, wf::jsonArrayElements(text, limit));
      return;
    }
    QStringList found;
    for (const wf::JsonSpan& span : wf::jsonArrayElements(text, limit)) {
      // A span only marks a place in text and holds no characters, so it has to be read against
      // the same bytes that were scanned.
      found << QString::fromUtf8(span.in(text).toByteArray());
      wf::parseJson(span.in(text));  // each span is whole JSON
    }
    QCOMPARE(found, elements);
  }

  void objectMember_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("value");  // "none": no such member
    QTest::newRow("first") << QByteArray("{\"id\":5,\"name\":\"x\"}") << "5";
    QTest::newRow("not one nested deeper") << QByteArray("{\"name\":{\"id\":7}, \"id\" : 8 }") << "8";
    QTest::newRow("a name written with escapes") << QByteArray("{\"\\u0069d\":[9]}") << "[9]";
    QTest::newRow("absent") << QByteArray("{\"ids\":1,\"x\":\"id\"}") << "none";
    QTest::newRow("empty") << QByteArray("{}") << "none";
  }
  void objectMember() {
    QFETCH(QByteArray, text);
    QFETCH(QString, value);
    // The span given here covers the whole text, from its first byte to its end.
    const auto span = wf::jsonObjectMember(text, {0, text.size()}, "id");
    QCOMPARE(span ? QString::fromUtf8(span->in(text).toByteArray()) : QString("none"), value);
    // Member by member, the same: the last "id" of the top level, and each member whole.
    QString last = "none";
    for (const wf::JsonMember& m : wf::jsonObjectMembers(text)) {
      // A whole member runs from the start of its name to the end of its value, without the comma,
      // so putting braces round it gives an object that parses by itself.
      QVERIFY(m.whole.begin == m.name.begin && m.whole.end == m.value.end);
      wf::parseJson("{" + m.whole.in(text).toByteArray() + "}");
      if (wf::jsonMemberName(text, m) == "id") last = QString::fromUtf8(m.value.in(text).toByteArray());
    }
    QCOMPARE(last, value);
  }

  // The members left out are never read: a damaged one costs nothing, the rest reads as before.
  void arrayWithoutSomeMembers() {
    // The member to drop stands in the middle, first and last, so the commas have to come out
    // right in each place; the plain 3 passes through. The last value is not valid JSON, but its
    // brackets balance by count: [ and { open two levels and ]] closes them, whatever their kind.
    const QByteArray text =
        "[{\"id\":1,\"passages\":[{\"p\":\"]}\"}],\"n\":\"a\"}, {\"passages\":\"\\\"\", \"id\":2}, 3, "
        "{\"id\":4,\"passages\":[1,{\"x\":]]}]";
    const wf::Json reduced = wf::parseJson(wf::jsonArrayWithout(text, {"passages"}));
    QCOMPARE(QString::fromStdString(reduced.dump()), QString("[{\"id\":1,\"n\":\"a\"},{\"id\":2},3,{\"id\":4}]"));
    // Here the count does not come out: three levels open and one closes, so the array has no end
    // and the scan throws.
    QVERIFY_THROWS_EXCEPTION(wf::JsonError, wf::jsonArrayWithout("[{\"id\":1,\"passages\":[1}", {"passages"}));
  }

  // Every JSON the program reads (replies, content files, preferences, cached values) goes
  // through parseJson, so no reader escapes its limit.
  void everyReaderGoesThroughTheOneHelper() {
    const QString source = qEnvironmentVariable("WF_SOURCE_DIR");
    if (source.isEmpty()) QSKIP("WF_SOURCE_DIR not set");
    // A plain text search for a parser's name followed by an opening bracket. A mention in a
    // comment counts too if it is written like a call.
    static const QRegularExpression direct(
        R"((json::parse|Json::parse|json::sax_parse|Json::sax_parse|QJsonDocument::fromJson|from_cbor|from_msgpack)\s*\()");
    QStringList bypasses;
    int files = 0;
    for (const QString folder : {"/app", "/engine"}) {
      QDirIterator it(source + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        // The one file left out, as the shared helper has to call the library's parser itself.
        if (path.endsWith("/app/util/core/json.cpp")) continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(direct)) bypasses << path.mid(source.size() + 1);
      }
    }
    // A wrong source folder would give no files and so no bypasses; this keeps such a run from
    // passing.
    QVERIFY(files > 100);
    QVERIFY2(bypasses.isEmpty(), qPrintable("parses JSON without parseJson: " + bypasses.join(", ")));
  }
};

WF_REGISTER_TEST(JsonReaderTest)
#include "test_json_reader.moc"
