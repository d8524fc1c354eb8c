// The contact page: its two tabs, the contact list per edition, what the values and copy
// buttons do, the FAQ entries, and the contact card of the mobile home.
#include "home_fixture.h"
#include "focus_ring_check.h"

#include "pages/contact/contact_routes.h"
#include "pages/contact/contact_us_fragment.h"
#include "pages/contact/contact_us_page.h"
#include "pages/faq/faq_fragment.h"
#include "layout/platform_layout.h"
#include "util/links/url_launcher.h"

#include <QClipboard>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

using namespace wf;
using namespace wf::test;

// Drives the contact page, its two fragments and the contact card with mouse clicks and keyboard
// focus, and reads the outcome from the widgets, the clipboard and the recorded launch calls.
// Tests of the whole page register the contact routes and push the page by name; the others push a
// single fragment or card, or check the lists of contacts and questions without a window.
class ContactPageTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init and cleanup around every data row as well as every plain test, so no row
  // sees the pages or state of the one before.
  void init() { freshHomeRun("contact"); }
  void cleanup() { RouteGenerator::clearPagesForTests(); }

  void contactsPerEdition_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QStringList>("labels");
    const QStringList five = {"Website", "Email", "Phone", "Facebook", "Whatsapp"};
    QTest::newRow("Qor") << "wrenfield" << five;
    QTest::newRow("Tamsford") << "tamsford" << five;
    // The two extra entries come after the shared five, so the positions 0 to 4 checked below mean
    // the same contact in each edition.
    QTest::newRow("Brindlemoor") << "brindlemoor" << (five + QStringList{"Instagram", "Twitter"});
  }
  void contactsPerEdition() {
    QFETCH(QString, edition);
    QFETCH(QStringList, labels);
    // Made for the row's edition, whereas the tests further down use the shared
    // PartnerParams::instance().
    auto params = PartnerParams::create(edition);
    QStringList got;
    for (const Contact& c : ContactUsFragment::getContacts(*params)) got << c.label;
    // A mismatch ends the test here, so the indexing below only happens on a list of the expected
    // length.
    QCOMPARE(got, labels);
    const auto contacts = ContactUsFragment::getContacts(*params);
    QCOMPARE(contacts[0].value, params->website());
    QCOMPARE(contacts[1].value, params->email());
    QCOMPARE(contacts[2].value, params->phone());
    QCOMPARE(contacts[3].value, params->facebookUrl());
    // The Whatsapp entry carries the phone number again, not an address of its own.
    QCOMPARE(contacts[4].value, params->phone());
  }

  void tabsByLabelAndTheirBars_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("500") << 500;
    QTest::newRow("1280") << 1280;
  }
  void tabsByLabelAndTheirBars() {
    QFETCH(int, width);
    HomeRoot root(QSize(width, 800));
    // The route has to be registered before it can be pushed by name, and clearing first leaves
    // the contact routes to answer for it.
    RouteGenerator::clearPagesForTests();
    registerContactRoutes();
    root.nav->pushNamed("/contact-us-page");
    auto* page = qobject_cast<ContactUsPage*>(root.nav->currentPage());
    QVERIFY(page);
    QCOMPARE(page->currentTab(), 0);
    // The rows lie on either side of 600: 500 must show the mobile bar and 1280 the desktop
    // header, never both.
    const bool mobile = width < 600;
    QCOMPARE(page->mobileTabBar()->isVisible(), mobile);
    QCOMPARE(page->desktopHeader()->isVisible(), !mobile);
    QTabBar* bar = mobile ? page->mobileTabBar() : page->desktopTabBar();
    QCOMPARE(bar->tabText(0), QString("Contact Us"));
    QCOMPARE(bar->tabText(1), QString("FAQ"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(page->currentTab(), 1);
    QVERIFY(page->tabs()->currentWidget()->inherits("wf::FaqFragment"));
    // The hidden bar has to follow the click too, so that both agree on the current tab whichever
    // one is shown.
    QCOMPARE((mobile ? page->desktopTabBar() : page->mobileTabBar())->currentIndex(), 1);
    if (!mobile) QCOMPARE(page->findChild<QLabel*>("ContactDesktopTitle")->text(), QString("Contact"));
  }

  // Every stop of Tab on the contact page shows the ring, at both widths: its tab bar (on the
  // narrow app bar or the wide header) and the copy buttons.
  void keyboardFocusShowsOnEveryControl_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("control");
    // Two widths by two controls make four rows, named like "400, tabs".
    for (int width : {400, 1280})
      for (const char* control : {"tabs", "CopyButton"}) QTest::addRow("%d, %s", width, control) << width << control;
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(int, width);
    QFETCH(QString, control);
    HomeRoot root(QSize(width, 800));
    RouteGenerator::clearPagesForTests();
    registerContactRoutes();
    root.nav->pushNamed("/contact-us-page");
    auto* page = qobject_cast<ContactUsPage*>(root.nav->currentPage());
    QVERIFY(page);
    // A widget gets keyboard focus only in an active window, so the focus checks have to wait for
    // that.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // Comparing with an empty list makes a failure report the list of stops that lack a ring.
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // The tab bar depends on the width, while the copy button is looked up by object name.
    // findChild gives the first match or null, which is why the next check tests the pointer
    // before its visibility.
    QWidget* shown = control == "tabs" ? (width < 600 ? page->mobileTabBar() : page->desktopTabBar())
                                       : page->findChild<QWidget*>(control);
    QVERIFY(shown && shown->isVisible());
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void slabStartsOpenTogglesAndActs() {
    // Set up before the clicks, as the launch requests and messages they cause are read from it.
    Calls calls;
    HomeRoot root(QSize(500, 800));
    auto* fragment = new ContactUsFragment(PartnerParams::instance());
    root.nav->push(fragment);
    const auto slabs = fragment->slabs();
    QCOMPARE(slabs.size(), 5);
    // Position 1 is the email entry, the same order as in contactsPerEdition.
    ContactUsSlab* email = slabs[1];
    QVERIFY(email->isExpanded());
    QVERIFY(email->valueLabel()->isVisible());
    click(email->valueLabel());
    // Comparing the whole list shows that the click asked for this address once and for no other.
    QCOMPARE(calls.urls("canLaunch"),
             QStringList{UrlLauncher::emailUri(PartnerParams::instance().email()).toString(QUrl::FullyEncoded)});
    click(email->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), PartnerParams::instance().email());
    QVERIFY(calls.messages.isEmpty());  // no message confirms the copy
    // The slab starts open, so the first click on its header closes it and hides the value, and
    // the second opens it again.
    click(email->header());
    QVERIFY(!email->isExpanded());
    QVERIFY(!email->valueLabel()->isVisible());
    click(email->header());
    QVERIFY(email->isExpanded());
  }

  void faqTexts() {
    // The two names end up in different places: the question at index 3 uses the first and its
    // answer the second.
    const auto faqs = FaqFragment::getFaqs("Qor", "Wrenfield");
    QCOMPARE(int(faqs.size()), 5);
    QCOMPARE(faqs[0].question, QString("What is Qor?"));
    QVERIFY(faqs[0].answer.startsWith("Qor is a JAMB CBT Practice Software"));
    // Compared in full, so the double space and the space before the line break are part of what
    // is expected.
    QCOMPARE(faqs[1].answer,
             QString("Qor is created to help you practice past questions in real  exam conditions. \nDownload and "
                     "install either the Mobile or Desktop version of the app and start practicing"));
    QCOMPARE(faqs[2].question, QString("What sets Qor apart from other exam preparation tools?"));
    QCOMPARE(faqs[3].question, QString("Does Qor help with my exam speed and accuracy?"));
    QVERIFY(faqs[3].answer.startsWith("Yes, Wrenfield simulates real exam conditions"));
    QCOMPARE(faqs[4].question, QString("Does this app have Calculator and standard shortcut keys?"));
  }

  // The opposite of the contact slabs, which start open: here the answer stays hidden until its
  // header is clicked.
  void faqSlabStartsClosed() {
    HomeRoot root(QSize(500, 800));
    auto* fragment = new FaqFragment;
    root.nav->push(fragment);
    FaqSlab* first = fragment->slabs().first();
    QVERIFY(!first->isExpanded());
    QVERIFY(!first->answerLabel()->isVisible());
    click(first->header());
    QVERIFY(first->answerLabel()->isVisible());
  }

  void contactCard() {
    Calls calls;
    HomeRoot root(QSize(500, 800));
    auto* card = new ContactDetails(QString("Talk to us?"));
    root.nav->push(card);
    QCOMPARE(card->findChild<QLabel*>("ContactDetailsTitle")->text(), QString("Talk to us?"));
    click(card->findChild<QWidget*>("ContactPhone"));
    QCOMPARE(calls.urls("canLaunch"),
             QStringList{UrlLauncher::phoneUri(PartnerParams::instance().phone()).toString(QUrl::FullyEncoded)});
    // Built without a title to get the default one. It is never shown, as a label's text can be
    // read without that.
    ContactDetails plain;
    QCOMPARE(plain.findChild<QLabel*>("ContactDetailsTitle")->text(), QString("Having trouble?"));
  }
};

WF_REGISTER_TEST(ContactPageTest)
#include "contact_page_test.moc"
