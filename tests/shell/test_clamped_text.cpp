#include "components/clamped_text.h"
#include "test_registry.h"

#include <QTest>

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
};

WF_REGISTER_TEST(ClampedTextTest)
#include "test_clamped_text.moc"
