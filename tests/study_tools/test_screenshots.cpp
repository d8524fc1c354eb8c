// Pictures of the bookmark and reminder pages for looking at; runs only when WF_SCREENSHOT_DIR
// names a folder.
#include "screenshots.h"
#include "study_tools_fixture.h"
#include "test_registry.h"

#include "database/bookmarked_question_db.h"
#include "dialogs/message_dialog.h"
#include "pages/bookmarks/list_bookmarked_questions_page.h"
#include "pages/bookmarks/preview_bookmarked_question.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "dialogs/select_time_dialog.h"
#include "support/notifications/reminders/reminder_book.h"
#include "util/core/clock.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest>

using namespace wf;
using namespace wf::test;

// The pictures share one seeded state: initTestCase stores the bookmarks and reminders once, then
// QtTest runs pages() for each size row of pages_data(), and each run reads the same rows from the
// database and the preferences.
class StudyToolsScreenshots : public QObject {
  Q_OBJECT
 private slots:
  // What the pictures show, stored only when they are taken.
  void initTestCase() {
    // Leaves before the preferences or the database are touched, so a run without pictures deletes
    // no bookmarks.
    if (screenshotFolder().isEmpty()) return;
    openPrefs();
    // Bookmarks left by other tests go first, so the cards in the pictures are just the five
    // created below.
    auto rows = BookmarkedQuestionDb().fetchAll();
    QVERIFY(settle(rows));
    for (const auto& b : rows.result()) QVERIFY(settle(BookmarkedQuestionDb().deleteById(*b.id)));
    // Course, session, question, course code and year, in the order the loop unpacks them.
    const QList<std::tuple<int, int, int, QString, QString>> picks{{2, 201, 20101, "MATHEMATICS", "2021"},
                                                                   {2, 201, 20103, "MATHEMATICS", "2021"},
                                                                   {1, 101, 10102, "ENGLISH", "2021"},
                                                                   {3, 301, 30104, "PHYSICS", "2021"}};
    int no = 1;
    for (const auto& [course, session, question, code, year] : picks) {
      BookmarkedQuestion b = sampleBookmark(question, no++);
      b.course_id = course;
      b.course_session_id = session;
      b.course_code = code;
      b.session = year;
      b.question =
          "<p>A question text long enough to need two lines in the card, so that the cut at the end shows "
          "how the rest of a long question is left out of the list.</p>";
      QVERIFY(settle(BookmarkedQuestionDb().create(b)));
    }
    // Character references in the stored question, and no session (a topic practice's).
    BookmarkedQuestion refs = sampleBookmark(20104, 10);
    refs.session = std::nullopt;
    // Reads as "If sinθ = 3/5 and θ < 90°, find cosθ & tanθ." once decoded; the less-than sign has
    // to be escaped, or it could be taken for the start of a tag.
    refs.question =
        "<p>If sin&#x2061;&#x3B8; = 3/5 and &#x3B8; &lt; 90&#xB0;, find cos&#x2061;&#x3B8; &amp; "
        "tan&#x2061;&#x3B8;.</p>";
    QVERIFY(settle(BookmarkedQuestionDb().create(refs)));
    Reminders reminders;
    // Midnight of a Monday, so the seconds added below are times of day: 8 * 3600 is 08:00 and 17
    // * 3600 + 1800 is 17:30.
    const QDateTime monday(QDate(2026, 12, 14), QTime(0, 0), Qt::LocalTime);
    for (const QString& day : ReminderBook::weekdayKeys())
      reminders.put(day, {ReminderDto::fromDateTime(monday.addSecs(8 * 3600))});
    // Needs the loop above to have put a list under "3", as the result of find is used at once.
    // That day ends with four times, 08:00, 17:30, 20:00 and 21:30, against one on the others.
    reminders.find("3")->push_back(ReminderDto::fromDateTime(monday.addSecs(17 * 3600 + 1800)));
    reminders.find("3")->push_back(ReminderDto::fromDateTime(monday.addSecs(20 * 3600)));
    reminders.find("3")->push_back(ReminderDto::fromDateTime(monday.addSecs(21 * 3600 + 1800)));
    // Comes last because the additions above change only the local object.
    PrefsHandler::updateReminders(reminders);
  }
  void pages_data() { addSizeRows(); }
  void pages() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    const QString tag = sizeTag(size);
    Root root(size);
    root.nav->push(new QWidget);
    auto* list = new ListBookmarkedQuestionsPage;
    root.nav->push(list);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), kWaitMs);
    // Topic titles may still be missing when loading ends, so they are waited for separately; the
    // emptiness check comes first to guard cards()[0].
    QTRY_VERIFY_WITH_TIMEOUT(!list->cards().isEmpty() && !list->cards()[0]->topicTitle().isEmpty(), kWaitMs);
    QTest::qWait(300);
    keepShot(root.nav.get(), "bookmarks_" + tag);
    QTest::mouseClick(list->cards()[0]->deleteButton(), Qt::LeftButton);  // the one without a session
    // The dialog is a window of its own, so it is looked for among the top-level widgets and not
    // in the navigator. Rejecting it leaves the deletion unconfirmed, and the next size finds the
    // same cards.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* confirm = qobject_cast<ConfirmDialog*>(w); confirm && confirm->isVisible()) {
        QTest::qWait(100);
        keepShot(confirm, "bookmark_delete_" + tag);
        confirm->reject();
      }

    auto bookmark = list->bookmarks().back();
    auto* preview = new PreviewBookmarkedQuestion(bookmark);
    root.nav->push(preview);
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    QTest::qWait(300);
    keepShot(root.nav.get(), "preview_" + tag);

    auto* reminders = new PracticeReminderSettingsPage;
    root.nav->push(reminders);
    QTest::qWait(200);
    keepShot(root.nav.get(), "reminders_" + tag);
    // A fixed date and time, 14:30, keeps the picture the same from run to run.
    auto* dialog =
        SelectTimeDialog::show(QDateTime(QDate(2026, 12, 16), QTime(14, 30), Qt::LocalTime), {}, root.nav.get());
    QTest::qWait(200);
    keepShot(dialog, "time_dialog_" + tag);
    dialog->reject();
  }
};

WF_REGISTER_TEST(StudyToolsScreenshots)
#include "test_screenshots.moc"
