#include "components/brand_buttons.h"
#include "components/readable_colour.h"
#include "components/text_pairs.h"
#include "components/brand_switch.h"
#include "components/clipboard.h"
#include "components/icons.h"
#include "components/k.h"
#include "components/my_validator.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/spinner.h"
#include "components/status_blocks.h"
#include "support/exam/exam_numbers.h"
#include "test_registry.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace wf;

class ControlsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void copyToClipboard() {
    Clipboard::copyToClipboard("copied text");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied text"));
  }

  void loadingButtonIgnoresPressesAndShowsTheSpinner() {
    int pressed = 0;
    BrandElevatedButton button("Upload", [&] { ++pressed; }, {.isLoading = true, .icon = "upload"});
    button.show();
    auto* spinner = button.findChild<Spinner*>();
    QVERIFY(spinner && spinner->isVisibleTo(&button));
    QVERIFY(!button.findChild<IconView*>()->isVisibleTo(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed, 0);
    QVERIFY(!button.isEnabled());
    button.setLoading(false);
    QVERIFY(!spinner->isVisibleTo(&button));
    QVERIFY(button.findChild<IconView*>()->isVisibleTo(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed, 1);
  }

  void buttonColoursAndDisabledWithoutAction() {
    BrandElevatedButton plain("Go", nullptr);
    QVERIFY(!plain.isEnabled());
    // The edition's primary, in the shade under which the white label reads.
    QCOMPARE(plain.backgroundColor(), pairs::kButton.fillColour());
    QVERIFY(ReadableColour::contrast(plain.backgroundColor(), Qt::white) >= ReadableColour::kNormalText);
    QCOMPARE(plain.foregroundColor(), QColor(Qt::white));
    std::unique_ptr<BrandElevatedButton> accent(BrandElevatedButton::accent("Cancel", [] {}));
    QCOMPARE(accent->backgroundColor(), pairs::kAccentButton.fillColour());
    QVERIFY(ReadableColour::contrast(accent->backgroundColor(), Qt::white) >= ReadableColour::kNormalText);
    std::unique_ptr<BrandElevatedButton> dark(BrandElevatedButton::dark([] {}));
    QCOMPARE(dark->label(), QString("Cancel"));
    QCOMPARE(dark->backgroundColor().rgba(), QRgb(0xFFBDBDBD));
    QCOMPARE(dark->foregroundColor(), QColor(Qt::black));
  }

  void validatorAndForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << false << "Please enter a comment";
    QTest::newRow("text") << "Good app" << true << "";
    QTest::newRow("blank is text") << " " << true << "";
  }
  void validatorAndForm() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    const MyValidatorResponse r = MyValidator(text).required().getResponse();
    QCOMPARE(r.isValid, valid);
    QCOMPARE(r.message(), message);

    QWidget form;
    QString saved;
    auto* field = new OutlinedTextField(
        {.label = "Comment",
         .initialValue = text,
         .validator = [](const QString& t) -> std::optional<QString> {
           const auto res = MyValidator(t).required().getResponse();
           if (res.isValid) return std::nullopt;
           return res.message();
         },
         .onSaved = [&](const QString& t) { saved = t; },
         .maxLines = 1},
        &form);
    QCOMPARE(Form::validate(&form), valid);
    QCOMPARE(field->errorText(), message);
    Form::save(&form);
    QCOMPARE(saved, text);
  }

  void validatorOnNone() {
    const auto r = MyValidator(std::nullopt).required().getResponse();
    QVERIFY(!r.isValid);
    QCOMPARE(r.errors, QStringList{"Please enter a comment"});
  }

  void textFieldLines() {
    OutlinedTextField one({.label = "Name", .maxLines = 1});
    QVERIFY(!one.isMultiLine());
    QStringList changes;
    OutlinedTextField many({.label = "Body", .onChanged = [&](const QString& t) { changes << t; }});
    QVERIFY(many.isMultiLine());
    many.setText("a\nb");
    QCOMPARE(changes.last(), QString("a\nb"));
    QCOMPARE(many.text(), QString("a\nb"));
  }

  void switchReportsTheNewValue() {
    QList<bool> seen;
    BrandSwitch sw(false, [&](bool v) { seen << v; });
    QCOMPARE(sw.trackColor().rgba(), QRgb(0xFF9E9E9E));
    QTest::mouseClick(&sw, Qt::LeftButton);
    QCOMPARE(seen, QList<bool>{true});
    QCOMPARE(sw.trackColor(), PartnerParams::instance().primary500());
    QTest::mouseClick(&sw, Qt::LeftButton);
    QCOMPARE(seen, (QList<bool>{true, false}));
  }

  void dropdownCallsOnlyWithAValue() {
    QList<QVariant> seen;
    OutlinedDropdownButton drop({{QVariant(), "None"}, {QVariant("exam"), "Exam"}, {QVariant("study"), "Study"}},
                                QVariant("exam"), [&](const QVariant& v) { seen << v; }, "Mode");
    QCOMPARE(drop.value(), QVariant("exam"));
    QComboBox* combo = drop.comboBox();
    emit combo->activated(1);  // the entry already selected
    emit combo->activated(0);  // an entry without a value
    emit combo->activated(2);
    QCOMPARE(seen, (QList<QVariant>{QVariant("exam"), QVariant("study")}));
    OutlinedDropdownButton empty({{QVariant(1), "One"}}, QVariant(), {}, "Pick one");
    QCOMPARE(empty.comboBox()->currentIndex(), -1);
    QCOMPARE(empty.comboBox()->placeholderText(), QString("Pick one"));
  }

  void waitAndEmptyTexts() {
    QCOMPARE(EmptyRecords().message(), QString("No records found"));
    QCOMPARE(EmptyRecords("No results yet").message(), QString("No results yet"));
    Loading loading;
    QCOMPARE(loading.text(), QString("Loading..."));
    QCOMPARE(loading.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  }

  void kFunctions_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::newRow("two thirds") << 66.6666666 << 66.65;
    QTest::newRow("half up") << 0.025 << 0.05;
    QTest::newRow("half away from zero") << -0.025 << -0.05;
    QTest::newRow("whole") << 50.0 << 50.0;
  }
  void kFunctions() {
    QFETCH(double, x);
    QFETCH(double, rounded);
    QCOMPARE(roundToDecimal(x), rounded);
  }
  void kTexts() {
    QVERIFY_THROWS_EXCEPTION(std::domain_error, roundToDecimal(std::nan("")));
    QCOMPARE(Helpers::ucfirst(std::nullopt), QString(""));
    QCOMPARE(Helpers::ucfirst(QString("")), QString(""));
    QCOMPARE(Helpers::ucfirst(QString("a")), QString("A"));
    QCOMPARE(Helpers::ucfirst(QString("cybercafe-OWNER")), QString("Cybercafe-owner"));
    QCOMPARE(Helpers::pluralize(1, "hr"), QString("1hr"));
    QCOMPARE(Helpers::pluralize(2, "hr"), QString("2hrs"));
    QCOMPARE(Helpers::pluralize(0, " question"), QString("0 question"));
    QCOMPARE(Helpers::pluralize(3, " question"), QString("3 questions"));
    QCOMPARE(K::buttonBg(true), PartnerParams::instance().primary200());
  }
};

WF_REGISTER_TEST(ControlsTest)
#include "test_controls.moc"
