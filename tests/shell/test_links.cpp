/*
 * Checks how phone numbers, address templates and outgoing links are built, and what the user is
 * told when a link or a share does not open. The launch tests put a fake handler on
 * PlatformChannels, which is shared by the whole program, call UrlLauncher or ShareService, and
 * then read the recorded calls, the callback's flag, the log or the NotOpened notices. The fake
 * answers inside the call, so results can be compared on the next line. Handler and sink are
 * global, so a test must remove what it installs before its locals go away.
 */
#include "components/brand_socials.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "components/brand_buttons.h"
#include "root_navigator.h"
#include "screenshots.h"
#include "settle.h"
#include "test_registry.h"
#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/helpers/url.h"
#include "util/links/phone_no_formatter.h"
#include "util/links/url_launcher.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace wf;

namespace {
// A URL opener that answers canLaunch and launch with fixed flags and records the calls.
struct FakeOpener {
  // `can` answers canLaunch and `opens` answers every other method, sharing included. Both are
  // read when a call arrives, so a test may change them after install().
  bool can = true, opens = true;
  QStringList calls;
  void install() {
    // The handler keeps a pointer to this object, so the object must stay where it is until its
    // destructor takes the handler away.
    PlatformChannels::setHandlerForTests(
        [this](const QString& channel, const QString& method, const Json& args, PlatformChannels::Reply reply) {
          calls << channel + " " + method + " " + QString::fromStdString(args.value("url", std::string()));
          const bool answer = method == WF_METHOD_CAN_LAUNCH ? can : opens;
          // The first argument stays true even for a refusal: the channel itself worked, and the
          // "no" travels in the value.
          if (reply) reply(true, Json(answer));
        });
  }
  // An empty handler replaces the lambda, which would otherwise be called with a dead `this`.
  ~FakeOpener() { PlatformChannels::setHandlerForTests({}); }
};

// What the launcher told the user, while it lives.
struct ToldNotOpened {
  std::vector<NotOpened> told;
  ToldNotOpened() {
    // Notices are copied into `told` in order of arrival, so a test can check that exactly one
    // came.
    UrlLauncher::setNotOpenedSink([this](const NotOpened& n) { told.push_back(n); });
  }
  ~ToldNotOpened() { UrlLauncher::setNotOpenedSink({}); }
};

MessageDialog* shownDialog() {
  // A closed dialog can remain among the top-level widgets until it is deleted, hence the check
  // for visibility as well as for type and name.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<MessageDialog*>(w); d && d->isVisible() && d->objectName() == "LinkNotOpenedDialog")
      return d;
  return nullptr;
}
}  // namespace

