/*
 * Shows message and confirm dialogs, drives them with synthetic clicks and key presses, and checks
 * which callback ran and what closedWithValue carried. The signal reports true for the OK button,
 * false for the cancel button and an empty optional for Escape. The partner key is set before the
 * first test because the colours compared come from the shared PartnerParams instance. Dialogs are
 * held in QPointer, which turns null when its object is deleted, so a test can delete a dialog
 * itself or watch it go.
 */
#include "components/brand_buttons.h"
#include "dialogs/message_dialog.h"
#include "settle.h"
#include "test_registry.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QTest>

using namespace wf;

class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void labelsAndCancelOnlyWithACancelAction() {
    QPointer<MessageDialog> plain = MessageDialog::show({.title = "Done", .message = "Saved", .onOk = [] {}});
    QCOMPARE(plain->okButton()->label(), QString("Ok"));
    QVERIFY(!plain->cancelButton());
    QCOMPARE(plain->palette().color(QPalette::Window), PartnerParams::instance().primary50());
    delete plain;
    QPointer<MessageDialog> withCancel =
        MessageDialog::show({.title = "Delete", .message = "Sure?", .onOk = [] {}, .onCancel = [] {}});
    QCOMPARE(withCancel->cancelButton()->label(), QString("Cancel"));
    QCOMPARE(withCancel->cancelButton()->backgroundColour(), PartnerParams::instance().accent500());
    delete withCancel;
    QPointer<MessageDialog> named = MessageDialog::show(
        {.title = "T", .message = "M", .onOk = [] {}, .okLabel = "Submit", .onCancel = [] {}, .cancelLabel = "Back"});
    QCOMPARE(named->okButton()->label(), QString("Submit"));
    QCOMPARE(named->cancelButton()->label(), QString("Back"));
    delete named;
  }

  void closesBeforeRunningTheAction_data() {
    QTest::addColumn<bool>("pressOk");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
  }
  void closesBeforeRunningTheAction() {
    QFETCH(bool, pressOk);
    QStringList order;
    QPointer<MessageDialog> dialog;
    // The lambda reads dialog by reference when it runs, so it can be made before show() has
    // returned one. The text pointer is copied because it is a parameter that is gone once
    // action() returns.
    auto action = [&](const char* what) {
      return [&, what] { order << QString("%1 visible=%2").arg(what).arg(dialog && dialog->isVisible()); };
    };
    dialog = MessageDialog::show({.title = "Q", .message = "?", .onOk = action("ok"), .onCancel = action("cancel")});
    std::optional<bool> closed;
    connect(dialog, &MessageDialog::closedWithValue, this, [&](std::optional<bool> v) { closed = v; });
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), wf::test::kWaitMs);
    QTest::mouseClick(pressOk ? static_cast<QWidget*>(dialog->okButton()) : dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(closed, std::optional<bool>(pressOk));
    // QTest::mouseClick delivers its events before it returns, so the result is checked without a
    // wait. Pressing OK must leave exactly "ok visible=0": one action, run with the dialog already
    // hidden.
    QCOMPARE(order, QStringList{QString("%1 visible=0").arg(pressOk ? "ok" : "cancel")});
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, wf::test::kWaitMs);  // deleted once closed
  }

  void dismissalRunsNothing() {
    int runs = 0;
    QPointer<MessageDialog> dialog =
        MessageDialog::show({.title = "Q", .message = "?", .onOk = [&] { ++runs; }, .onCancel = [&] { ++runs; }});
    // Starts as true so that the empty value checked below has to come from the signal. An empty
    // start would pass even if nothing were emitted.
    std::optional<bool> closed = true;
    connect(dialog, &MessageDialog::closedWithValue, this, [&](std::optional<bool> v) { closed = v; });
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(closed, std::nullopt);
    QCOMPARE(runs, 0);
  }

  void confirmDialogIsNoThenYes() {
    int yes = 0;
    QPointer<ConfirmDialog> dialog = ConfirmDialog::show("Submit Exam", "Are you sure?", [&] { ++yes; });
    QCOMPARE(dialog->cancelButton()->label(), QString("No"));
    QCOMPARE(dialog->okButton()->label(), QString("Yes"));
    // Positions mean little until the dialog is laid out, so the order is required here only if it
    // is already visible. It is checked again after the wait.
    QVERIFY(dialog->cancelButton()->x() < dialog->okButton()->x() || !dialog->isVisible());
    std::optional<bool> closed;
    connect(dialog, &MessageDialog::closedWithValue, this, [&](std::optional<bool> v) { closed = v; });
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), wf::test::kWaitMs);
    QVERIFY(dialog->cancelButton()->x() < dialog->okButton()->x());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(closed, std::optional<bool>(false));
    QCOMPARE(yes, 0);
  }

  void contentReplacesTheMessageAndLongTextWraps() {
    auto* content = new QLabel("custom");
    QPointer<MessageDialog> dialog =
        MessageDialog::show({.title = "T", .message = "hidden", .content = content, .onOk = [] {}});
    QVERIFY(!dialog->messageLabel());
    // The content sits two levels down: its parent is a container whose own parent is the dialog.
    QCOMPARE(content->parentWidget()->parentWidget(), dialog.data());
    delete dialog;
    QPointer<MessageDialog> longText =
        MessageDialog::show({.title = "T", .message = QString("word ").repeated(200), .onOk = [] {}});
    QTRY_VERIFY_WITH_TIMEOUT(longText->isVisible(), wf::test::kWaitMs);
    // 200 repeats make 1000 characters, far too wide for one line of 400 pixels, so the label has
    // to wrap.
    QVERIFY(longText->messageLabel()->width() <= 400);
    QVERIFY(longText->messageLabel()->wordWrap());
    delete longText;
  }
};

WF_REGISTER_TEST(DialogsTest)
#include "test_dialogs.moc"
