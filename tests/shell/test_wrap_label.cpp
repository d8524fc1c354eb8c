#include "components/wrap_label.h"
#include "test_registry.h"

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
  return qstrdup(QByteArray::number(s.heightAt120) + " " + QTest::toString(s.hint) + " " + QTest::toString(s.minimumHint));
}

}  // namespace

class WrapLabelTest : public QObject {
  Q_OBJECT
 private slots:
  // The label keeps its sizes; asked again after a change it must answer as a plain QLabel
  // that went through the same steps, not from what it kept.
  void answersAsAPlainLabelAfterEachChange_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("text") << 0;
    QTest::newRow("font") << 1;
    QTest::newRow("contents margins") << 2;
    QTest::newRow("margin") << 3;
    QTest::newRow("indent") << 4;
    QTest::newRow("alignment") << 5;
    QTest::newRow("same font set again") << 6;
  }
  void answersAsAPlainLabelAfterEachChange() {
    QFETCH(int, change);
    WrapLabel label(kText);
    QLabel plain(kText);
    plain.setWordWrap(true);
    const Sizes before = sizesOf(label);
    QCOMPARE(before, sizesOf(plain));

    QFont bigger = label.font();
    bigger.setPixelSize(40);
    for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
      switch (change) {
        case 0: l->setText(kText + kText); break;
        case 1: l->setFont(bigger); break;
        case 2: l->setContentsMargins(30, 0, 30, 0); break;
        case 3: l->setMargin(12); break;
        case 4: l->setIndent(40); break;
        case 5: l->setAlignment(Qt::AlignRight); break;
        case 6: l->setFont(QFont(l->font())); break;
      }
    }
    const Sizes after = sizesOf(label);
    QCOMPARE(after, sizesOf(plain));
    if (change <= 4) QVERIFY(after.heightAt120 != before.heightAt120);
  }
};

WF_REGISTER_TEST(WrapLabelTest)
#include "test_wrap_label.moc"
