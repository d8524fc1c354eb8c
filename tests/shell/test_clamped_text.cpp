#include "components/clamped_text.h"
#include "test_registry.h"

#include <QFontMetrics>
#include <QTest>
#include <QTextLayout>

using namespace wf;

namespace {

const QString kText = QStringLiteral("Who has the past questions for this subject? I am stuck on projectile motion.");

struct Shown {
  QStringList lines;
  int heightAt140;
  QSize hint;
  bool operator==(const Shown&) const = default;
};

Shown shownOf(ClampedText& text) {
  text.resize(140, 100);
  return {text.shownLines(), text.heightForWidth(140), text.sizeHint()};
}

char* toString(const Shown& s) {
  return qstrdup((s.lines.join('|') + ' ' + QString::number(s.heightAt140)).toUtf8() + ' ' + QTest::toString(s.hint));
}

}  // namespace

class ClampedTextTest : public QObject {
  Q_OBJECT
 private slots:
  // The text keeps its lines for each width; after a change it answers as one made that way,
  // not from what it kept.
  void answersAsANewOneAfterEachChange_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("text") << 0;
    QTest::newRow("font") << 1;
  }
  void answersAsANewOneAfterEachChange() {
    QFETCH(int, change);
    const QString first = change == 0 ? QStringLiteral("Short") : kText;
    ClampedText text(first, 3);
    const Shown before = shownOf(text);

    ClampedText fresh(kText, 3);
    QFont bigger = text.font();
    bigger.setPixelSize(24);
    if (change == 0) {
      text.setText(kText);
    } else {
      text.setFont(bigger);
      fresh.setFont(bigger);
    }
    const Shown after = shownOf(text);
    QVERIFY(after.lines != before.lines);
    QCOMPARE(after, shownOf(fresh));
  }

  // A text far longer than its lines is laid out from its start only: the lines, the height
  // and the size hint are those of the whole text laid out.
  void aLongTextShowsAsTheWholeLaidOut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("width");
    const QString words = kText.repeated(400);
    QTest::newRow("words, two lines") << words << 2 << 300;
    QTest::newRow("words, five lines, wide") << words << 5 << 1200;
    QTest::newRow("one long word") << QString(6000, QChar('c')) << 2 << 400;
    QTest::newRow("one long word, very wide") << QString(6000, QChar('c')) << 3 << 20000;
    // The last line begins near the end of the first piece laid out: its rest is not enough.
    QTest::newRow("the last line near the first piece's end") << QString(6000, QChar('c')) << 2 << 3000;
    QTest::newRow("words, the last line near the first piece's end") << words << 2 << 2600;
    QTest::newRow("narrow letters") << QString("il.,").repeated(3000) << 4 << 900;
    QTest::newRow("wide and narrow words") << QString("WWWWWWWW ii ").repeated(1000) << 3 << 250;
    QTest::newRow("spaces in runs") << QString("a     b\t\tc\n").repeated(2000) << 2 << 300;
    QTest::newRow("just over a piece") << QString(513, QChar('x')) << 1 << 100;
    QTest::newRow("shorter than its lines") << kText << 5 << 400;
  }
  void aLongTextShowsAsTheWholeLaidOut() {
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, width);
    ClampedText clamped(text, maxLines);
    // The whole text laid out, as the lines were always made.
    const QString whole = text.simplified();
    const QFontMetrics fm(clamped.font());
    QStringList expected;
    QTextLayout layout(whole, clamped.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (expected.size() == maxLines - 1) {
        expected << fm.elidedText(whole.mid(line.textStart()), Qt::ElideRight, width);
        break;
      }
      expected << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    clamped.resize(width, 100);
    QCOMPARE(clamped.shownLines(), expected);
    QCOMPARE(clamped.heightForWidth(width), int(expected.size()) * fm.lineSpacing());
    QCOMPARE(clamped.sizeHint().width(), std::min(fm.horizontalAdvance(whole), 300));
  }
};

WF_REGISTER_TEST(ClampedTextTest)
#include "test_clamped_text.moc"
