#include "components/brand_socials.h"
#include "test_registry.h"
#include "util/core/log.h"
#include "util/core/platform_channels.h"
#include "util/helpers/url.h"
#include "util/links/phone_no_formatter.h"
#include "util/links/url_launcher.h"
#include "util/partners/partner_params.h"

#include <QTest>

using namespace wf;

namespace {
// A URL opener that answers canLaunch and launch with fixed flags and records the calls.
struct FakeOpener {
  bool can = true, opens = true;
  QStringList calls;
  void install() {
    PlatformChannels::setHandlerForTests([this](const QString& channel, const QString& method, const Json& args,
                                                PlatformChannels::Reply reply) {
      calls << channel + " " + method + " " + QString::fromStdString(args.value("url", std::string()));
      const bool answer = method == WF_METHOD_CAN_LAUNCH ? can : opens;
      if (reply) reply(true, Json(answer));
    });
  }
  ~FakeOpener() { PlatformChannels::setHandlerForTests({}); }
};
}  // namespace

class LinksTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void phoneNumbers_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("234 with separators") << "234 803-123 4567" << "+2348031234567";
    QTest::newRow("leading 0") << "0803 123 4567" << "+2348031234567";
    QTest::newRow("already +") << "+234 803 123" << "+234803123";
    QTest::newRow("other digit") << "803-123" << "803123";
    QTest::newRow("brackets and dots stay") << "(0803).123" << "(0803).123";
  }
  void phoneNumbers() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(PhoneNoFormatter(in).internationalize().phone(), out);
  }

  void urlSlots() {
    QCOMPARE(Url::url("/forum/api/threads/{thread}/posts", {{"thread", 42}}), QString("/forum/api/threads/42/posts"));
    QCOMPARE(Url::url("{a}/{a}?{b}", {{"a", "x/y"}, {"c", 1}}), QString("x/y/x/y?{b}"));
    QCOMPARE(Url::url("/q/{q}", {{"q", "a?b=c"}}), QString("/q/a?b=c"));
  }

  void linkForms() {
    QCOMPARE(UrlLauncher::emailUri("utme@marlowennews.com").toString(), QString("mailto:utme@marlowennews.com?subject=&body="));
    QCOMPARE(UrlLauncher::phoneUri("08051234567").toString(), QString("tel:08051234567"));
    QCOMPARE(UrlLauncher::whatsappUri("Hello Wrenfield", "0805 123 4567").toString(QUrl::FullyEncoded),
             QString("https://wa.me/+2348051234567?text=Hello%20Wrenfield"));
  }

  void launchAsksFirstAndLogsAFailure() {
    FakeOpener opener;
    opener.install();
    LogCapture log;
    std::optional<bool> opened;
    UrlLauncher::instance().makePhoneCall("08051234567", [&](bool ok) { opened = ok; });
    QCOMPARE(opened, std::optional<bool>(true));
    QCOMPARE(opener.calls, (QStringList{"wf/url_launcher canLaunch tel:08051234567", "wf/url_launcher launch tel:08051234567"}));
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
    QTRY_VERIFY(done);
    QVERIFY(log.contains("Could not launch https://x.ng"));
  }

  void socialButtonsOfQor() {
    FakeOpener opener;
    opener.install();
    BrandSocials socials;
    QCOMPARE(socials.shownLinks(), QStringList{PartnerParams::instance().facebookUrl()});
  }
};

WF_REGISTER_TEST(LinksTest)
#include "test_links.moc"