class LinksTest : public QObject {
  Q_OBJECT
 private slots:
  // The edition is set before the first test because socialButtonsOfQor reads its expected address
  // from PartnerParams::instance().
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }
  // A dialog an earlier test left open would be taken for the one a row opens.
  void init() { test::RootNavigator::closeDialogs(); }
  // A failed check returns from the test at once, so a dialog still open then is closed here.
  void cleanup() { test::RootNavigator::closeDialogs(); }

  void phoneNumbers_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Spaces and hyphens are dropped first, giving 2348031234567; as that starts with the country
    // code, it just gains a "+".
    QTest::newRow("234 with separators") << "234 803-123 4567"
                                         << "+2348031234567";
    // The leading 0 gives way to +234: 08031234567 becomes +2348031234567.
    QTest::newRow("leading 0") << "0803 123 4567"
                               << "+2348031234567";
    QTest::newRow("already +") << "+234 803 123"
                               << "+234803123";
    QTest::newRow("other digit") << "803-123"
                                 << "803123";
    // The bracket comes first, so the 0 behind it does not count as leading and no country code is
    // added.
    QTest::newRow("brackets and dots stay") << "(0803).123"
                                            << "(0803).123";
  }
  void phoneNumbers() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(PhoneNoFormatter(in).internationalize().phone(), out);
  }

  void urlSlots() {
    // A number fills a slot as its decimal text.
    QCOMPARE(Url::url("/forum/api/threads/{thread}/posts", {{"thread", 42}}), QString("/forum/api/threads/42/posts"));
    // A slot is filled wherever it occurs, a value without a slot (c) is ignored, and a slot
    // without a value ({b}) stays as written.
    QCOMPARE(Url::url("{a}/{a}?{b}", {{"a", "x/y"}, {"c", 1}}), QString("x/y/x/y?{b}"));
    // Values go in unescaped: the "?" in a?b=c stays a "?", so a caller that needs it encoded must
    // do that first.
    QCOMPARE(Url::url("/q/{q}", {{"q", "a?b=c"}}), QString("/q/a?b=c"));
  }

  void linkForms() {
    QCOMPARE(UrlLauncher::emailUri("utme@marlowennews.com").toString(),
             QString("mailto:utme@marlowennews.com?subject=&body="));
    // The phone link keeps the local form of the number; the chat link below turns 0805 123 4567
    // into +2348051234567.
    QCOMPARE(UrlLauncher::phoneUri("08051234567").toString(), QString("tel:08051234567"));
    // FullyEncoded is needed to see the %20, since QUrl's default text form shows it as a plain
    // space.
    QCOMPARE(UrlLauncher::whatsappUri("Hello Wrenfield", "0805 123 4567").toString(QUrl::FullyEncoded),
             QString("https://wa.me/+2348051234567?text=Hello%20Wrenfield"));
  }

  void launchAsksFirstAndLogsAFailure() {
    FakeOpener opener;
    opener.install();
    LogCapture log;
    // Starts empty, so a callback that never ran is told apart from one that reported false.
    std::optional<bool> opened;
    UrlLauncher::instance().makePhoneCall("08051234567", [&](bool ok) { opened = ok; });
    QCOMPARE(opened, std::optional<bool>(true));
    QCOMPARE(opener.calls,
             (QStringList{"wf/url_launcher canLaunch tel:08051234567", "wf/url_launcher launch tel:08051234567"}));
    // Forgets the phone call's two entries, so that the count below covers the mail link alone.
    opener.calls.clear();
    opener.can = false;
    UrlLauncher::instance().launchEmailMessage("a@b.ng", [&](bool ok) { opened = ok; });
    QCOMPARE(opened, std::optional<bool>(false));
    QCOMPARE(opener.calls.size(), 1);  // never tries to open
    QVERIFY(log.contains("Could not launch mailto:a@b.ng?subject=&body="));
    opener.opens = false;
    UrlLauncher::instance().launchUrl("https://www.marlowennews.com", [&](bool ok) { opened = ok; });
    QCOMPARE(opened, std::optional<bool>(false));
    QVERIFY(log.contains("Could not launch https://www.marlowennews.com"));
  }

  void withoutAHostLaunchOnlyLogs() {
    LogCapture log;
    bool done = false;
    UrlLauncher::instance().launchUrl("https://x.ng", [&](bool) { done = true; });
    // No fake is installed here, so the answer may come later; the wait runs the event loop until
    // it does.
    QTRY_VERIFY_WITH_TIMEOUT(done, wf::test::kWaitMs);
    QVERIFY(log.contains("Could not launch https://x.ng"));
  }

  // Every way out that nothing opens tells the user once, with what can be copied: the address
  // of a web or chat link, the number of a phone link, the address of a mail link, the text
  // handed to sharing. What opens tells nothing.
  void whatDidNotOpenIsTold_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("can");    // the opener's answer to "can it be opened"
    QTest::addColumn<bool>("opens");  // its answer to "open it"
    QTest::addColumn<int>("kind");    // NotOpened::Kind; -1: nothing told
    QTest::addColumn<QString>("text");
    const int link = int(NotOpened::Kind::Link), share = int(NotOpened::Kind::Share);
    QTest::newRow("web link not opened") << "url" << true << false << link << "https://www.marlowennews.com/privacy";
    QTest::newRow("web link opened") << "url" << true << true << -1 << "";
    // The opener would say yes to opening, so the notice here can come only from the refused
    // canLaunch.
    QTest::newRow("chat cannot be opened")
        << "chat" << false << true << link << "https://wa.me/+2348051234567?text=Hello%20Wrenfield";
    // The notice carries the bare number without "tel:", just as the mail row expects the address
    // without "mailto:" and its query.
    QTest::newRow("call cannot be opened") << "phone" << false << true << link << "08051234567";
    QTest::newRow("mail not opened") << "mail" << true << false << link << "help@marlowennews.com";
    QTest::newRow("share not taken") << "share" << true << false << share << "Learn with us";
    QTest::newRow("share taken") << "share" << true << true << -1 << "";
  }
  void whatDidNotOpenIsTold() {
    QFETCH(QString, how);
    QFETCH(bool, can);
    QFETCH(bool, opens);
    QFETCH(int, kind);
    QFETCH(QString, text);
    FakeOpener opener;
    opener.can = can;
    opener.opens = opens;
    opener.install();
    ToldNotOpened told;
    std::optional<bool> done;
    auto onDone = [&](bool ok) { done = ok; };
    // `how` picks the way out; a value not matched by the first four falls through to sharing.
    if (how == "url") UrlLauncher::instance().launchUrl("https://www.marlowennews.com/privacy", onDone);
    else if (how == "chat") UrlLauncher::instance().launchWhatsapp("Hello Wrenfield", "0805 123 4567", onDone);
    else if (how == "phone") UrlLauncher::instance().makePhoneCall("08051234567", onDone);
    else if (how == "mail") UrlLauncher::instance().launchEmailMessage("help@marlowennews.com", onDone);
    else ShareService::share("Learn with us", QString(), onDone);
    // A row with kind -1 expects success and the others failure; an empty `done` matches neither.
    QCOMPARE(done, std::optional<bool>(kind < 0));
    if (kind < 0) {
      QVERIFY(told.told.empty());
      return;
    }
    // The size is checked first because a failed QCOMPARE returns, which keeps told[0] from
    // reading an empty vector.
    QCOMPARE(int(told.told.size()), 1);
    QCOMPARE(int(told.told[0].kind), kind);
    QCOMPARE(told.told[0].text, text);
  }

  // The shell's way of telling: the reason and the address in a box to copy from; "Copy" puts it
  // on the clipboard and closes; a link without an address says that instead.
  void theDialogOffersTheAddressToCopy_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("copyable");
    QTest::newRow("link") << int(NotOpened::Kind::Link) << "https://www.marlowennews.com/about-us-and-our-work-in-lagos"
                          << LinkNotOpened::kLinkTitle << true;
    // The line break in this text must survive both the box and the clipboard.
    QTest::newRow("share") << int(NotOpened::Kind::Share) << "Learn and get yourself prepared\nDownload the app"
                           << LinkNotOpened::kShareTitle << true;
    QTest::newRow("no address") << int(NotOpened::Kind::Link) << "" << LinkNotOpened::kLinkTitle << false;
  }
  void theDialogOffersTheAddressToCopy() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(bool, copyable);
    QWidget window;
    window.resize(400, 800);
    window.show();
    LinkNotOpened::install();
    FakeOpener opener;
    opener.opens = false;
    opener.install();
    // Emptied so that the last comparison cannot pass on text copied by an earlier row.
    QApplication::clipboard()->clear();
    if (kind == int(NotOpened::Kind::Share)) ShareService::share(text, QString());
    else UrlLauncher::instance().launchUrl(text);
    // The fake has already answered, so the dialog is up and the sink has done its work; removing
    // it now also covers the early returns below.
    UrlLauncher::setNotOpenedSink({});
    // The dialog may be deleted once it closes. QPointer then turns null, and the waits below
    // accept either that or a hidden dialog.
    QPointer<MessageDialog> dialog = shownDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>("DialogTitle")->text(), title);
    QPlainTextEdit* box = LinkNotOpened::copyBox(dialog);
    if (!copyable) {
      QVERIFY(!box);
      QCOMPARE(dialog->messageLabel()->text(), LinkNotOpened::kNoAddress);
      // With nothing to copy there is nothing to decline, so the dialog has just the one button.
      QVERIFY(!dialog->cancelButton());
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), wf::test::kWaitMs);
      return;
    }
    QVERIFY(box);
    QCOMPARE(box->toPlainText(), text);
    QVERIFY(box->isReadOnly());
    // Sizes are compared rather than text, because selectedText() gives a line break as the
    // paragraph separator U+2029, which would differ from the "\n" in the share row.
    QCOMPARE(box->textCursor().selectedText().size(), text.size());  // selected, ready to copy
    QCOMPARE(dialog->okButton()->label(), LinkNotOpened::kCopy);
    QCOMPARE(dialog->cancelButton()->label(), LinkNotOpened::kClose);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), wf::test::kWaitMs);
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  // The dialog over a page, for a look by eye when WF_SCREENSHOT_DIR names a folder.
  void screenshots() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    for (QSize size : test::kShotSizes) {
      for (const NotOpened& n :
           {NotOpened{NotOpened::Kind::Link, "https://wa.me/+2348051234567?text=Hello%20Wrenfield%20Online"},
            NotOpened{NotOpened::Kind::Share,
                      "Learn and get yourself prepared for UTME examination with "
                      "this wonderful CBT software.\nDownload the app on playstore: "}}) {
        QWidget window;
        window.resize(size);
        window.show();
        MessageDialog* dialog = LinkNotOpened::show(n, &window);
        // Runs the event loop for a moment so that window and dialog are laid out and painted
        // before the shot.
        QTest::qWait(100);
        const QString kind = n.kind == NotOpened::Kind::Share ? "share" : "link";
        test::keepShot(test::dialogOverDimmedPage(&window, dialog),
                       "link_not_opened_" + kind + "_" + test::sizeTag(size));
        // Closed while its window still exists, since `window` is destroyed at the end of each
        // round.
        dialog->reject();
      }
    }
  }

  void socialButtonsOfQor() {
    FakeOpener opener;
    opener.install();
    BrandSocials socials;
    // The whole list is compared, so an additional link would fail the test as surely as a missing
    // one.
    QCOMPARE(socials.shownLinks(), QStringList{PartnerParams::instance().facebookUrl()});
  }
};

WF_REGISTER_TEST(LinksTest)
#include "test_links.moc"
