// The profile tab: its rows from the current user, and following the app-wide state.
#include "front_door_fixture.h"
#include "fragments/profile/user_profile_fragment.h"
#include "models/ordered_map.h"

#include <QPushButton>

using namespace wf;
using namespace wf::test;

// Checks the profile tab at three points: the rows computed from the app-wide user, the rows a
// live tab shows, and the route its edit button opens. Each test puts a user into
// AppGlobalProvider first, since both userDetails and the tab take their data from there. The
// metatype declaration lets whole User values travel through the QTest data table.
Q_DECLARE_METATYPE(wf::User)

namespace {
using Rows = std::vector<UserProfileDto>;
QStringList texts(const Rows& rows) {
  QStringList out;
  for (const UserProfileDto& r : rows) out << r.text;
  return out;
}
QStringList icons(const Rows& rows) {
  QStringList out;
  for (const UserProfileDto& r : rows) out << r.icon;
  return out;
}
}  // namespace

class ProfileTabTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { freshRun("profile"); }

  void rows_data() {
    QTest::addColumn<User>("user");
    QTest::addColumn<QStringList>("expected");
    User plain("Ada Obi", "0803", "ada");
    // A missing e-mail keeps its row with empty text, while a missing subjects map drops its row:
    // seven rows here.
    QTest::newRow("no e-mail, no subjects map")
        << plain << QStringList{"Ada Obi", "ada", "0803", "", "Student", "Male", "Nigeria"};
    User center = plain;
    center.type = "tutorial-center";
    center.gender = "FEMALE";
    center.email = QString("a@b.ng");
    // Only the first letter ends up upper case: "FEMALE" gives "Female" and "tutorial-center"
    // gives "Tutorial-center".
    QTest::newRow("tutorial-center") << center << QStringList{"Ada Obi",         "ada",    "0803",   "a@b.ng",
                                                              "Tutorial-center", "Female", "Nigeria"};
    User empty = plain;
    empty.subjects = OrderedMap<QString, QString>{};
    // A map that is present but empty still gets its row, with empty text before the country, so
    // there are eight.
    QTest::newRow("empty subjects map") << empty
                                        << QStringList{"Ada Obi", "ada", "0803", "", "Student", "Male", "", "Nigeria"};
    User two = plain;
    OrderedMap<QString, QString> map;
    // Key 9 goes in before key 2, so "PHY, ENG" proves insertion order; sorting by key would give
    // "ENG, PHY".
    map.put("9", "PHY");
    map.put("2", "ENG");
    two.subjects = map;
    two.country = "Togo";
    QTest::newRow("two subjects in map order")
        << two << QStringList{"Ada Obi", "ada", "0803", "", "Student", "Male", "PHY, ENG", "Togo"};
  }
  void rows() {
    QFETCH(User, user);
    QFETCH(QStringList, expected);
    AppGlobalProvider::instance().setUser(user);
    const Rows rows = UserProfileFragment::userDetails(AppGlobalProvider::instance());
    QCOMPARE(texts(rows), expected);
    QStringList glyphs{"person_outline", "account_circle", "phone_android",
                       "mail_outline",   "accessibility",  "account_circle"};
    // Tests that the map is present, not that it has entries, to match the empty-map case.
    if (user.subjects) glyphs << "book";
    glyphs << "outlined_flag";
    QCOMPARE(icons(rows), glyphs);
    // The tab shows exactly those rows.
    UserProfileFragment tab;
    QCOMPARE(tab.shownRows(), rows);
  }

  void followsTheNotifier() {
    AppGlobalProvider::instance().setUser(sampleUser());
    UserProfileFragment tab;
    QCOMPARE(tab.shownRows().front().text, QString("Ada Obi"));
    User renamed = sampleUser();
    renamed.name = "Ada Eze";
    // The empty map guarantees the subjects row, making the count below 7 + 1 = 8.
    renamed.subjects = OrderedMap<QString, QString>{};
    // The tab already exists here, so the new rows can only come from its reaction to this change.
    AppGlobalProvider::instance().setUser(renamed);
    QCOMPARE(tab.shownRows().size(), size_t(8));
    QCOMPARE(tab.shownRows().front().text, QString("Ada Eze"));
  }

  void editOpensTheDetailsPageForTheCurrentUser() {
    RouteRecorder routes;
    Root root(QSize(700, 800));
    AppGlobalProvider::instance().setUser(sampleUser());
    auto* tab = new UserProfileFragment;
    root.nav->push(tab);
    QTest::mouseClick(tab->editButton(), Qt::LeftButton);
    QCOMPARE(routes.names(), QStringList{"/user-details-page"});
    // Stops the test when no user was passed, before the next line dereferences it.
    QVERIFY(routes.userAt(0));
    QCOMPARE(routes.userAt(0)->toJson().dump(), sampleUser().toJson().dump());
    QCOMPARE(root.topName(), QString("FakeUserDetailsPage"));
  }
};

WF_REGISTER_TEST(ProfileTabTest)
#include "profile_tab_test.moc"
