// Bookmarks from the exam's question view to the list, the preview and deletion, driven
// offscreen with clicks on the sample bank.
#include "content_fixture.h"
#include "study_tools_fixture.h"
#include "focus_ring_check.h"
#include "test_registry.h"

#include "components/status_blocks.h"
#include "database/bookmarked_question_db.h"
#include "database/db_connection.h"
#include "database/tables.h"
#include "dialogs/message_dialog.h"
#include "components/brand_buttons.h"
#include "components/clamped_text.h"
#include "pages/bookmarks/bookmark_routes.h"
#include "pages/bookmarks/list_bookmarked_questions_page.h"
#include "pages/bookmarks/preview_bookmarked_question.h"
#include "pages/bookmarks/preview_question_fragment.h"
#include "pages/exam/exam_page.h"
#include "support/file_reader/file_reader_json.h"
#include "support/route/route_generator.h"
#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace wf;
using namespace wf::test;

namespace {

// Every row, also one that does not read.
void clearBookmarks() {
  // The empty condition matches the whole table, and the rows go without being read into bookmarks
  // first, so a row with a column of the wrong kind cannot stop the clearing. Waiting here keeps a
  // late delete from removing rows that the next test stores.
  settle(db::DbConnection::instance().run([](db::Database& db) { db.remove<db::BookmarkedQuestionTable>({}); }));
}

// True needs both a finished write and the bookmarked message. A create that settles with a
// different answer counts as false, so callers must store questions that are not in the table yet.
bool store(const BookmarkedQuestion& b) {
  auto res = BookmarkedQuestionDb().create(b);
  return settle(res) && res.result().message == Res::kBookmarked;
}

// Mathematics 2021 of the sample bank, its first three questions, prepared.
std::shared_ptr<Exam> mathsExam() {
  // All three reads are started before the first wait, so they may overlap. If one does not settle
  // the result is null, which the caller has to check before it builds a page.
  FileReaderJson reader("main");
  auto courses = reader.listCourses();
  auto sessions = reader.listCourseSessions(2);
  auto questions = reader.listQuestions(201);
  if (!settle(courses) || !settle(sessions) || !settle(questions)) return nullptr;
  Course course;
  for (const Course& c : courses.result())
    if (c.id == 2) course = c;
  CourseSession session;
  for (const CourseSession& s : sessions.result())
    if (s.id == 201) session = s;
  // resize would pad a shorter list with default-constructed questions, so session 201 of the bank
  // must hold at least three. The count of 3 handed to make agrees with the length set here.
  std::vector<Question> list = questions.result();
  list.resize(3);
  auto subject = ExamCourse::make(course, session, std::nullopt, std::nullopt, 3, {.questions = std::move(list)});
  auto exam = std::make_shared<Exam>(60, std::vector<ExamCoursePtr>{subject}, QStringLiteral("Ada"),
                                     ExamOptions{.mode = QStringLiteral("study")});
  exam->prepareForStart();
  return exam;
}

// The page is returned as soon as it is pushed, when its read may still be running. Callers go
// through waitLoaded before they look at bookmarks(), cards() or bodyContent().
ListBookmarkedQuestionsPage* openList(Root& root, db::DbConnection* connection = nullptr) {
  auto* page = new ListBookmarkedQuestionsPage(nullptr, connection);
  root.nav->push(page);
  return page;
}

// Events are processed here because blocking this thread would also hold up the page's own
// progress. The result is the page's state at the end, not whether time ran out, so a load that
// ends in the last pass still counts.
bool waitLoaded(ListBookmarkedQuestionsPage* page) {
  QDeadlineTimer deadline(kWaitMs);
  while (page->isLoading() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !page->isLoading();
}

// A card is settled once it has a session and a topic title, so a card whose course does not exist
// would use up the whole wait and fail. An empty list is settled at once, which is why the number
// of cards is checked before this is called on a page.
bool cardsSettled(const QList<BookmarkedQuestionSlab*>& cards) {
  QDeadlineTimer deadline(kWaitMs);
  auto done = [&] {
    for (auto* c : cards)
      if (!c->courseSession() || c->topicTitle().isEmpty()) return false;
    return true;
  };
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Closed dialogs can linger among the top-level widgets until they are deleted, so only a visible
// one counts. The first match is returned, which is clear only while a test has a single
// confirmation open.
ConfirmDialog* openDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

class BookmarksTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before each test function and again before each data row, so rows stored for
  // one case are gone in the next. Routes are cleared before they are registered, so each test
  // starts from the same set.
  void init() {
    openPrefs();
    clearBookmarks();
    RouteGenerator::clearPagesForTests();
    registerBookmarkRoutes();
  }
  // A failed check returns from the test at once, so a dialog may still be open at this point.
  // Closing it keeps openDialog in the next test from finding the wrong one.
  void cleanup() {
    Root::closeDialogs();
    RouteGenerator::clearPagesForTests();
  }

  void bookmarkedFromTheQuestionViewListedAndPreviewed() {
    Root root(QSize(1280, 720));
    auto exam = mathsExam();
    QVERIFY(exam);
    auto* examPage = new ExamPage(exam);
    root.nav->push(examPage);
    QCoreApplication::processEvents();
    auto* menuButton = examPage->findChild<QToolButton*>("MenuButton");
    QVERIFY(menuButton && menuButton->menu());
    QAction* bookmark = nullptr;
    for (QAction* a : menuButton->menu()->actions())
      if (a->text() == "Bookmark") bookmark = a;
    QVERIFY(bookmark);
    // The recorder has to exist before the first trigger. Its list is cumulative, so the checks
    // below expect one, then two, then three texts and read the newest by index.
    Messages messages;
    bookmark->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts, QStringList{"Question bookmarked successfully"}, kWaitMs);
    // The exam still shows question 1, so this is a second request for the same question. It is
    // answered with a message but adds no row: three triggers in this test leave two bookmarks,
    // for questions 1 and 2.
    bookmark->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts.size(), 2, kWaitMs);
    QCOMPARE(messages.texts[1], QString("This question has already been bookmarked"));
    examPage->navNext();
    bookmark->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts.size(), 3, kWaitMs);
    QCOMPARE(messages.texts[2], QString("Question bookmarked successfully"));

