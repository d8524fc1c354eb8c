/*
 * Checks the partner editions that PartnerParams::create() builds from a key: names, feature
 * flags, colours, links and generated email addresses. Most tests build separate editions through
 * create() and leave the shared instance alone. The last test covers that instance, which
 * setPartner() prepares and the first instance() call fixes.
 */
#include "test_registry.h"
#include "util/partners/partner_params.h"

#include <QTest>
#include <QUrl>

using namespace wf;

class EditionsTest : public QObject {
  Q_OBJECT
 private slots:
  void selectsEditionByKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("forum");
    QTest::addColumn<bool>("tutor");
    QTest::addColumn<QRgb>("primary500");
    QTest::newRow("wrenfield") << "wrenfield"
                               << "Wrenfield"
                               << "wrenfields" << true << false << QRgb(0xFF27B34F);
    QTest::newRow("dunmeer") << "dunmeer"
                             << "Dunmere"
                             << "dunmere" << false << false << QRgb(0xFF0596E6);
    QTest::newRow("orrinvale") << "orrinvale"
                               << "Kestrow Orrinvale"
                               << "orrinvale" << true << false << QRgb(0xFF0094D9);
    QTest::newRow("tamsford") << "tamsford"
                              << "Tamsford"
                              << "tamsford" << false << false << QRgb(0xFF0596E6);
    // This edition is also the fallback: the three rows after it give keys that match nothing and
    // expect the same values as this one.
    QTest::newRow("brindlemoor") << "brindlemoor"
                                 << "Brindlemoor"
                                 << "" << true << true << QRgb(0xFF009687);
    // The edition with the code "dunmere" has the key "dunmeer". Looking it up by its code
    // therefore finds no match and gives the fallback.
    QTest::newRow("partner code is not a key") << "dunmere"
                                               << "Brindlemoor"
                                               << "" << true << true << QRgb(0xFF009687);
    // Keys are compared with case: "Wrenfield" is not "wrenfield".
    QTest::newRow("case differs") << "Wrenfield"
                                  << "Brindlemoor"
                                  << "" << true << true << QRgb(0xFF009687);
    QTest::newRow("empty") << ""
                           << "Brindlemoor"
                           << "" << true << true << QRgb(0xFF009687);
  }
  void selectsEditionByKey() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(bool, forum);
    QFETCH(bool, tutor);
    QFETCH(QRgb, primary500);
    const auto e = PartnerParams::create(key);
    QCOMPARE(e->name(), name);
    QCOMPARE(e->partnerCode(), code);
    QCOMPARE(e->hasForum(), forum);
    QCOMPARE(e->hasTutor(), tutor);
    // rgba() includes the alpha byte, so the 0xFF at the front of each expected value also
    // requires an opaque colour.
    QCOMPARE(e->primary500().rgba(), primary500);
    // The title is built from the name, for example "Tamsford UTME 2025".
    QCOMPARE(e->title(), name + " UTME 2025");
    QVERIFY(e->logo().startsWith("assets/logos/"));
  }

  void coloursOfQorAndOrrinvale() {
    const auto qor = PartnerParams::create("wrenfield");
    QCOMPARE(qor->primary50().rgba(), QRgb(0xFFE6F6E9));
    QCOMPARE(qor->primary900().rgba(), QRgb(0xFF00611B));
    QCOMPARE(qor->accent200().rgba(), QRgb(0xFFDD94C3));
    QCOMPARE(qor->accent800().rgba(), QRgb(0xFF6B0C6A));
    QCOMPARE(qor->tertiary().rgba(), QRgb(0xFFC12426));
    const auto orr = PartnerParams::create("orrinvale");
    // In this edition the 500 and 600 shades are the same colour, so code that tells two states
    // apart by these shades shows no difference here.
    QCOMPARE(orr->primary500(), orr->primary600());
    QCOMPARE(orr->tertiaryLight().rgba(), QRgb(0xFFDEF9F3));
    // Tamsford and Dunmere share all 21 colours.
    const auto t = PartnerParams::create("tamsford"), d = PartnerParams::create("dunmeer");
    // Pointers to the getters let one loop compare the two editions shade by shade. A getter added
    // to PartnerParams is not covered until it is listed here.
    const QList<QColor (PartnerParams::*)() const> getters = {
        &PartnerParams::primary50,  &PartnerParams::primary100, &PartnerParams::primary200,
        &PartnerParams::primary300, &PartnerParams::primary400, &PartnerParams::primary500,
        &PartnerParams::primary600, &PartnerParams::primary700, &PartnerParams::primary800,
        &PartnerParams::primary900, &PartnerParams::tertiary,   &PartnerParams::tertiaryLight,
        &PartnerParams::accent50,   &PartnerParams::accent100,  &PartnerParams::accent200,
        &PartnerParams::accent300,  &PartnerParams::accent400,  &PartnerParams::accent500,
        &PartnerParams::accent600,  &PartnerParams::accent700,  &PartnerParams::accent800};
    for (auto g : getters) {
      // The outer parentheses are needed because a call binds tighter than the .* operator.
      QCOMPARE(((*t).*g)(), ((*d).*g)());
      QCOMPARE(((*t).*g)().alpha(), 255);
    }
  }

  void linksByEdition() {
    const auto qor = PartnerParams::create("wrenfield");
    QVERIFY(!qor->facebookUrl().isEmpty());
    // QString tells an empty string from a null one. A missing link must be empty but not null.
    QVERIFY(qor->instagramUrl().isEmpty() && !qor->instagramUrl().isNull());
    QVERIFY(qor->privacyPolicyUrl().endsWith("/privacy-policy/Wrenfield"));
    const auto orr = PartnerParams::create("orrinvale");
    QCOMPARE(orr->privacyPolicyUrl(), qor->privacyPolicyUrl());
    const auto dun = PartnerParams::create("dunmeer");
    QVERIFY(dun->syllabusUrl().endsWith("/ng/jamb-syllabus/"));
    QVERIFY(dun->privacyPolicyUrl().endsWith("/privacy-policy-app"));
    QCOMPARE(qor->syllabusUrl(), PartnerParams::create("tamsford")->syllabusUrl());
    QVERIFY(qor->syllabusUrl() != dun->syllabusUrl());
    const auto maker = PartnerParams::create("brindlemoor");
    QVERIFY(!maker->tiktokUrl().isEmpty() && !maker->twitterUrl().isEmpty());
  }

  void generatedEmailHasTenDigitsAndTheSiteHost() {
    const auto qor = PartnerParams::create("wrenfield");
    const QString host = QUrl(qor->website()).host().remove("www.");
    // One address could fall in the range by chance, so the check is repeated over many.
    for (int i = 0; i < 200; ++i) {
      const QString mail = qor->generateEmail();
      const QStringList parts = mail.split('@');
      QCOMPARE(parts.size(), 2);
      QCOMPARE(parts[1], host);
      QCOMPARE(parts[0].size(), 10);
      const qint64 n = parts[0].toLongLong();
      // Both bounds have ten digits, so the number starts with 1 and its second digit is 0 to 8.
      // toLongLong() gives 0 for text that is not a number, which the lower bound rejects.
      QVERIFY(n >= 1000000000 && n <= 1899999999);
    }
    // A site without "www." keeps its host.
    const auto orr = PartnerParams::create("orrinvale");
    QCOMPARE(orr->generateEmail().section('@', 1), QUrl(orr->website()).host());
  }

  void instanceIsMadeOnceFromTheKey() {
    PartnerParams::setPartner("wrenfield");
    const PartnerParams& first = PartnerParams::instance();
    PartnerParams::setPartner("tamsford");
    // Same address means that the later key neither replaced nor rebuilt the instance. The name
    // check below needs any earlier instance() call in the process to have used "wrenfield" too.
    QCOMPARE(&PartnerParams::instance(), &first);
    QCOMPARE(first.name(), QString("Wrenfield"));
    // The key is static and outlives this test, so it is put back for whatever runs next.
    PartnerParams::setPartner("wrenfield");
  }
};

WF_REGISTER_TEST(EditionsTest)
#include "test_editions.moc"
