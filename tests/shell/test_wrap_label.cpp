#include "components/wrap_label.h"
#include "test_registry.h"
#include "util/core/asset_bundle.h"

#include <QFile>
#include <QFontDatabase>
#include <QTest>

using namespace wf;

namespace {

const QString kText = QStringLiteral("The Best UTME CBT Practice Software for every candidate");

struct Sizes {
  int heightAt120;
  QSize hint;
  QSize minimumHint;
  bool operator==(const Sizes&) const = default;
};

Sizes sizesOf(const QLabel& label) { return {label.heightForWidth(120), label.sizeHint(), label.minimumSizeHint()}; }

char* toString(const Sizes& s) {
  return qstrdup(QByteArray::number(s.heightAt120) + " " + QTest::toString(s.hint) + " " +
                 QTest::toString(s.minimumHint));
}

}  // namespace

class WrapLabelTest : public QObject {
  Q_OBJECT
 private slots:
  // The label keeps its sizes; asked again after a change it must answer as a plain QLabel
  // made with that change, not from what it or another label of the same text kept.
  void answersAsAPlainLabelAfterEachChange_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("text") << 0;
    QTest::newRow("font") << 1;
    QTest::newRow("contents margins") << 2;
    QTest::newRow("margin") << 3;
    QTest::newRow("indent") << 4;
    QTest::newRow("alignment") << 5;
    QTest::newRow("same font set again") << 6;
    QTest::newRow("minimum width") << 7;
    QTest::newRow("right to left") << 8;
    QTest::newRow("one line") << 9;
  }
  void answersAsAPlainLabelAfterEachChange() {
    QFETCH(int, change);
    WrapLabel label(kText);
    QLabel plain(kText);
    plain.setWordWrap(true);
    const Sizes before = sizesOf(label);
    QCOMPARE(before, sizesOf(plain));
    QLabel fresh(kText);  // measured only after the change
    fresh.setWordWrap(true);

    QFont bigger = label.font();
    bigger.setPixelSize(40);
    for (QLabel* l : {static_cast<QLabel*>(&label), &fresh}) {
      switch (change) {
        case 0: l->setText(kText + kText); break;
        case 1: l->setFont(bigger); break;
        case 2: l->setContentsMargins(30, 0, 30, 0); break;
        case 3: l->setMargin(12); break;
        case 4: l->setIndent(40); break;
        case 5: l->setAlignment(Qt::AlignRight); break;
        case 6: l->setFont(QFont(l->font())); break;
        case 7: l->setMinimumWidth(600); break;
        case 8: l->setLayoutDirection(Qt::RightToLeft); break;
        case 9: l->setWordWrap(false); break;
      }
    }
    const Sizes after = sizesOf(label);
    QCOMPARE(after, sizesOf(fresh));
    // A second label of the same text and change answers the same.
    WrapLabel second(label.text());
    second.setFont(label.font());
    second.setContentsMargins(label.contentsMargins());
    second.setMargin(label.margin());
    second.setIndent(label.indent());
    second.setAlignment(label.alignment());
    second.setMinimumSize(label.minimumSize());
    second.setLayoutDirection(label.layoutDirection());
    second.setWordWrap(label.wordWrap());
    QCOMPARE(sizesOf(second), after);
    if (change <= 4 || change == 9) QVERIFY(after.heightAt120 != before.heightAt120);
    if (change == 7) QVERIFY(after.hint != before.hint);
  }

  // What a label measured serves the next label of the same text and font; a font added or
  // removed may change what that font draws with, so everything measured is forgotten then.
  void aFontAddedOrRemovedForgetsWhatWasMeasured() {
    QFile file(AssetBundle::filePath(QStringLiteral("assets/fonts/MaterialIcons-Regular.ttf")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray data = file.readAll();
    const auto measuredAsPlain = [] {
      WrapLabel label(kText);
      QLabel plain(kText);
      plain.setWordWrap(true);
      QCOMPARE(sizesOf(label), sizesOf(plain));
    };
    measuredAsPlain();
    QVERIFY(WrapLabel::sharedCount() > 0);
    const int id = QFontDatabase::addApplicationFontFromData(data);
    QVERIFY(id >= 0);
    QCOMPARE(WrapLabel::sharedCount(), 0);
    measuredAsPlain();
    QVERIFY(WrapLabel::sharedCount() > 0);
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QCOMPARE(WrapLabel::sharedCount(), 0);
    measuredAsPlain();
  }

  // However many texts come, what is kept stays within its bound.
  void whatIsKeptIsBounded() {
    for (int i = 0; i <= WrapLabel::kSharedLimit; ++i) {
      WrapLabel label(QString::number(i));
      (void)label.sizeHint();
      QVERIFY(WrapLabel::sharedCount() <= WrapLabel::kSharedLimit);
    }
    WrapLabel last(kText);
    QLabel plain(kText);
    plain.setWordWrap(true);
    QCOMPARE(sizesOf(last), sizesOf(plain));
  }
};

WF_REGISTER_TEST(WrapLabelTest)
#include "test_wrap_label.moc"