    RouteGenerator::clearPagesForTests();
    registerBookmarkRoutes();
    root.nav->pushNamed("/list-bookmarked-questions-page");
    auto* list = qobject_cast<ListBookmarkedQuestionsPage*>(root.nav->currentPage());
    QVERIFY(list);
    QVERIFY(waitLoaded(list));
    QCOMPARE(list->bookmarks().size(), size_t(2));
    QCOMPARE(list->bookmarks()[0]->question_no, 2);  // newest first
    const auto cards = list->cards();
    QCOMPARE(cards.size(), 2);
    QVERIFY(cardsSettled(cards));
    BookmarkedQuestionSlab* second = nullptr;
    BookmarkedQuestionSlab* first = nullptr;
    // The conditional picks which of the two pointers is assigned. "MATHEMATICS - 2021 - No 2"
    // goes to second and the other card to first, so the checks below do not depend on the order
    // of the cards.
    for (auto* c : cards) (c->headline().endsWith("No 2") ? second : first) = c;
    QVERIFY(first && second);
    QCOMPARE(first->headline(), QString("MATHEMATICS - 2021 - No 1"));
    QCOMPARE(first->topicTitle(), QString("Indices, Logarithms and Surds"));  // through the question's topic id
    QCOMPARE(first->glyph(), QString("calculate"));
    QVERIFY(!first->questionText().contains('<'));
    QVERIFY(first->questionText().startsWith("Simplify"));

