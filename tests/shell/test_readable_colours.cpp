// Every pairing of text and background that the screens draw reads in every edition: at least
// 4.5:1, 3:1 for large text and icons, and in the hue the edition gave it.
#include "test_registry.h"

#include "components/readable_colour.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace wf;

namespace {

const char* const kEditions[] = {"brindlemoor", "wrenfield", "tamsford", "orrinvale", "dunmeer"};

// Hue in degrees, or -1 for a grey.
double hueOf(const QColor& c) { return c.hslSaturationF() < 0.08 ? -1 : c.hslHueF() * 360.0; }

double hueDistance(double a, double b) {
  const double d = std::abs(a - b);
  return std::min(d, 360.0 - d);
}

}  // namespace

class ReadableColoursTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPairReadsInEveryEdition_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("pair");
    const auto pairs = pairs::all();
    for (const char* edition : kEditions)
      for (int i = 0; i < int(pairs.size()); ++i)
        QTest::addRow("%s: %s", edition, pairs[size_t(i)]->where) << edition << i;
  }
  void everyPairReadsInEveryEdition() {
    QFETCH(QString, edition);
    QFETCH(int, pair);
    const std::unique_ptr<PartnerParams> params = PartnerParams::create(edition);
    const TextPair& p = *pairs::all()[size_t(pair)];
    const TextPair::Colours shown = p.resolve(*params);
    const double ratio = ReadableColour::contrast(shown.text, shown.background);
    QVERIFY2(ratio >= p.needed, qPrintable(QString("%1 on %2: %3:1, %4 needed")
                                               .arg(shown.text.name(), shown.background.name())
                                               .arg(ratio, 0, 'f', 2)
                                               .arg(p.needed)));
    // The hue stays: the side that moved keeps the hue of the swatch the edition gave it.
    const Tone movedTone = p.fillMoves ? p.background : p.text;
    const QColor wanted = ReadableColour::tone(*params, movedTone);
    const QColor moved = p.fillMoves ? shown.background : shown.text;
    const double movedHue = hueOf(moved);
    if (hueOf(wanted) >= 0 && movedHue >= 0) {
      double nearest = 360;
      for (const QColor& shade : ReadableColour::swatch(*params, movedTone))
        if (hueOf(shade) >= 0) nearest = std::min(nearest, hueDistance(hueOf(shade), movedHue));
      QVERIFY2(nearest <= 6, qPrintable(QString("%1 became %2").arg(wanted.name(), moved.name())));
    }
    // What reads already is left as the edition gave it.
    const QColor asked = ReadableColour::tone(*params, p.text);
    const QColor under = p.over ? p.over->resolve(*params).background : ReadableColour::tone(*params, p.background);
    if (ReadableColour::contrast(asked, under) >= p.needed) QCOMPARE(shown.text, asked);
  }

  // The pairs the candidates saw below the mark, with what they measured in the Qor edition.
  void pairsThatReadBadlyNowRead_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<double>("measured");
    QTest::newRow("white on the button green") << pairs::kButton.where << 2.75;
    QTest::newRow("the green as text on white") << pairs::kPrimaryOnWhite.where << 2.75;
    QTest::newRow("the edition name on cream") << pairs::kPrimaryOnCream.where << 2.40;
    QTest::newRow("narrow app-bar subtitle") << pairs::kNarrowBarSubtitle.where << 1.77;
    QTest::newRow("wide app-bar subtitle") << pairs::kWideBarSubtitle.where << 3.34;
    QTest::newRow("the streak count") << pairs::kStreakCountNone.where << 2.06;
    QTest::newRow("the author on the thread band") << pairs::kPrimaryOnPale.where << 2.04;
    QTest::newRow("the narrow home app-bar title") << pairs::kPrimaryOnLight.where << 2.45;
    QTest::newRow("the selected rail item") << pairs::kRailSelected.where << 3.04;
    QTest::newRow("descriptions and hints on the page grey") << pairs::kGreyOnPage.where << 4.41;
    QTest::newRow("the completion greeting and a right mark") << pairs::kCorrectOnPage.where << 2.66;
  }
  void pairsThatReadBadlyNowRead() {
    QFETCH(QString, where);
    QFETCH(double, measured);
    const TextPair* pair = nullptr;
    for (const TextPair* p : pairs::all())
      if (where == QLatin1String(p->where)) pair = p;
    QVERIFY2(pair, "the pair is not among all()");
    const auto qor = PartnerParams::create("wrenfield");
    const TextPair::Colours asked{ReadableColour::tone(*qor, pair->text), ReadableColour::tone(*qor, pair->background)};
    QVERIFY(std::abs(ReadableColour::contrast(asked.text, asked.background) - measured) < 0.06);
    const TextPair::Colours shown = pair->resolve(*qor);
    QVERIFY(ReadableColour::contrast(shown.text, shown.background) >= pair->needed);
  }

  // The red delete action stays one button as the page moves between its narrow app bar and
  // its wide one: its shade reads on both fills (it read 1.20:1 and 1.82:1).
  void theBarsRedActionReadsOnBothBars_data() {
    QTest::addColumn<QString>("edition");
    for (const char* edition : kEditions) QTest::newRow(edition) << edition;
  }
  void theBarsRedActionReadsOnBothBars() {
    QFETCH(QString, edition);
    const auto params = PartnerParams::create(edition);
    const QColor red = pairs::kDangerOnBar.resolve(*params).text;
    for (const TextPair* bar : {&pairs::kNarrowBar, &pairs::kWideBar}) {
      const QColor fill = bar->resolve(*params).background;
      QVERIFY2(ReadableColour::contrast(red, fill) >= ReadableColour::kLargeText,
               qPrintable(QString("%1 on %2").arg(red.name(), fill.name())));
    }
    QVERIFY(hueDistance(hueOf(red), hueOf(ReadableColour::tone(*params, Tone::Red600))) <= 6);
  }

  // The shade rule itself: the nearest reading shade of the swatch, darker on a light
  // background and lighter on a dark one; past the swatch's end, the same hue made darker.
  void readableShadeRule_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("needed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Qor green on white: primary 800") << "wrenfield"
                                                     << "#27b34f"
                                                     << "#ffffff" << 4.5 << "#00802f";
    QTest::newRow("Qor green, large, on white: primary 600") << "wrenfield"
                                                             << "#27b34f"
                                                             << "#ffffff" << 3.0 << "#1da346";
    QTest::newRow("Qor pink on the dark green: accent 100") << "wrenfield"
                                                            << "#dd94c3"
                                                            << "#00611b" << 4.5 << "#eabfdb";
    QTest::newRow("Qor pink, large, on the dark green: stays") << "wrenfield"
                                                               << "#dd94c3"
                                                               << "#00611b" << 3.0 << "#dd94c3";
    QTest::newRow("what reads stays") << "brindlemoor"
                                      << "#00796a"
                                      << "#ffffff" << 4.5 << "#00796a";
  }
  void readableShadeRule() {
    QFETCH(QString, edition);
    QFETCH(QString, wanted);
    QFETCH(QString, background);
    QFETCH(double, needed);
    QFETCH(QString, expected);
    const auto params = PartnerParams::create(edition);
    const QColor got = ReadableColour::onBackground(QColor(wanted), QColor(background),
                                                    ReadableColour::swatchOf(*params, QColor(wanted)), needed);
    QCOMPARE(got.name(), expected);
  }
  // How far apart two colours look (CIELAB distance): lightness, hue and colourfulness counted,
  // so a pale orange stands apart from white where the contrast of lightness alone cannot say it.
  void colourDifference_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("black and white") << QColor(Qt::black) << QColor(Qt::white) << 99.9 << 100.1;
    QTest::newRow("one colour") << QColor(0x12, 0x34, 0x56) << QColor(0x12, 0x34, 0x56) << 0.0 << 0.001;
    QTest::newRow("a pale orange beside white") << QColor(0xFF, 0xCD, 0x88) << QColor(Qt::white) << 40.0 << 50.0;
    QTest::newRow("a cream all but white") << QColor(0xFF, 0xF3, 0xE2) << QColor(Qt::white) << 8.0 << 13.0;
    QTest::newRow("red and green of one lightness")
        << QColor(0xE0, 0x40, 0x40) << QColor(0x40, 0x90, 0x40) << 80.0 << 130.0;
  }
  void colourDifference() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, low);
    QFETCH(double, high);
    const double d = ReadableColour::difference(a, b);
    QVERIFY2(d >= low && d <= high, qPrintable(QString::number(d)));
    QCOMPARE(ReadableColour::difference(b, a), d);
  }

  void pastTheSwatchTheHueDarkens() {
    // Brindlemoor's orange accent reads on white in none of its shades.
    const auto maker = PartnerParams::create("brindlemoor");
    const QColor got =
        ReadableColour::onBackground(maker->accent500(), Qt::white, ReadableColour::accentShades(*maker));
    QVERIFY(ReadableColour::contrast(got, Qt::white) >= 4.5);
    QVERIFY(hueDistance(hueOf(got), hueOf(maker->accent800())) <= 2);
    QVERIFY(got.lightness() < maker->accent800().lightness());
  }

  // The label helper shows a pair in the shade its own size needs: small text asks more of a
  // pair that is meant for large text.
  void labelTakesTheShadeItsSizeNeeds_data() {
    QTest::addColumn<int>("px");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("needed");
    QTest::newRow("14 px") << 14 << false << 4.5;
    QTest::newRow("18 px bold") << 18 << true << 4.5;
    QTest::newRow("19 px bold") << 19 << true << 3.0;
    QTest::newRow("24 px") << 24 << false << 3.0;
  }
  void labelTakesTheShadeItsSizeNeeds() {
    QFETCH(int, px);
    QFETCH(bool, bold);
    QFETCH(double, needed);
    std::unique_ptr<QLabel> label(textLabel(
        "Overview", {.px = px, .weight = bold ? QFont::Bold : QFont::Normal, .pair = &pairs::kPrimaryHeadingOnWhite}));
    QCOMPARE(ReadableColour::needed(label->font()), needed);
    const QColor shown = label->palette().color(QPalette::WindowText);
    QVERIFY(ReadableColour::contrast(shown, Qt::white) >= needed);
    QVERIFY(label->styleSheet().contains(QString("%1, %2, %3").arg(shown.red()).arg(shown.green()).arg(shown.blue())));
  }

  // A chip's box goes on the label's sheet beside its colour: both are drawn, and a card's sheet
  // for its labels reaches neither.
  void labelDrawsItsBoxAndColourUnderACardSheet() {
    QWidget card;
    card.setStyleSheet("QLabel { color: black; background: yellow; padding: 0; }");
    auto* column = new QVBoxLayout(&card);
    QLabel* chip = textLabel(
        "MMMM",
        {.px = 20, .weight = QFont::Black, .colour = Qt::white, .box = "background: #1565C0; padding: 6px 12px;"},
        &card);
    column->addWidget(chip);
    card.resize(200, 80);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QImage shot = chip->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2).name(), QString("#1565c0"));  // inside the padding: the box's fill
    int white = 0;
    int black = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.lightness() > 240) ++white;
        if (c.lightness() < 40) ++black;
      }
    QVERIFY2(white > 40, qPrintable(QString::number(white)));  // the text, in its own colour
    QCOMPARE(black, 0);
    QVERIFY(chip->width() >= chip->fontMetrics().horizontalAdvance("MMMM") + 24);  // the padding takes room
  }
};

WF_REGISTER_TEST(ReadableColoursTest)
#include "test_readable_colours.moc"