    // The click opens the preview before it returns, so currentPage is read without a wait. Only
    // the content of the preview arrives later.
    QTest::mouseClick(first->openArea(), Qt::LeftButton, {}, QPoint(150, 20));
    auto* preview = qobject_cast<PreviewBookmarkedQuestion*>(root.nav->currentPage());
    QVERIFY(preview);
    // loadEnded also turns true when nothing was found or a read failed, so it says only that
    // waiting is over. The question itself is checked separately before it is used.
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    QVERIFY(preview->question());
    QCOMPARE(preview->question()->id, 20101);
    QCOMPARE(preview->subtitle(), QString("MATHEMATICS 2021"));
    auto* fragment = qobject_cast<PreviewQuestionFragment*>(preview->bodyContent());
    QVERIFY(fragment);
    QCOMPARE(fragment->heading(), QString("MATHEMATICS 2021 No. 1"));
    QCOMPARE(fragment->answerText(), "Answer: " + preview->question()->answer);
    QCOMPARE(fragment->optionLabels(), (QStringList{"A)", "B)", "C)", "D)"}));
  }

  // Each row breaks one of the three ids and leaves the other two as they are in the sample bank.
  // In the first, subject 999 is unknown while session 201 and question 20101 exist, so a lookup
  // that ignored the subject would wrongly find the question.
  void previewOfMissingContentShowsNoRecords_data() {
    QTest::addColumn<int>("course");
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("question");
    QTest::newRow("subject") << 999 << 201 << 20101;
    QTest::newRow("session") << 2 << 999 << 20101;
    QTest::newRow("question") << 2 << 201 << 999999;
  }
  void previewOfMissingContentShowsNoRecords() {
    QFETCH(int, course);
    QFETCH(int, session);
    QFETCH(int, question);
    Root root(QSize(1280, 720));
    auto bookmark = std::make_shared<BookmarkedQuestion>(sampleBookmark(question));
    bookmark->course_id = course;
    bookmark->course_session_id = session;
    auto* preview = new PreviewBookmarkedQuestion(bookmark);
    root.nav->push(preview);
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    auto* empty = qobject_cast<EmptyRecords*>(preview->bodyContent());
    QVERIFY(empty);
    QCOMPARE(empty->message(), QString("No records found"));
  }

  // A content file that cannot be read is a failed read, not "No records found": the reason
  // and "Try again", which shows the question once the file reads.
  void previewOfUnreadableContentSaysSoAndReadsAgain() {
    // The optional lets the test end the fixture's life halfway, which the block scope of a plain
    // local would not. The broken file is written before pack, and pack comes before the page is
    // pushed, so the first read meets it.
    std::optional<ContentFixture> library(std::in_place);
    library->writePacked(QStringLiteral("main/questions/courses.json"), QByteArray("not a subjects file"));
    library->pack();
    Root root(QSize(1280, 720));
    auto* preview = new PreviewBookmarkedQuestion(std::make_shared<BookmarkedQuestion>(sampleBookmark()));
    root.nav->push(preview);
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    QVERIFY(!qobject_cast<EmptyRecords*>(preview->bodyContent()));
    auto* failed = qobject_cast<FailedRead*>(preview->bodyContent());
    QVERIFY(failed);
    // The message must carry the general sentence and, after "Details: ", name the file at fault.
    // The full text is passed to QVERIFY2 so that a failure shows what was really displayed.
    QVERIFY2(failed->message().startsWith(QStringLiteral("The bookmarked question could not be read.\nDetails: ")) &&
                 failed->message().contains(QStringLiteral("courses.json")),
             qPrintable(failed->message()));
    QVERIFY(failed->tryAgainButton());

    // This has to come before the click, or the retry would read the same broken subjects file and
    // fail again.
    library.reset();  // the staged bank again
    failed->tryAgainButton()->click();
    // The click itself puts the page back into its loading state, so these two checks need no wait
    // and must run before events are processed. The old FailedRead widget is no longer the body
    // from here on, and its pointer is not used again.
    QVERIFY(!preview->loadEnded());
    QVERIFY(qobject_cast<Loading*>(preview->bodyContent()));
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    auto* fragment = qobject_cast<PreviewQuestionFragment*>(preview->bodyContent());
    QVERIFY(fragment);
    QCOMPARE(fragment->heading(), QString("MATHEMATICS 2021 No. 1"));
    QCOMPARE(preview->subtitle(), QString("MATHEMATICS 2021"));
  }

  // A session the library no longer holds costs only its text and passage: the question shows
  // under the session text stored with the bookmark.
  void previewOfASessionTheLibraryLacksShowsTheQuestion() {
    ContentFixture library;
    // Mathematics without its sessions file; its questions file and the subjects are as staged.
    for (const QString& file : {QStringLiteral("courses.json"), QStringLiteral("course_session_201_questions.json")}) {
      // The copies are byte for byte, so the one difference from the bank is the absent sessions
      // file. The questions file is named after session 201, which is how the question can still
      // be found when the session's own record is not there.
      const auto bytes = AssetBundle::readBytes(QStringLiteral("assets/content/main/questions/") + file);
      QVERIFY(bytes);
      library.writePacked(QStringLiteral("main/questions/") + file, *bytes);
    }
    library.pack();
    // The capture starts before the page is pushed so that it sees the whole load. The last check
    // wants exactly one matching line: the gap is reported, but not repeated.
    LogCapture logged;
    Root root(QSize(1280, 720));
    auto* preview = new PreviewBookmarkedQuestion(std::make_shared<BookmarkedQuestion>(sampleBookmark()));
    root.nav->push(preview);
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadEnded(), kWaitMs);
    auto* fragment = qobject_cast<PreviewQuestionFragment*>(preview->bodyContent());
    QVERIFY(fragment);
    QCOMPARE(preview->question()->id, 20101);
    QCOMPARE(fragment->heading(), QString("MATHEMATICS 2021 No. 1"));
    QCOMPARE(preview->subtitle(), QString("MATHEMATICS 2021"));
    // The heading and subtitle above still read 2021 because the bookmark carries that text
    // itself. This line is the only sign checked here that the library's session was not found.
    QCOMPARE(logged.lines().filter(QStringLiteral("Session 201 of subject 2 is not in the content library")).size(), 1);
  }

  // An absent option E and an empty one must look alike, with four labels. Testing only whether
  // the optional holds a value would give the "empty E" row a fifth label with nothing beside it.
  void optionRows_data() {
    QTest::addColumn<std::optional<QString>>("optionE");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("no E") << std::optional<QString>() << QStringList{"A)", "B)", "C)", "D)"};
    QTest::newRow("empty E") << std::optional<QString>("") << QStringList{"A)", "B)", "C)", "D)"};
    QTest::newRow("E") << std::optional<QString>("<p>None</p>") << QStringList{"A)", "B)", "C)", "D)", "E)"};
  }
  // The fragment is built straight from values, with no page, navigator or database, so its labels
  // and texts are ready once the constructor returns and nothing is waited for.
  void optionRows() {
    QFETCH(std::optional<QString>, optionE);
    QFETCH(QStringList, labels);
    Course course;
    course.course_code = "PHYSICS";
    CourseSession session;
    session.session = "2019";
    Question q;
    q.question_no = 7;
    q.question = "<p>Which?</p>";
    q.option_a = "a";
    q.option_b = "b";
    q.option_c = "c";
    q.option_d = "d";
    q.option_e = optionE;
    q.answer = "C";
    PreviewQuestionFragment fragment(course, session, q);
    QCOMPARE(fragment.optionLabels(), labels);
    QCOMPARE(fragment.heading(), QString("PHYSICS 2019 No. 7"));
    QCOMPARE(fragment.answerText(), QString("Answer: C"));
  }

  // Nothing is stored here: the case relies on init having emptied the table. The same text is
  // used by the preview for a question that is not in the library.
  void emptyListShowsNoRecords() {
    Root root(QSize(1280, 720));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    auto* empty = qobject_cast<EmptyRecords*>(page->bodyContent());
    QVERIFY(empty);
    QCOMPARE(empty->message(), QString("No records found"));
  }

  // The order of the locals matters. The page gets a plain pointer to the connection, and locals
  // are destroyed in reverse, so root goes first, then the connection, then the folder it points
  // at.
  void failedReadSaysSo() {
    QTemporaryDir dir;
    // The folder itself as the database file: the open fails.
    db::DbConnection broken([path = dir.path()] { return path; });
    Root root(QSize(1280, 720));
    auto* page = openList(root, &broken);
    QVERIFY(waitLoaded(page));
    QVERIFY(page->readError());
    // A failed read is not an empty list: the reason, and "Try again" in its place.
    QVERIFY(!qobject_cast<EmptyRecords*>(page->bodyContent()));
    auto* shown = qobject_cast<FailedRead*>(page->bodyContent());
    QVERIFY(shown);
    QCOMPARE(shown->message(), QString("The bookmarked questions could not be read"));
    QVERIFY(shown->tryAgainButton());
  }

  // A row with a column of the wrong kind is left out; the others are listed, and the user is
  // told once that some could not be read.
  void aRowThatDoesNotReadLeavesTheOthersListed() {
    // The ids are 600000, 600001 and 600002, with question numbers 1 to 3. The update then puts
    // text into the id of the middle row, which SQLite's loose column typing allows, so a good row
    // remains on either side of the bad one.
    for (int i = 0; i < 3; ++i) QVERIFY(store(sampleBookmark(600000 + i, i + 1)));
    QVERIFY(settle(db::DbConnection::instance().run([](db::Database& db) {
      db.sqlite().exec("UPDATE bookmarked_question SET question_id = 'not a number' WHERE question_id = 600001;");
    })));
    Messages messages;
    Root root(QSize(1280, 720));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    QVERIFY(!page->readError());
    std::vector<int> listed;
    for (const auto& b : page->bookmarks()) listed.push_back(b->question_id);
    // Newest first with the middle row skipped: 600002, then 600000. This shows that reading goes
    // on past the bad row instead of stopping at it.
    QCOMPARE(listed, (std::vector<int>{600002, 600000}));
    // The cards may appear later than the bookmarks they show, so their number is waited for. The
    // message is compared as a whole list, which catches a second notice as well as a missing one.
    QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), 2, kWaitMs);
    QCOMPARE(messages.texts, QStringList{ListBookmarkedQuestionsPage::kSomeUnreadable});

    page->refreshData();  // as after a deletion: listed again, not told again
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->bookmarks().size(), std::size_t(2));
    QCOMPARE(messages.texts, QStringList{ListBookmarkedQuestionsPage::kSomeUnreadable});
  }

  // The stored ids run from 500000 to 500100, one more than the list takes. With the newest first,
  // the front is 500100 and the hundredth is 500001, so only the oldest row, 500000, falls out.
  void onlyTheNewestHundred() {
    for (int i = 0; i < 101; ++i) QVERIFY(store(sampleBookmark(500000 + i, i + 1)));
    Root root(QSize(400, 800));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->bookmarks().size(), size_t(100));
    QCOMPARE(page->bookmarks().front()->question_id, 500100);
    QCOMPARE(page->bookmarks().back()->question_id, 500001);
  }

  // Every stop of Tab on the bookmarks shows the ring, at both widths: a card and its delete.
  void keyboardFocusShowsOnTheList_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void keyboardFocusShowsOnTheList() {
    QFETCH(QSize, size);
    QVERIFY(store(sampleBookmark()));
    Root root(size);
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->cards().size(), 1);
    QVERIFY(cardsSettled(page->cards()));
    // Keyboard focus is given only within an active window, so the walk through the tab stops has
    // to wait until the window really is active.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // The cards are settled before this, so the walk does not run while their texts are still
    // arriving. An empty list means that no stop lacked the ring. The delete button is then
    // checked by itself, and any fault found becomes the failure text.
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    const QString fault = focusRingFault(page->cards()[0]->deleteButton());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void deleteAsksThenDeletes_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
  }
  void deleteAsksThenDeletes() {
    QFETCH(bool, confirm);
    QVERIFY(store(sampleBookmark()));
    Root root(QSize(1280, 720));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->cards().size(), 1);
    Messages messages;
    QTest::mouseClick(page->cards()[0]->deleteButton(), Qt::LeftButton);
    // The dialog is looked up right after the click, which works because the click returns while
    // the dialog is still open. Running it with a nested event loop would hold the test inside
    // mouseClick.
    ConfirmDialog* dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Delete?"));
    QCOMPARE(dialog->messageLabel()->text(),
             QString("Do you want to delete this bookmarked question (MATHEMATICS - 2021 - Question No 1)"));
    // The cast gives both arms of the conditional one pointer type, since the two buttons need not
    // be of the same class.
    QTest::mouseClick(confirm ? static_cast<QWidget*>(dialog->okButton()) : dialog->cancelButton(), Qt::LeftButton);
    // After "No" there is no later event to wait for, so pending events are run once and the test
    // then checks that nothing was said and the row is still listed.
    if (!confirm) {
      QCoreApplication::processEvents();
      QVERIFY(messages.texts.isEmpty());
      QCOMPARE(page->bookmarks().size(), size_t(1));
      return;
    }
    // The message marks the end of the deletion, and the list is read again around it. Waiting for
    // the load as well keeps the checks below from seeing the old rows.
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts, QStringList{"Record deleted successfully"}, kWaitMs);
    QVERIFY(waitLoaded(page));
    QVERIFY(page->bookmarks().empty());
    QVERIFY(qobject_cast<EmptyRecords*>(page->bodyContent()));
  }

  // A topic-practice bookmark has no session: the question asked leaves it out rather than
  // show an empty part, and the stored row stays as it was.
  void deleteQuestionLeavesOutAnEmptySession_data() {
    QTest::addColumn<std::optional<QString>>("session");
    QTest::addColumn<QString>("shown");
    QTest::newRow("session") << std::optional<QString>("2021") << "(MATHEMATICS - 2021 - Question No 10)";
    QTest::newRow("no session") << std::optional<QString>() << "(MATHEMATICS - Question No 10)";
    QTest::newRow("empty session") << std::optional<QString>("") << "(MATHEMATICS - Question No 10)";
  }
  void deleteQuestionLeavesOutAnEmptySession() {
    QFETCH(std::optional<QString>, session);
    QFETCH(QString, shown);
    // course_session_id stays 201, whose session in the bank reads 2021. The expected question
    // still has no session in two of the rows, so its wording must follow the bookmark's own
    // session text and not the library's.
    BookmarkedQuestion bookmark = sampleBookmark(20101, 10);
    bookmark.session = session;
    QVERIFY(store(bookmark));
    // The row is read before the page opens and again after "Cancel", and the two are compared as
    // JSON. A missing session that had been rewritten as some other value on the way would show up
    // there.
    auto before = BookmarkedQuestionDb().fetchAll();
    QVERIFY(settle(before));
    Root root(QSize(1280, 720));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->cards().size(), 1);
    QTest::mouseClick(page->cards()[0]->deleteButton(), Qt::LeftButton);
    ConfirmDialog* dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->messageLabel()->text(), "Do you want to delete this bookmarked question " + shown);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    auto after = BookmarkedQuestionDb().fetchAll();
    QVERIFY(settle(after));
    QCOMPARE(int(after.result().size()), 1);
    QCOMPARE(after.result()[0].toJson(), before.result()[0].toJson());
  }

  // The card shows the question as text: tags out, then character references read, so a
  // reference that spells a tag shows as that text.
  void cardShowsTheQuestionAsText_data() {
    // The order of the two steps decides the "a tag spelt out" row. Removing tags first leaves "Is
    // &lt;b&gt; a tag?", which then reads as "Is <b> a tag?"; the other way round, the spelt-out
    // tag would be removed too. Hexadecimal, decimal and named references are all covered: &#8722;
    // is U+2212.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    QTest::newRow("function application") << "<p>If sin&#x2061;&#x3B8;=35, find cos&#x2061;&#x3B8;</p>"
                                          << QString::fromUtf8("If sin\u2061\u03B8=35, find cos\u2061\u03B8");
    QTest::newRow("named and decimal") << "<p>5 &times; 3 &amp; 4 &#8722; 1</p>"
                                       << QString::fromUtf8("5 \u00D7 3 & 4 \u2212 1");
    QTest::newRow("a tag spelt out") << "<p>Is &lt;b&gt; a tag?</p>"
                                     << "Is <b> a tag?";
    QTest::newRow("a less-than spelt out") << "<p>x &lt; 3 and y &gt; 2</p>"
                                           << "x < 3 and y > 2";
    QTest::newRow("no-break space") << "<p>a&nbsp;b</p>"
                                    << "a b";
    QTest::newRow("no reference") << "<p>Simplify <b>8</b> squared</p>"
                                  << "Simplify 8 squared";
  }
  void cardShowsTheQuestionAsText() {
    QFETCH(QString, html);
    QFETCH(QString, shown);
    auto b = std::make_shared<BookmarkedQuestion>(sampleBookmark());
    b->question = html;
    b->course_id = 999;  // nothing to read
    // The text comes from the bookmark itself, so it is ready as soon as the card is built, with
    // no events processed and no library read finished.
    BookmarkedQuestionSlab card(b, std::make_shared<BookmarkLookups>(), {});
    QCOMPARE(card.questionText(), shown);
  }

  void deletingAMissingRowSaysOperationFailed() {
    QVERIFY(store(sampleBookmark()));
    Root root(QSize(1280, 720));
    auto* page = openList(root);
    QVERIFY(waitLoaded(page));
    // The page's own entry is kept and its row is then deleted behind the page's back, so the page
    // still lists a bookmark that the table no longer has. The id may be dereferenced because the
    // bookmark came from the database.
    auto stale = page->bookmarks()[0];
    QVERIFY(settle(BookmarkedQuestionDb().deleteById(*stale->id)));  // gone meanwhile
    Messages messages;
    page->onDeleteClick(stale);
    ConfirmDialog* dialog = openDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts, QStringList{"Operation failed"}, kWaitMs);
    QVERIFY(waitLoaded(page));
    QVERIFY(page->bookmarks().empty());  // the list was read again
  }

  void laterCardsReuseWhatEarlierCardsRead() {
    Root root(QSize(1280, 720));
    auto lookups = std::make_shared<BookmarkLookups>();
    auto b1 = std::make_shared<BookmarkedQuestion>(sampleBookmark(20101, 1));
    auto b2 = std::make_shared<BookmarkedQuestion>(sampleBookmark(20103, 3));
    auto* first = new BookmarkedQuestionSlab(b1, lookups, {}, root.nav.get());
    QVERIFY(cardsSettled({first}));
    // The keys join the content type and an id: topics are kept per course, "main/2", and sessions
    // per session id, "main/201". Both entries exist only once the first card's reads have ended,
    // hence the wait before.
    QVERIFY(lookups->courseTopics.contains("main/2"));
    QVERIFY(lookups->courseSessions.contains("main/201"));
    // Created after the reads ended, the second card has both at once, without a read.
    BookmarkedQuestionSlab second(b2, lookups, {});
    // No events are processed between building the second card and these checks, so its session
    // and title can only come from the shared lookups. Question 20103 has a different topic from
    // 20101, which shows that the stored topics serve the whole course and not just the first
    // question.
    QVERIFY(second.courseSession());
    QCOMPARE(second.headline(), QString("MATHEMATICS - 2021 - No 3"));
    QCOMPARE(second.topicTitle(), QString("Number Bases"));
  }

  // The glyph is found whatever the case of the code, while the headline keeps the code as
  // written, so "physics" gives "physics - No 1". An unknown code has an empty glyph, and a
  // missing date shows the word "date".
  void cardDetails_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<QString>>("createdAt");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("date");
    QTest::newRow("known code, date") << "MATHEMATICS" << std::optional<QString>("2026-12-01 10:00:00") << "calculate"
                                      << "2026-12-01 10:00:00";
    QTest::newRow("lower-case code") << "physics" << std::optional<QString>("2026-12-02 11:00:00") << "construction"
                                     << "2026-12-02 11:00:00";
    QTest::newRow("unknown code, no date") << "ASTROLOGY" << std::optional<QString>() << ""
                                           << "date";
  }
  void cardDetails() {
    QFETCH(QString, code);
    QFETCH(std::optional<QString>, createdAt);
    QFETCH(QString, glyph);
    QFETCH(QString, date);
    auto b = std::make_shared<BookmarkedQuestion>(sampleBookmark());
    b->course_code = code;
    b->created_at = createdAt;
    b->course_id = 999;  // nothing to read: no topic, no session
    BookmarkedQuestionSlab card(b, std::make_shared<BookmarkLookups>(), {});
    QCOMPARE(card.glyph(), glyph);
    QCOMPARE(card.dateText(), date);
    // The label is found by its object name and compared with the same text as dateText(), so the
    // accessor and what the user sees cannot drift apart. Renaming the object breaks this check.
    QCOMPARE(card.findChild<QLabel*>("BookmarkDate")->text(), date);
    // The sample bookmark stores session 2021, yet no session part is expected. The card takes
    // that part from the session read from the library, and with course 999 there is none.
    QCOMPARE(card.headline(), code + " - No 1");
  }

  // The card's headline leaves out a session it has not (a topic practice's bookmark, whose
  // session has no text): no empty part between two dashes. What is stored stays as it was.
  void headlineLeavesOutAnEmptySession_data() {
    QTest::addColumn<QString>("sessionText");  // what the library's session reads, "" when it has none
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("headline");
    QTest::newRow("session read") << "2021" << std::optional<QString>("2021") << "MATHEMATICS - 2021 - No 1";
    QTest::newRow("topic practice, no session") << "" << std::optional<QString>() << "MATHEMATICS - No 1";
    QTest::newRow("topic practice, empty session") << "" << std::optional<QString>("") << "MATHEMATICS - No 1";
  }
  void headlineLeavesOutAnEmptySession() {
    QFETCH(QString, sessionText);
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, headline);
    auto b = std::make_shared<BookmarkedQuestion>(sampleBookmark());
    b->session = stored;
    auto lookups = std::make_shared<BookmarkLookups>();
    // Left alone, the card would read session 201 from the bank and show 2021. A session with an
    // id but no text, put into the lookups under the card's own key, is used in its place. For the
    // "session read" row the lookups stay empty and the bank is read.
    if (sessionText.isEmpty()) {
      CourseSession none;
      none.id = b->course_session_id;
      lookups->courseSessions.insert(BookmarkLookups::key(b->content_type, b->course_session_id), none);
    }
    BookmarkedQuestionSlab card(b, lookups, {});
    // This passes for a session without text because only the presence of the session is tested.
    // The topic title is still read from the bank in each row.
    QVERIFY(cardsSettled({&card}));
    QCOMPARE(card.courseSession()->session, sessionText);
    QCOMPARE(card.headline(), headline);
    auto* drawn = card.findChild<ClampedText*>("Headline");
    QVERIFY(drawn);
    QCOMPARE(drawn->text(), headline);
    QCOMPARE(b->session, stored);
  }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
WF_REGISTER_TEST(BookmarksTest)
#include "test_bookmarks.moc"
