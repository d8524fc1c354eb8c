// Every screen a candidate opens, measured from pixels as a candidate sees it: each page of the
// route table (with an argument from the sample bank, the run's database and a stand-in web
// service), its lists with rows, empty and failed, a ticked row, and the dialogs and sheets over
// it. Each row builds its screen once and is measured at 400x800, 700x800 and 1280x720: its
// texts' contrast, its scroll bars, its drop-downs' values, its tap targets and, for a dialog,
// its fit.
#include "test_registry.h"

#include "broken_database.h"
#include "contrast_audit.h"
#include "event_samples.h"
#include "exam_ui_fixture.h"
#include "fake_web_service.h"
#include "program_start.h"
#include "root_navigator.h"
#include "screenshots.h"
#include "settle.h"

#include "components/calculator/calculator.h"
#include "components/modal_bottom_sheet.h"
#include "components/look/scroll_bar_look.h"
#include "components/outlined_dropdown_button.h"
#include "components/readable_colour.h"
#include "components/snack_bar.h"
#include "components/status_blocks.h"
#include "components/tap_target.h"
#include "database/bookmarked_question_db.h"
#include "database/db_connection.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/streak_db.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "dto/app_global_provider.h"
#include "dto/exam/exam_prepare_dto.h"
#include "dto/route_arguments.h"
#include "entry/page_routes.h"
#include "enums/streak_type.h"
#include "fragments/home/side_drawer.h"
#include "fragments/streak/streak_button.h"
#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "layout/platform_layout.h"
#include "layout/platform/platform_state_manager.h"
#include "models/thread.h"
#include "pages/events/select_event_course_fragment.h"
#include "pages/events/select_event_course_page.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "pages/home/home_page.h"
#include "pages/results/list_saved_results_page.h"
#include "pages/home/home_tab.h"
#include "dialogs/select_class_dialog.h"
#include "pages/practice/select_practice_topic_page.h"
#include "dialogs/select_time_dialog.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/list_tlc_chapters.h"
#include "pages/study/materials/load_study_materials.h"
#include "pages/user_details/user_details_page.h"
#include "support/performance_analysis/course_topic_performance.h"
#include "support/performance_analysis/retake_exam.h"
#include "support/prefs/prefs_handler.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/sliced_build.h"
#include "support/route/app_start.h"
#include "support/route/controller_registry.h"
#include "support/route/route_generator.h"
#include "util/core/app_paths.h"
#include "util/core/partner_code.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using namespace wf;

namespace wf::test::screens {

// What a row measures: the pixels of `grabbed` (a window, or the dialog itself), the texts of
// `within` (all of `grabbed` when null).
struct Shown {
  // Guarded pointers, because a screen can be deleted while it loads or when a dialog closes
  // itself. The pointer then turns null, and the test reports "the screen closed" instead of
  // reading a dead widget. A row that can't open its screen hands back an empty Shown, which fails
  // at the first check after open().
  QPointer<QWidget> grabbed;
  // Narrows what is searched, not what is pictured: a sheet's panel is searched alone, but its
  // backdrop is still read from the picture of `grabbed`. If it is null, or its widget has gone by
  // the time of the measure, the whole of `grabbed` is searched.
  QPointer<QWidget> within;
};

// What a row's open() works with, built anew by everyScreenReadsAndFits for one row. It holds
// references, so it must not outlive that call. The web service is the one the whole class shares,
// while the navigator and `held` belong to the row.
struct Stage {
  RootNavigator& root;
  FakeWebService& service;
  std::vector<std::shared_ptr<void>>& held;  // what the row keeps alive until its pages are gone
  Navigator& nav() const { return *root.nav; }
  Shown page() const { return {root.nav.get(), nullptr}; }
};

// One screen of the table in rows(). The test runs `applies` first, then calls `open` once, or at
// each of the three sizes when perSize is set, and hands what comes back to settleScreen and
// measure.
struct Row {
  // Has three uses, so renaming a row reaches further than this table: it is the tag of the test's
  // data row, the text rowOfRoute() points at, and the stem of the picture's name.
  const char* name;
  // With perSize set this runs three times on the same navigator. Such rows therefore look for the
  // page they left open and put just the menu, dialog or drawer up again, rather than stacking a
  // second page on the first.
  std::function<Shown(Stage&)> open;
  // Opened again at each size: a dialog takes its size as it opens.
  bool perSize = false;
  // Whether the edition has the screen; none: every edition.
  std::function<bool()> applies = {};
};

// Declared ahead of its definition because the "saved result menu" row has to wait for its list in
// the middle of opening.
bool settleScreen(QWidget* in);

// The four subjects of a real sitting, scored: the longest result.
std::shared_ptr<Exam> scoredFourSubjects() {
  // Subject ids 1 to 4 get the second ids 101, 201, 301 and 401, from id * 100 + 1. A new exam is
  // built at each call, unlike the one storedResult() keeps. It is prepared before it is answered
  // and scored.
  std::vector<ExamCoursePtr> subjects;
  for (int id : {1, 2, 3, 4}) subjects.push_back(sampleSubject(id, id * 100 + 1, 5));
  auto exam = std::make_shared<Exam>(120, subjects, QStringLiteral("Ada"), ExamOptions{.mode = QStringLiteral("exam")});
  exam->prepareForStart();
  answerAndScore(*exam, Answered::Some);
  return exam;
}

// A scored exam stored as a saved result (once per database).
std::shared_ptr<ExamResult> storedResult() {
  // One exam serves the whole process, so its reference stays the same and a later call finds the
  // result by that reference again, even after a row has moved to an empty database.
  static std::shared_ptr<Exam> exam = scoredSampleExam(Answered::Some);
  WF_FINISH(ExamResultDb().createExamResultAndChildren(*exam->examResult));
  auto stored = ExamResultDb().fetchByReference(exam->examResult->reference);
  WF_FINISH(stored);
  // The copy read back is preferred, since it is what the pages would load. If the lookup finds
  // nothing, the result in memory stands in, so the caller gets a usable object either way.
  return std::make_shared<ExamResult>(stored.result().value_or(*exam->examResult));
}

// Bookmarks the first question of the first session of subject 2, so the sample bank must hold at
// least one of each: front() on an empty list is undefined. The bookmark is built at each call but
// stored just when the table is empty, which keeps the bookmarks list at one row however many rows
// call this. What comes back is the object built here, not one read from the database.
std::shared_ptr<BookmarkedQuestion> storedBookmark() {
  const Course course = sampleCourse(2);
  FileReaderJson reader(QStringLiteral("main"));
  auto sessions = reader.listCourseSessions(2);
  WF_FINISH(sessions);
  const CourseSession session = sessions.result().front();
  auto questions = reader.listQuestions(session.id);
  WF_FINISH(questions);
  auto bookmark = std::make_shared<BookmarkedQuestion>(
      BookmarkedQuestion::fromQuestion(QStringLiteral("main"), course, &session, questions.result().front()));
  auto all = BookmarkedQuestionDb().fetchAll();
  WF_FINISH(all);
  if (all.result().empty()) WF_FINISH(BookmarkedQuestionDb().create(*bookmark));
  return bookmark;
}

// A topic of the subject by its place in the bank's list. at() throws when the index is past the
// end, so a bank with too few topics stops the row at once instead of giving it a stray topic.
Topic sampleTopic(int courseId, int index = 0) {
  auto topics = FileReaderJson(QStringLiteral("main")).getTopics(courseId);
  WF_FINISH(topics);
  return topics.result().at(size_t(index));
}

// Answers to the first questions of a subject: the performance pages show their figures.
void storedAttempts(int courseId) {
  // Stores up to six attempts from the subject's first session; a shorter session simply gives
  // fewer. The session list must not be empty.
  FileReaderJson reader(QStringLiteral("main"));
  auto sessions = reader.listCourseSessions(courseId);
  WF_FINISH(sessions);
  auto questions = reader.listQuestions(sessions.result().front().id);
  WF_FINISH(questions);
  int i = 0;
  for (const Question& q : questions.result()) {
    // The counter is raised in the test itself, so the body sees 1 to 6. Odd turns store the right
    // answer and even ones "Z" marked wrong: of six attempts, 1, 3 and 5 are right and 2, 4 and 6
    // wrong, which gives the performance pages both kinds to show.
    if (i++ >= 6) break;
    QuestionAttempt a;
    a.course_id = courseId;
    a.course_session_id = q.course_session_id;
    a.question_id = q.id;
    a.topic_id = q.topic_id;
    a.attempt = i % 2 ? q.answer : QStringLiteral("Z");
    a.is_correct = i % 2;
    WF_FINISH(QuestionAttemptDb().updateOrCreate(a));
  }
}

// A past run of three days and a current one of two: the streak counter and its sheet show both.
void storedStreaks() {
  // Days already recorded are left alone, so the pattern is written once per database and a second
  // caller doesn't add to it.
  auto last = StreakDb().last();
  WF_FINISH(last);
  if (last.result()) return;
  // Read once for the whole loop: were it read at each step, midnight passing in between could
  // shift a day and open or close a gap in the runs.
  const QDateTime now = QDateTime::currentDateTime();
  // Counted back from today and written oldest first: 10, 9 and 8 days ago make the finished run
  // of three, the gap from 7 to 2 breaks it, and yesterday with today makes the current run of
  // two.
  for (int daysAgo : {10, 9, 8, 1, 0})
    WF_FINISH(StreakDb().recordPracticeDay(name(StreakType::exam), now.addDays(-daysAgo)));
}

// The run's database unusable while the row lives (its pages fail to read).
void unusableDatabase(Stage& s, const QString& tag) { s.held.push_back(std::make_shared<BrokenRunDatabase>(tag)); }

// An empty database for this row: the next ones fill what they need again.
void emptyDatabase(const QString& tag) {
  // The data directory changes before the connection restarts, so that the database opened next is
  // the one in the new directory. `tag` names that directory for the row.
  freshDataDir(tag);
  db::DbConnection::instance().restartForTests();
}

// Has the id and title of the first thread serveForum() lists, and goes through Thread::fromJson
// as a reply would. The thread page gets it as its route argument, so its text can show even when
// the comments fail to load.
std::shared_ptr<Thread> sampleThread() {
  return std::make_shared<Thread>(Thread::fromJson(
      parseJson(FakeForum::thread(1, "Past questions for Physics", "Where can I find the 2019 papers with answers?",
                                  FakeForum::author("chidinma"), 2, 3))));
}

// Call it before the page opens, as the page may ask for its threads at once. The two threads
// differ on purpose: one has counts above zero, the other has zeros. The replies hold until init()
// resets them for the next test.
void serveForum(FakeWebService& service) {
  service.setReply("GET", "/forum/api/threads",
                   FakeForum::ok(FakeForum::page(
                       {FakeForum::thread(1, "Past questions for Physics", "Where are the 2019 papers?",
                                          FakeForum::author("chidinma"), 2, 3),
                        FakeForum::thread(2, "How do I study Literature?", "Which novels come out this year?",
                                          FakeForum::author("emeka", false), 0, 0)})));
  service.setReply("GET", "/forum/api/threads/{thread}/posts",
                   FakeForum::ok(FakeForum::page(
                       {FakeForum::post(5, 1, "Check the study materials tab.", FakeForum::author("tunde"), 4, 1),
                        FakeForum::post(6, 1, "Thank you!", FakeForum::author("ada"))})));
}

// Dates and names are passed as ready JSON: the raw string R"("...")" keeps its own quotation
// marks, which is what lets a bare null stand in the same place.
void serveEvents(FakeWebService& service) {
  const QByteArray events =
      "[" + eventJson({.id = 1, .title = "UTME Mock Challenge (July)", .createdAt = R"("2026-06-01 11:00:00")"}) + "," +
      eventJson({.id = 3, .title = "May Challenge", .status = "ended", .createdAt = R"("2026-05-01 10:00:00")"}) + "]";
  service.setReply("GET", "/api/offline-app/challenge/events",
                   FakeReply::json(envelopeAt(events, R"("2026-06-01 10:30:00")")));
  // The first entry has a text in its first place and null in its second, the second entry the
  // reverse, so both ways of naming a candidate are drawn. The totals agree with the subjects: 6 +
  // 6 = 12 of 10 + 10 = 20 in the first entry, 25 of 40 in the second.
  service.setReply(
      "GET", "/api/offline-app/challenge/leader-board/{event}",
      FakeReply::envelope(
          true, "Done",
          pageOf(boardEntry("\"chidinma_okafor\"", "null",
                            boardSubject(101, 1, "ENGLISH", 10, 6) + "," + boardSubject(201, 2, "MATHEMATICS", 10, 6),
                            12, 20) +
                 "," + boardEntry("null", "\"Ada Obi\"", boardSubject(101, 1, "ENGLISH", 40, 25), 25, 40))));
}

// Both methods are made to fail, so a row need not know which one its page uses. The body is HTML
// with status 500, not the JSON the pages expect, so the failure texts are measured against the
// kind of reply a broken server gives.
void serveFailure(FakeWebService& service, const QString& path) {
  service.setReply("GET", path, FakeReply::html(500, "<h1>Server Error</h1>"));
  service.setReply("POST", path, FakeReply::html(500, "<h1>Server Error</h1>"));
}

// The first visible child of type T at any depth, or null. isVisible() also needs the ancestors to
// be shown, so a control on a hidden tab is passed over. Callers turn null into an empty Shown,
// which fails the row.
template <class T>
T* shownChild(QWidget* in) {
  for (T* w : in->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// A page under the dialogs: the home page, as most dialogs open over it.
Shown overHome(Stage& s, const std::function<QWidget*(QWidget* page)>& open) {
  // The home page is pushed just the first time. These rows open again at each size, and by then
  // closeOverlays() has rejected the last dialog while the page is still there. `open` must return
  // the dialog it shows, since that widget alone is pictured and measured.
  if (!s.nav().currentPage()) s.nav().pushNamed(QStringLiteral("/home"));
  QWidget* dialog = open(s.nav().currentPage());
  return {dialog, nullptr};
}

// The place of a tab of the home page in this edition.
std::optional<int> tabIndex(const QString& label) {
  // No value means this edition has no such tab. The forum row's `applies` turns that into a skip.
  const auto& tabs = main_page_components::tabPages();
  for (int i = 0; i < int(tabs.size()); ++i)
    if (tabs[size_t(i)].label == label) return i;
  return std::nullopt;
}

// Builds the page directly rather than by its route, so that a tab can be named. With no tab
// given, HomePage picks its own first one.
HomePage* openHome(Stage& s, std::optional<int> tab = std::nullopt) {
  auto* home = new HomePage(tab);
  s.nav().push(home);
  return home;
}

// Leaves an exam open with an answer given, so the screens show a chosen option. The order
// matters: the answer goes to whatever coursePage() is after the subject change and the N key. The
// page comes back through `page` for the rows that submit it.
std::shared_ptr<Exam> examWithAnswer(Stage& s, ExamPage*& page, const QString& mode = QStringLiteral("exam")) {
  auto exam = sampleExam(mode);
  page = new ExamPage(exam);
  s.nav().push(page);
  page->selectSubject(1);
  QTest::keyClick(page, Qt::Key_N);
  page->coursePage()->answer(QStringLiteral("B"));
  return exam;
}

std::shared_ptr<Event> challenge(int subjects = 2) {
  return makeEvent({.id = 2, .title = "Science Challenge", .subjects = subjects});
}

// The table is built at first use and kept for the whole run, so the index the data function
// stores stays good. Rows share one process and often one database, yet any of them may be run
// alone. Each therefore stores or empties what it depends on itself, and new rows should do the
// same.
const std::vector<Row>& rows() {
  static const std::vector<Row> all = {
      // The home page and its tabs, the drawer, the streak sheet.
      {"home",
       [](Stage& s) {
         openHome(s);
         return s.page();
       }},
      {"home forum tab",
       [](Stage& s) {
         // The replies are set before the home page exists, since its forum tab may ask for
         // threads as soon as it is built.
         serveForum(s.service);
         openHome(s, tabIndex("Forum"));
         return s.page();
       },
       false, [] { return tabIndex("Forum").has_value(); }},
      {"home profile tab",
       [](Stage& s) {
         openHome(s, tabIndex("Profile"));
         return s.page();
       }},
      {"drawer",
       [](Stage& s) -> Shown {
         // Opened again at each size on the same home page, because the home has a mobile and a
         // desktop form and the drawer belongs to whichever the width calls for.
         auto* home = qobject_cast<HomePage*>(s.nav().currentPage());
         if (!home) home = openHome(s);
         // The window has just been resized. Handling the pending events lets the home page change
         // form before it is asked which one it has.
         QCoreApplication::processEvents();
         // On the mobile form the drawer has to be opened; the desktop form's is taken as it
         // stands. Both are pictured inside the whole navigator, so the colours behind them are
         // the real ones.
         if (HomeMobileForm* mobile = home->mobileForm()) {
           mobile->openDrawer();
           return {s.root.nav.get(), mobile->drawer()};
         }
         return {s.root.nav.get(), home->desktopForm()->drawer()};
       },
       true},
      {"streak sheet",
       [](Stage& s) -> Shown {
         // The days are stored before the home page is built, so its counter has figures to show
         // from the start.
         storedStreaks();
         if (!s.nav().currentPage()) openHome(s);
         QCoreApplication::processEvents();
         // The button is looked for among the visible ones, as a page may hold more than one and a
         // click should go to the one a candidate sees.
         auto* streak = shownChild<StreakButton>(s.nav().currentPage());
         if (!streak) return {};
         streak->click();
         ModalBottomSheet* sheet = ModalBottomSheet::current();
         if (!sheet) return {};
         return {s.root.nav.get(), sheet->panel()};
       }},
      {"message bar",
       [](Stage& s) {
         openHome(s);
         SnackBar::show(s.nav().currentPage(),
                        QStringLiteral("The server could not complete the request (status 500)."));
         return Shown{s.root.nav.get(), SnackBar::current()};
       }},
      {"tutor tab",
       [](Stage& s) {
         // The fragment is put in a bare PlatformLayout, so it is measured by itself and not
         // through the home page's tabs.
         s.nav().push(new PlatformLayout({.body = new TutorExamPageFragment, .title = QStringLiteral("Tutor")}));
         return s.page();
       }},
      {"splash",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/"));
         return s.page();
       }},
      {"user details, new user",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/user-details-page"));
         return s.page();
       }},
      {"user details, a user",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/user-details-page"),
                           std::make_shared<User>(User("Ada Obi", "08030000000", "ada")));
         return s.page();
       }},
      {"user details, errors",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/user-details-page"));
         // Submitting the untouched form brings out its error texts, which would not otherwise be
         // on the screen.
         if (auto* page = qobject_cast<UserDetailsPage*>(s.nav().currentPage())) page->submit();
         return s.page();
       }},
      {"contact",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/contact-us-page"));
         return s.page();
       }},
      {"feedback",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/feedback-page"));
         return s.page();
       }},
      {"drop-down list open",
       [](Stage& s) -> Shown {
         // Keeps the feedback page between sizes and opens the list afresh, since closeOverlays()
         // hid it before the resize.
         if (!s.nav().currentPage()) s.nav().pushNamed(QStringLiteral("/feedback-page"));
         auto* drop = shownChild<OutlinedDropdownButton>(s.nav().currentPage());
         if (!drop) return {};
         drop->comboBox()->showPopup();
         // An open list lives in a window of its own, not in the page's. That window has to be
         // grabbed, or the picture would show just the closed drop-down.
         return {drop->comboBox()->view()->window(), nullptr};
       },
       true},
      {"reminder settings",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/practice-reminder-settings"));
         return s.page();
       }},
      {"notification test",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/notification-test-page"));
         return s.page();
       }},
      {"notifications",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/notifications-page"));
         return s.page();
       }},
      {"notifications failed",
       [](Stage& s) {
         // The database is emptied first, so that notices an earlier row's page may have kept
         // can't fill the list and hide the failure.
         emptyDatabase("notifications_failed");
         serveFailure(s.service, "/api/announcements/{lastId}");
         s.nav().pushNamed(QStringLiteral("/notifications-page"));
         return s.page();
       }},
      {"error page",
       [](Stage& s) {
         // No such route exists; the name is made up to bring out the page shown for unknown
         // names.
         s.nav().pushNamed(QStringLiteral("/no-such-page"));
         return s.page();
       }},

      // The mock exam's road.
      {"subject choice",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/select-exam-course-page"), QStringLiteral("main"));
         auto* page = qobject_cast<SelectExamCoursePage*>(s.nav().currentPage());
         // The page says itself when its subjects have arrived. Waiting here keeps an unfinished
         // list from being measured, and a wait that runs out fails the row as not opened.
         if (!page || !QTest::qWaitFor([&] { return !page->isLoading(); }, kWaitMs)) return Shown{};
         return s.page();
       }},
      {"subject choice, ticked",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/select-exam-course-page"), QStringLiteral("main"));
         auto* page = qobject_cast<SelectExamCoursePage*>(s.nav().currentPage());
         // The subjects can be ticked only after the page has loaded them. At most the first two
         // are ticked, and the size check keeps a shorter list in range.
         if (page && QTest::qWaitFor([&] { return !page->isLoading(); }, kWaitMs) && page->courses())
           for (size_t i = 0; i < 2 && i < page->courses()->size(); ++i) page->onCourseSelected((*page->courses())[i]);
         return s.page();
       }},
      {"literature subject choice",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/select-exam-course-page"), QStringLiteral("literature"));
         auto* page = qobject_cast<SelectExamCoursePage*>(s.nav().currentPage());
         if (!page || !QTest::qWaitFor([&] { return !page->isLoading(); }, kWaitMs)) return Shown{};
         return s.page();
       }},
      {"exam preparation",
       [](Stage& s) {
         auto dto = std::make_shared<ExamPrepareDto>();
         dto->examCourses = {sampleSubject(1, 101, 5), sampleSubject(2, 201, 5)};
         dto->username = QStringLiteral("Ada Obi");
         dto->contentType = QStringLiteral("main");
         dto->controller->duration = 60;
         s.nav().pushNamed(QStringLiteral("/prepare-exam-page"), dto);
         return s.page();
       }},
      {"exam preparation, four subjects, the longest timer",
       [](Stage& s) {
         auto dto = std::make_shared<ExamPrepareDto>();
         for (int id : {1, 2, 3, 4}) dto->examCourses.push_back(sampleSubject(id, id * 100 + 1, 5));
         // The fourth subject is marked random, so the list shows that state beside three ordinary
         // ones.
         dto->examCourses.back()->isRandom = true;
         dto->username = QStringLiteral("Chidinma Okafor-Adeyemi");
         dto->contentType = QStringLiteral("main");
         // 10 * 60 + 55 is 655, against 60 in the row above: with four subjects and a long double
         // name, the widest texts this page is measured with.
         dto->controller->duration = 10 * 60 + 55;
         s.nav().pushNamed(QStringLiteral("/prepare-exam-page"), dto);
         return s.page();
       }},
      {"exam",
       [](Stage& s) {
         ExamPage* page;
         examWithAnswer(s, page);
         return s.page();
       }},
      {"exam, study mode",
       [](Stage& s) {
         ExamPage* page;
         examWithAnswer(s, page, QStringLiteral("study"));
         return s.page();
       }},
      {"exam question menu",
       [](Stage& s) -> Shown {
         // At the second and third size the exam is already open, so it is kept and just its menu
         // is put up again.
         if (!qobject_cast<ExamPage*>(s.nav().currentPage())) {
           ExamPage* page;
           examWithAnswer(s, page);
         }
         auto* menu = s.nav().currentPage()->findChild<QMenu*>(QStringLiteral("QuestionTools"));
         auto* button = s.nav().currentPage()->findChild<QToolButton*>(QStringLiteral("MenuButton"));
         if (!menu || !button) return {};
         // popup() takes screen coordinates, so the point under the button's lower left corner is
         // mapped first. The menu is its own window and is returned as the thing to grab.
         menu->popup(button->mapToGlobal(QPoint(0, button->height())));
         return {menu, nullptr};
       },
       true},
      {"calculator sheet",
       [](Stage& s) -> Shown {
         if (!s.nav().currentPage()) {
           ExamPage* page;
           examWithAnswer(s, page);
         }
         ModalBottomSheet* sheet = Calculator::openSheet(s.nav().currentPage());
         if (!sheet) return {};
         return {s.root.nav.get(), sheet->panel()};
       }},
      {"result",
       [](Stage& s) -> Shown {
         ExamPage* page;
         examWithAnswer(s, page);
         page->submitNow();
         // The result dialog appears some time after submitNow(), so the row waits for it to exist
         // and to be visible before handing it over.
         if (!QTest::qWaitFor([&] { return page->resultDialog() && page->resultDialog()->isVisible(); }, kWaitMs))
           return Shown{};
         return {page->resultDialog(), nullptr};
       }},
      {"result, four subjects",  // opened at each size, as a candidate opens it there
       [](Stage& s) { return overHome(s, [](QWidget* p) { return ShowResultDialog::show(scoredFourSubjects(), p); }); },
       true},
      {"exam review",  // the submitted exam's page under its result, once that is closed
       [](Stage& s) {
         ExamPage* page;
         examWithAnswer(s, page);
         page->submitNow();
         if (!QTest::qWaitFor([&] { return page->resultDialog() && page->resultDialog()->isVisible(); }, kWaitMs))
           return Shown{};
         // Returns the page although the result still lies over it. The test measures and closes
         // dialogs open over a whole page before it measures the page, so the review is seen
         // uncovered.
         return s.page();
       }},
      {"exam preview",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/exam-preview-page"), storedResult());
         return s.page();
       }},
      {"subject review",
       [](Stage& s) {
         auto result = storedResult();
         // The route wants shared pointers inside its map, so the first subject's result is copied
         // into one of its own. The stored result must have at least one subject.
         auto course = std::make_shared<ExamCourseResult>(result->examCourseResults.front());
         s.nav().pushNamed(QStringLiteral("/exam-course-preview-page"),
                           RouteMap{{"exam_result", result}, {"exam_course_result", course}});
         return s.page();
       }},
      {"subject review, subject not in the library",
       [](Stage& s) {
         auto result = storedResult();
         // A copy again, which matters here: the id changed on the next line stays out of the
         // result that is passed beside it.
         auto course = std::make_shared<ExamCourseResult>(result->examCourseResults.front());
         course->course_id = 999;  // the failed read and its Try again on the review's tint
         s.nav().pushNamed(QStringLiteral("/exam-course-preview-page"),
                           RouteMap{{"exam_result", result}, {"exam_course_result", course}});
         return s.page();
       }},
      {"subject result details",
       [](Stage& s) {
         auto exam = scoredSampleExam(Answered::Some);
         s.nav().pushNamed(QStringLiteral("/subject-result-details-page"),
                           RouteMap{{"exam", exam}, {"exam_course", exam->exam_courses.front()}});
         return s.page();
       }},
      {"saved results",
       [](Stage& s) {
         storedResult();
         s.nav().pushNamed(QStringLiteral("/list-saved-result-page"));
         return s.page();
       }},
      {"saved result menu",
       [](Stage& s) -> Shown {
         // On the first call the list page is opened and settled in full, because the rows, and
         // the menu buttons in them, don't exist until the list has built them. Later sizes find
         // the page open and go straight to the menu.
         if (!qobject_cast<ListSavedResultsPage*>(s.nav().currentPage())) {
           storedResult();
           s.nav().pushNamed(QStringLiteral("/list-saved-result-page"));
           if (!settleScreen(&s.nav())) return {};
         }
         auto* item = shownChild<SavedResultMenuButton>(s.nav().currentPage());
         if (!item || !item->button()->menu()) return {};
         QMenu* menu = item->button()->menu();
         menu->popup(item->button()->mapToGlobal(QPoint(0, item->button()->height())));
         return {menu, nullptr};
       },
       true},
      {"saved results, none",
       [](Stage& s) {
         emptyDatabase("no_results");
         s.nav().pushNamed(QStringLiteral("/list-saved-result-page"));
         return s.page();
       }},
      {"saved results, database unusable",
       [](Stage& s) {
         // The broken database has to be in place before the page is pushed, as the page reads
         // when it opens. `held` keeps it broken until the row's pages are gone.
         unusableDatabase(s, "results_unusable");
         s.nav().pushNamed(QStringLiteral("/list-saved-result-page"));
         return s.page();
       }},
      {"event exam completed",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/event-exam-completed-message-page"));
         return s.page();
       }},

      // Practice and study.
      {"practice types",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/select-practice-type-page"));
         return s.page();
       }},
      {"practice topics",
       [](Stage& s) {
         auto arg = std::make_shared<SelectPracticeTopicArg>();
         arg->contentType = QStringLiteral("main");
         arg->course = sampleCourse(3);
         s.nav().pushNamed(QStringLiteral("/select-practice-topic-page"), arg);
         return s.page();
       }},
      {"practice topics, ticked",
       [](Stage& s) {
         auto arg = std::make_shared<SelectPracticeTopicArg>();
         arg->contentType = QStringLiteral("main");
         arg->course = sampleCourse(3);
         s.nav().pushNamed(QStringLiteral("/select-practice-topic-page"), arg);
         auto* page = qobject_cast<SelectPracticeTopicPage*>(s.nav().currentPage());
         // Topics can be ticked once they are loaded; the empty check guards front(). The screen
         // is returned in either case.
         if (page && QTest::qWaitFor([&] { return page->isLoaded(); }, kWaitMs) && !page->topics().empty())
           page->toggle(page->topics().front());
         return s.page();
       }},
      {"topic practice preparation",
       [](Stage& s) {
         auto arg = std::make_shared<SelectPracticeTopicArg>();
         arg->contentType = QStringLiteral("main");
         arg->course = sampleCourse(3);
         arg->addTopic(sampleTopic(3, 0));
         s.nav().pushNamed(QStringLiteral("/prepare-topic-practice-page"), arg);
         return s.page();
       }},
      {"flash cards",
       [](Stage& s) {
         auto dto = std::make_shared<FlashCardPracticeDto>();
         dto->course = sampleCourse(2);
         FileReaderJson reader(QStringLiteral("main"));
         auto sessions = reader.listCourseSessions(2);
         WF_FINISH(sessions);
         dto->courseSession = sessions.result().front();
         dto->numOfQuestions = 5;
         s.nav().pushNamed(QStringLiteral("/flash-card-practice-page"), dto);
         return s.page();
       }},
      {"study subjects grid",
       [](Stage& s) {
         // Nothing is open yet on a fresh navigator, so the navigator itself stands in for the
         // missing page. run() opens the subjects grid, which is how that route gets measured.
         LoadStudyMaterials().run(s.nav().currentPage() ? s.nav().currentPage() : &s.nav());
         return s.page();
       }},
      {"study subjects list",
       [](Stage& s) {
         auto detail = std::make_shared<ListCourseDetail>();
         detail->contentType = QStringLiteral("main");
         detail->title = QStringLiteral("Practice by Topic");
         s.nav().pushNamed(QStringLiteral("/list-courses-page"), detail);
         return s.page();
       }},
      {"study topics",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/list-topics-page"),
                           LoadStudyMaterials::getListTopicDetail(sampleCourse(2)));
         return s.page();
       }},
      {"study note",
       [](Stage& s) {
         const Course course = sampleCourse(2);
         s.nav().pushNamed(QStringLiteral("/display-html-page"),
                           LoadStudyMaterials::getHtmlPageFile(sampleTopic(2, 0), course));
         return s.page();
       }},
      {"study note failed",
       [](Stage& s) {
         auto failing = std::make_shared<HtmlPageFile>();
         failing->title = QStringLiteral("The Life Changer");
         failing->subtitle = QStringLiteral("chapter_11");
         // This loader reports a failure at once and leaves its other two callbacks alone, so the
         // page goes straight to its failure text without any file being touched.
         failing->loader = [](QWidget* page, HtmlPageFile::SetLoading, HtmlPageFile::SetContent) {
           DisplayHtmlPage::failureReporter(page)(ListTlcChapters::kChapterFailureTitle,
                                                  QStringLiteral("The chapter's file is missing or damaged."));
         };
         s.nav().pushNamed(QStringLiteral("/display-html-page"), failing);
         return s.page();
       }},
      {"literature novels",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/list-novel-page"));
         return s.page();
       }},
      {"literature chapters",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/list-tlc-chapters-page"));
         return s.page();
       }},
      {"bookmarks",
       [](Stage& s) {
         storedBookmark();
         s.nav().pushNamed(QStringLiteral("/list-bookmarked-questions-page"));
         return s.page();
       }},
      {"bookmarks, none",
       [](Stage& s) {
         emptyDatabase("no_bookmarks");
         s.nav().pushNamed(QStringLiteral("/list-bookmarked-questions-page"));
         return s.page();
       }},
      {"bookmarks, database unusable",
       [](Stage& s) {
         unusableDatabase(s, "bookmarks_unusable");
         s.nav().pushNamed(QStringLiteral("/list-bookmarked-questions-page"));
         return s.page();
       }},
      {"bookmark preview",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/preview-bookmarked-question-page"), storedBookmark());
         return s.page();
       }},

      // Performance.
      {"subject performance",
       [](Stage& s) {
         storedAttempts(2);
         // Some route names, like this one, have no leading slash. They must be written exactly as
         // the route table has them, or the error page opens instead.
         s.nav().pushNamed(QStringLiteral("course-performance-page"));
         return s.page();
       }},
      {"subject performance, none",
       [](Stage& s) {
         emptyDatabase("no_attempts");
         s.nav().pushNamed(QStringLiteral("course-performance-page"));
         return s.page();
       }},
      {"subject performance, database unusable",
       [](Stage& s) {
         unusableDatabase(s, "performance_unusable");
         s.nav().pushNamed(QStringLiteral("course-performance-page"));
         return s.page();
       }},
      {"topic performance",
       [](Stage& s) {
         storedAttempts(2);
         s.nav().pushNamed(QStringLiteral("topic-performance-page"), std::make_shared<Course>(sampleCourse(2)));
         return s.page();
       }},
      {"topic performance detail",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("topic-performance-detail-page"),
                           std::make_shared<CourseTopicPerformance>(
                               CourseTopicPerformance{sampleCourse(2), sampleTopic(2, 0), UserPerformance(5, 2, 20)}));
         return s.page();
       }},
      {"retake preparation",
       [](Stage& s) {
         auto courses = FileReaderJson(QStringLiteral("main")).listCourses();
         WF_FINISH(courses);
         s.nav().pushNamed(QStringLiteral("/prepare-retake-exam-page"),
                           RetakeExamDto::make(courses.result().front(), {}, Topic()));
         return s.page();
       }},
      {"retake preparation, a topic's failed questions",
       [](Stage& s) {
         // 125 attempts with the ids 1 to 125. Left at their default, the ids would all be equal
         // and the attempts would look like one question failed many times.
         std::vector<QuestionAttempt> failed(125);
         for (int i = 0; i < int(failed.size()); ++i) failed[size_t(i)].question_id = i + 1;
         s.nav().pushNamed(QStringLiteral("/prepare-retake-exam-page"),
                           RetakeExamDto::make(sampleCourse(2), failed, sampleTopic(2, 0)));
         return s.page();
       }},

      // The forum.
      {"forum threads",
       [](Stage& s) {
         serveForum(s.service);
         s.nav().pushNamed(QStringLiteral("/forum-list-threads"));
         return s.page();
       }},
      {"forum threads, none",
       [](Stage& s) {
         s.service.setReply("GET", "/forum/api/threads", FakeForum::ok(FakeForum::page({})));
         s.nav().pushNamed(QStringLiteral("/forum-list-threads"));
         return s.page();
       }},
      {"forum threads failed",
       [](Stage& s) {
         serveFailure(s.service, "/forum/api/threads");
         s.nav().pushNamed(QStringLiteral("/forum-list-threads"));
         return s.page();
       }},
      {"forum thread",
       [](Stage& s) {
         serveForum(s.service);
         s.nav().pushNamed(QStringLiteral("/forum-show-threads"), sampleThread());
         return s.page();
       }},
      {"forum thread, comments failed",
       [](Stage& s) {
         // Just the comments fail. The thread's own text comes from the route argument, so the
         // page shows it above the failure.
         serveFailure(s.service, "/forum/api/threads/{thread}/posts");
         s.nav().pushNamed(QStringLiteral("/forum-show-threads"), sampleThread());
         return s.page();
       }},
      {"forum new thread",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/forum-create-thread"));
         return s.page();
       }},

      // Events.
      {"challenges",
       [](Stage& s) {
         serveEvents(s.service);
         s.nav().pushNamed(QStringLiteral("list-challenge-events"));
         return s.page();
       }},
      {"challenges, none",
       [](Stage& s) {
         s.service.setReply("GET", "/api/offline-app/challenge/events",
                            FakeReply::json(envelopeAt("[]", R"("2026-06-01 10:30:00")")));
         s.nav().pushNamed(QStringLiteral("list-challenge-events"));
         return s.page();
       }},
      {"challenges failed",
       [](Stage& s) {
         serveFailure(s.service, "/api/offline-app/challenge/events");
         s.nav().pushNamed(QStringLiteral("list-challenge-events"));
         return s.page();
       }},
      {"leader board",
       [](Stage& s) {
         serveEvents(s.service);
         s.nav().pushNamed(QStringLiteral("list-challenge-leaderboard-page"), challenge());
         return s.page();
       }},
      {"leader board, none",
       [](Stage& s) {
         s.service.setReply("GET", "/api/offline-app/challenge/leader-board/{event}",
                            FakeReply::envelope(true, "Done", pageOf("")));
         s.nav().pushNamed(QStringLiteral("list-challenge-leaderboard-page"), challenge());
         return s.page();
       }},
      {"leader board failed",
       [](Stage& s) {
         serveFailure(s.service, "/api/offline-app/challenge/leader-board/{event}");
         s.nav().pushNamed(QStringLiteral("list-challenge-leaderboard-page"), challenge());
         return s.page();
       }},
      {"challenge subjects, ticked",
       [](Stage& s) {
         // Ticked by a real mouse click on a line of the checklist, so the click handling and the
         // ticked look are both exercised. The page is built directly from the event.
         auto* page = new SelectChallengeCoursesPage(challenge());
         s.nav().push(page);
         QTest::mouseClick(page->checklist()->line(1), Qt::LeftButton);
         return s.page();
       }},
      {"event subjects",
       [](Stage& s) {
         s.nav().pushNamed(QStringLiteral("/select-event-courses"), makeEvent({.id = 5, .title = "Tutor's test"}));
         return s.page();
       }},

      // Dialogs, over the page that opens them.
      {"submit dialog",
       [](Stage& s) { return overHome(s, [](QWidget* p) { return SubmitExamDialog::show([] {}, false, p); }); }, true},
      {"report error dialog",
       [](Stage& s) {
         return overHome(s, [](QWidget* p) {
           auto exam = sampleExam();
           const ExamCourse& course = *exam->exam_courses[0];
           return ErrorReportDialog::showFor(course, (*course.questions)[0], p->window());
         });
       },
       true},
      {"pending exam dialog",
       [](Stage& s) { return overHome(s, [](QWidget* p) { return NotifyPendingExamDialog::show(p); }); }, true},
      {"select subjects dialog",
       [](Stage& s) {
         return overHome(s, [](QWidget* p) {
           return SelectUserSubjectsDialog::show(
               {}, [](const auto&) {}, p);
         });
       },
       true},
      {"select class dialog",
       [](Stage& s) { return overHome(s, [](QWidget* p) { return SelectClassDialog::showDialog(p); }); }, true},
      {"select time dialog",
       [](Stage& s) {
         return overHome(s, [](QWidget* p) {
           // A fixed date and time keep the picture and the widths of its texts the same on each
           // run.
           return SelectTimeDialog::show(
               QDateTime(QDate(2024, 3, 9), QTime(7, 30)), [](const QDateTime&) {}, p);
         });
       },
       true},
      {"delete confirmation",
       [](Stage& s) {
         return overHome(s, [](QWidget* p) {
           return ConfirmDialog::show(
               "Delete", "Delete this bookmark?", [] {}, p);
         });
       },
       true},
      {"flash-card subjects dialog",
       [](Stage& s) { return overHome(s, [](QWidget* p) { return showFlashCardDialog(p); }); }, true},
      {"print preview",
       [](Stage& s) {
         return overHome(
             s, [](QWidget* p) { return PrintPreviewDialogue::generalPop(scoredSampleExam(Answered::Some), p); });
       },
       true},
      {"message dialog",
       [](Stage& s) {
         return overHome(
             s, [](QWidget* p) { return MessageDialog::show({.title = "Not saved", .message = "Try again"}, p); });
       },
       true},
      {"link not opened",
       [](Stage& s) {
         return overHome(s, [](QWidget* p) {
           return LinkNotOpened::show({.kind = NotOpened::Kind::Link, .text = "https://www.jamb.gov.ng/syllabus"}, p);
         });
       },
       true},
  };
  return all;
}

// The row that measures each page of the route table.
const std::map<QString, const char*>& rowOfRoute() {
  // Keys are names from the route table, values are the exact text of a Row::name. Where several
  // rows show one page, the one with content is named. A few rows build their page without the
  // route, such as "exam". everyRouteHasARow fails on a route left out here, or one whose value no
  // row bears.
  static const std::map<QString, const char*> map = {
      {"/home", "home"},
      {"/", "splash"},
      {"/user-details-page", "user details, a user"},
      {"/select-event-courses", "event subjects"},
      {"/exam-page", "exam"},
      {"/select-exam-course-page", "subject choice"},
      {"/prepare-exam-page", "exam preparation"},
      {"/feedback-page", "feedback"},
      {"/list-saved-result-page", "saved results"},
      {"/list-bookmarked-questions-page", "bookmarks"},
      {"/list-novel-page", "literature novels"},
      {"/list-tlc-chapters-page", "literature chapters"},
      {"/select-practice-type-page", "practice types"},
      {"/display-html-page", "study note"},
      {"/list-courses-page", "study subjects list"},
      {"/list-courses-grid-page", "study subjects grid"},
      {"/list-topics-page", "study topics"},
      {"/select-practice-topic-page", "practice topics"},
      {"/prepare-topic-practice-page", "topic practice preparation"},
      {"/exam-preview-page", "exam preview"},
      {"/exam-course-preview-page", "subject review"},
      {"/preview-bookmarked-question-page", "bookmark preview"},
      {"/event-exam-completed-message-page", "event exam completed"},
      {"list-challenge-events", "challenges"},
      {"select-challenge-courses", "challenge subjects, ticked"},
      {"list-challenge-leaderboard-page", "leader board"},
      {"/subject-result-details-page", "subject result details"},
      {"/prepare-retake-exam-page", "retake preparation"},
      {"/contact-us-page", "contact"},
      {"/forum-create-thread", "forum new thread"},
      {"/forum-list-threads", "forum threads"},
      {"/forum-show-threads", "forum thread"},
      {"course-performance-page", "subject performance"},
      {"topic-performance-page", "topic performance"},
      {"topic-performance-detail-page", "topic performance detail"},
      {"/practice-reminder-settings", "reminder settings"},
      {"/flash-card-practice-page", "flash cards"},
      {"/notifications-page", "notifications"},
      {"/notification-test-page", "notification test"},
  };
  return map;
}

// Waits, within a limit, until no wait block shows in `in`; then builds every row of its lists
// and lets the layouts settle. False when it still waits.
bool settleScreen(QWidget* in) {
  // Looked up afresh on each call, since loading blocks and list builders come and go while the
  // page fills. A hidden loading block doesn't count; a running build does, whether or not its
  // list is in view.
  auto waiting = [in] {
    for (Loading* l : in->findChildren<Loading*>())
      if (l->isVisible()) return true;
    // A list still building its rows, a slice a turn.
    for (SlicedBuild* b : in->findChildren<SlicedBuild*>())
      if (b->isRunning()) return true;
    return false;
  };
  // What the screen holds: settled once two looks in a row find the same.
  auto holds = [in] {
    // The number of widgets, then for each lazy list its built rows and whether it shows. A page
    // of 140 widgets with one visible list of 12 built rows gives {140, 12, 1}.
    QList<int> counts{int(in->findChildren<QWidget*>().size())};
    for (LazyItemView* view : in->findChildren<LazyItemView*>()) counts << view->builtCount() << int(view->isVisible());
    return counts;
  };
  QElapsedTimer clock;
  clock.start();
  // Starts empty, while holds() gives at least one number, so the first look can't match and a
  // screen needs at least two quiet looks before it counts as settled.
  QList<int> before;
  while (clock.elapsed() < kWaitMs) {
    // Waits before the first look too: a page just pushed may not have put up its loading block
    // yet and would pass for finished.
    QTest::qWait(20);  // what a job or a reply brings arrives
    if (waiting()) continue;
    // Rows out of view are built as well, so their texts and buttons are part of the measure and
    // not just those a candidate sees before scrolling.
    for (LazyItemView* view : in->findChildren<LazyItemView*>())
      if (view->isVisible()) view->buildAll();
    // A layout that changes its size asks its parent to lay out again, through another posted
    // request. Three rounds let such a change travel outwards through nested layouts before the
    // widgets are counted.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
    // Building the rows or running the events may itself have started more loading, so the
    // question is asked again before this look is allowed to count.
    if (waiting()) continue;
    const QList<int> now = holds();
    if (now == before) return true;
    before = now;
  }
  return false;
}

// The visible DialogFrame windows, gathered into a list of their own, so the caller can close
// dialogs while going through it.
QList<DialogFrame*> openDialogs() {
  QList<DialogFrame*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<DialogFrame*>(w); d && d->isVisible()) out << d;
  return out;
}

// Where a scroll bar sits, for a fault: its area's class and name, or the bar's own.
QString scrollBarPlace(const QScrollBar* bar) {
  // Climbs from the bar to the nearest scroll area, then on to the nearest ancestor with a name.
  // Names that start with "qt_" are passed over, because Qt gives them to its own inner widgets
  // and they wouldn't tell a reader where to look.
  for (const QObject* o = bar; o; o = o->parent())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(o)) {
      const QString name = area->objectName().isEmpty() ? QString() : " " + area->objectName();
      QString owner;
      for (const QObject* up = area->parent(); up && owner.isEmpty(); up = up->parent())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith("qt_")) owner = " in " + up->objectName();
      return QString::fromLatin1(area->metaObject()->className()) + name + owner;
    }
  return QString::fromLatin1(bar->metaObject()->className()) + " " + bar->objectName();
}

// What a bar lies on: where it shows in the picture, the commonest colour of its edge (the
// thumb keeps 2 px from it, so the edge is the clear track); else the fill it was styled for;
// else white.
QColor backdropOf(QScrollBar* bar, QWidget* grabbed, const QImage& shot) {
  // The picture helps only if the bar is in it. `bar == grabbed` is asked separately because
  // isAncestorOf() is false for the widget itself.
  if (bar->isVisible() && !shot.isNull() && (bar == grabbed || grabbed->isAncestorOf(bar))) {
    const QRect box(bar->mapTo(grabbed, QPoint(0, 0)), bar->size());
    // A strip one pixel thick: the left column of an upright bar or the top row of a sideways one.
    // It is cut to the picture, so a bar partly outside can't lead to reading pixels that don't
    // exist.
    const QRect edge = (bar->orientation() == Qt::Vertical ? QRect(box.left(), box.top(), 1, box.height())
                                                           : QRect(box.left(), box.top(), box.width(), 1)) &
                       shot.rect();
    // The alpha byte is set to opaque before counting, so that one colour isn't split into several
    // entries. The commonest wins, which lets a few pixels of something else on the edge do no
    // harm.
    QHash<QRgb, int> counts;
    for (int y = edge.top(); y <= edge.bottom(); ++y)
      for (int x = edge.left(); x <= edge.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000];
    QRgb most = qRgb(255, 255, 255);
    int mostCount = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
      if (it.value() > mostCount) most = it.key(), mostCount = it.value();
    // An edge wholly outside the picture leaves nothing counted; the answer then comes from the
    // bar's property below, not from the white that `most` started with.
    if (mostCount > 0) return QColor::fromRgb(most);
  }
  const QVariant under = bar->property(kScrollBarUnder);
  return under.isValid() ? under.value<QColor>() : QColor(Qt::white);
}

// Every scroll bar of a screen that can show, shown yet or not (a field's bar appears once its
// text overflows, a list's once it is long), in the one look: 10 px across, no arrow buttons and
// a filled thumb that stands out from what the bar lies on, drawn by the bar's own style and
// rules; `shot` is the picture of `grabbed`, the screen that holds `top`.
QStringList scrollBarFaults(QWidget* top, QWidget* grabbed, const QImage& shot) {
  QStringList faults;
  for (QScrollBar* bar : top->findChildren<QScrollBar*>()) {
    const bool vertical = bar->orientation() == Qt::Vertical;
    // Qt puts a scroll area's bar inside a small container widget, so the area is the parent's
    // parent. A bar that stands alone gives null here and goes on to the checks of its look
    // without a policy to ask about.
    if (auto* area =
            qobject_cast<QAbstractScrollArea*>(bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr)) {
      // The two bars of an area have separate policies, so the one for this bar's direction is
      // read.
      const Qt::ScrollBarPolicy policy = vertical ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
      // A drop-down's list scrolls with a bar, not with the style's menu arrows.
      bool dropDownList = false;
      // The popup of a drop-down is a child of its combo box, so climbing from the list reaches
      // the box.
      for (QObject* up = area->parent(); up && !dropDownList; up = up->parent())
        dropDownList = qobject_cast<QComboBox*>(up);
      // A bar that is switched off can't show and its look doesn't matter. The upright bar of a
      // drop-down's list is the exception: switched off there, it is itself a fault.
      if (policy == Qt::ScrollBarAlwaysOff) {
        if (dropDownList && vertical) faults << "  the list of a drop-down: no scroll bar (the style's arrow buttons)";
        continue;
      }
    }
    // The option describes an imagined bar, 240 px long with a range of 0 to 100 and a page of 20,
    // and not the bar's present state. A bar with nothing to scroll, or one not laid out yet, can
    // thus be judged with a thumb in it. In Qt's usual reckoning the thumb takes 20 of 120, a
    // sixth of the track.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    // initFrom() copies the enabled state and palette but not the direction, and styles go by this
    // flag as well as by the orientation.
    if (!vertical) option.state |= QStyle::State_Horizontal;
    option.subControls = QStyle::SC_All;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 20;
    option.singleStep = 1;
    option.sliderPosition = option.sliderValue = 0;
    // The size hint, not the present size, since a bar that hasn't shown yet may not have been
    // given its real size.
    const int across = vertical ? bar->sizeHint().width() : bar->sizeHint().height();
    option.rect = vertical ? QRect(0, 0, across, 240) : QRect(0, 0, 240, across);
    QStyle* style = bar->style();
    QStringList wrong;
    if (across != 10) wrong << QString("%1 px across").arg(across);
    // A style may still return a rectangle for an arrow it doesn't draw, so one with no width or
    // no height counts as absent. One arrow found is enough, hence the break.
    for (const auto control : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
      const QRect arrow = style->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
      if (arrow.width() > 0 && arrow.height() > 0) {
        wrong << "arrow buttons";
        break;
      }
    }
    // A bar that keeps its room with nothing to scroll hides its thumb on purpose.
    if (!(bar->property(kScrollBarKeepsRoom).toBool() && !bar->isEnabled())) {
      const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
      const QColor under = backdropOf(bar, grabbed, shot);
      // Filled with the colour the bar lies on before the style draws, so a half-transparent thumb
      // is judged as it would blend on the screen.
      QImage drawn(option.rect.size(), QImage::Format_ARGB32);
      drawn.fill(under);
      {
        // The painter has a block of its own so that it is finished before the pixels are read.
        QPainter painter(&drawn);
        style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
      }
      // With no valid thumb the backdrop is compared with itself. That is a contrast of 1, well
      // under 3, so a missing thumb is reported like a faint one.
      const QColor middle = thumb.isValid() ? drawn.pixelColor(thumb.center()) : under;
      if (ReadableColour::contrast(middle, under) < 3.0) wrong << "a thumb of " + middle.name() + " on " + under.name();
    }
    if (!wrong.isEmpty())
      faults << QString("  scroll bar of %1 (%2): %3")
                    .arg(scrollBarPlace(bar), vertical ? "up and down" : "sideways", wrong.join(", "));
  }
  // Several bars at a place of the same name give the same line, which is worth reading once.
  faults.removeDuplicates();
  return faults;
}

// Whether a press on `w` reaches it: neither it nor what holds it lets presses through.
bool takesPresses(const QWidget* w) {
  for (const QWidget* up = w; up; up = up->parentWidget())
    if (up->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  return true;
}

// Starts at the parent, so a combo box isn't inside itself and is still measured, while its edit
// field and its list, which a candidate reaches through the box, are left to it.
bool insideComboBox(const QWidget* w) {
  for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
    if (qobject_cast<const QComboBox*>(up)) return true;
  return false;
}

// A control a candidate taps: a button, a drop-down, or a box that acts on a click (it shows the
// pointing hand).
bool isTapped(const QWidget* w) {
  // QAbstractButton takes in tick boxes and radio buttons as well as push and tool buttons.
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) return true;
  // cursor() also gives a cursor inherited from the parent. Asking for WA_SetCursor keeps the
  // labels inside a clickable box from each counting as a target of their own.
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// Names a control for a fault line by its class, its path and a text in quotation marks. A button
// that bears just an icon has a glyph for its text, which would print as nonsense, so the tooltip
// is used there.
QString controlName(const QWidget* w, const QWidget* top) {
  QString text;
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) text = combo->currentText();
  if (text.isEmpty() || isIconGlyph(text)) text = w->toolTip();
  const QString path = pathOf(w, top);
  return QString::fromLatin1(w->metaObject()->className()) + (path.isEmpty() ? "" : " " + path) +
         (text.isEmpty() ? "" : " \"" + text + "\"");
}

// Every control of the screen that takes a tap in less than kMinSide x kMinSide (its own box,
// or the tap room around it), and every tab of a tab bar.
QStringList smallTargets(QWidget* top) {
  constexpr int kMinSide = TapTarget::kMinSide;
  QStringList faults;
  auto tooSmall = [](QSize s) { return s.width() < kMinSide || s.height() < kMinSide; };
  // findChildren() leaves out the widget it is called on, so `top` is added by hand.
  QList<QWidget*> all = top->findChildren<QWidget*>();
  all.prepend(top);
  for (QWidget* w : all) {
    if (!w->isVisible() || !w->isEnabled() || !isTapped(w) || !takesPresses(w) || insideComboBox(w)) continue;
    if (qobject_cast<TapTarget*>(w)) continue;  // measured with its button
    QSize room = w->size();
    // The tap room around a button counts as the button's: with a 24 x 24 button in a 40 x 40
    // holder, expandedTo() gives 40 x 40 and the button passes. The larger value is taken for each
    // side separately.
    if (auto* holder = qobject_cast<TapTarget*>(w->parentWidget())) room = room.expandedTo(holder->size());
    if (tooSmall(room))
      faults << QString("  %1: %2x%3 px to tap").arg(controlName(w, top)).arg(room.width()).arg(room.height());
  }
  // The tabs of a QTabBar are painted, not widgets, so the loop above can't see them. They are
  // measured by their rectangles, and hidden tabs are left out.
  for (QTabBar* bar : top->findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isTabVisible(i) && tooSmall(bar->tabRect(i).size()))
        faults << QString("  tab \"%1\": %2x%3 px to tap")
                      .arg(bar->tabText(i))
                      .arg(bar->tabRect(i).width())
                      .arg(bar->tabRect(i).height());
  }
  return faults;
}

// The part of `w` in view: inside its window and inside every scroll area that holds it, in
// the coordinates of `w`; sideways only, what scrolling up or down would not bring into view.
QRect shownPart(QWidget* w, bool sidewaysOnly = false) {
  QRect part = w->rect();
  // Maps the rectangle of `by` into the coordinates of `w` and keeps the overlap. A button 100 px
  // wide that starts at x = 330 in a viewport of 400 keeps 70 px. For sideways only, the box takes
  // over the top and bottom already found, so the height isn't cut.
  auto cut = [&](QWidget* by, QSize size) {
    QRect box(w->mapFrom(by, QPoint(0, 0)), size);
    if (sidewaysOnly) box.setTop(part.top()), box.setBottom(part.bottom());
    part &= box;
  };
  // Each scroll area on the way up cuts by its viewport and not its own box, because its frame and
  // bars cover the rest. The climb ends at the window, which cuts last. Plain parents in between
  // are not taken into account.
  for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) cut(area->viewport(), area->viewport()->size());
    if (up->isWindow()) {
      cut(up, up->size());
      break;
    }
  }
  return part;
}

// Every drop-down whose current value (or hint) is wider than the box the style draws it in,
// or whose box is cut off sideways by what holds it.
QStringList cutDropDowns(QWidget* top) {
  QStringList faults;
  for (QComboBox* combo : top->findChildren<QComboBox*>()) {
    if (!combo->isVisible()) continue;
    // With nothing chosen the box shows its hint, so the hint is what has to fit. Empty text has
    // nothing to cut and is passed over.
    const QString text = combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
    if (text.isEmpty()) continue;
    const QRect field = comboValueRect(combo);
    const int needs = combo->fontMetrics().horizontalAdvance(text);
    const QRect shown = shownPart(combo, true) & field;
    // Two separate faults. A value of 150 px in a field of 120 is too wide; a value of 90 px in a
    // field of 120 of which 100 shows is reported too, because the box itself is cut off. The
    // smaller of the two widths goes into the message.
    if (needs > field.width() || shown.width() < field.width())
      faults << QString("  drop-down %1: \"%2\" needs %3 px, %4 px of its box shows")
                    .arg(pathOf(combo, top))
                    .arg(text)
                    .arg(needs)
                    .arg(std::min(field.width(), shown.width()));
  }
  return faults;
}

// Every scroll area of the screen that holds more than it shows without a bar that says so.
QStringList hiddenOverflow(QWidget* top) {
  QStringList faults;
  for (QAbstractScrollArea* area : top->findChildren<QAbstractScrollArea*>()) {
    // The lists of drop-downs are left to scrollBarFaults(), which has its own rule for them.
    if (!area->isVisible() || insideComboBox(area)) continue;
    // A bar's range is how far the content reaches past the viewport, and Qt keeps it up to date
    // even when the bar is switched off. A range of 0 to 35 without a visible bar is reported as
    // 35 px more than the area shows.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
      if (bar->maximum() > bar->minimum() && !bar->isVisible())
        faults << QString("  %1 holds %2 px more %3 than it shows, with no bar")
                      .arg(scrollBarPlace(bar))
                      .arg(bar->maximum() - bar->minimum())
                      .arg(bar->orientation() == Qt::Vertical ? "down" : "across");
  }
  return faults;
}

// A dialog's buttons out of its visible part (past its edge, or where only scrolling shows
// them), and a blank band under its content: more of the dialog's own fill below the last
// thing it draws than its margin and a line of room.
QStringList dialogFaults(QDialog* dialog, const QImage& shot) {
  QStringList faults;
  // Any cut counts, by the window's edge or by a scroll area, upwards as well as sideways.
  // Disabled buttons, and those that let presses through, are left out.
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled() || !takesPresses(button)) continue;
    if (shownPart(button) != button->rect())
      faults << QString("  %1 is not wholly in view without scrolling").arg(controlName(button, dialog));
  }
  // The print preview shows a page as it is printed: the blank under the result is the paper's.
  if (shot.isNull() || qobject_cast<PrintPreviewDialogue*>(dialog)) return faults;
  // The dialog's own fill, read in the middle near the bottom edge, one row above the last.
  const QRgb fill = shot.pixel(shot.width() / 2, shot.height() - 2);
  int blank = 0;
  // Counts whole rows from the bottom that are of the fill alone. One pixel of another colour ends
  // the count, so a text or a button's border marks the end of the content.
  for (int y = shot.height() - 1; y >= 0; --y) {
    bool plain = true;
    for (int x = 0; x < shot.width() && plain; ++x) plain = shot.pixel(x, y) == fill;
    if (!plain) break;
    ++blank;
  }
  // The layout's bottom margin plus 24 px: with a margin of 16, up to 40 blank rows pass and 41
  // are reported. A dialog without a layout is allowed the 24 alone.
  const int allowed = dialog->layout() ? dialog->layout()->contentsMargins().bottom() + 24 : 24;
  if (blank > allowed) faults << QString("  %1 px of blank fill under the content").arg(blank);
  return faults;
}

// The faults of one screen at one size ("" when none), and its picture when pictures are asked for.
QString measure(QWidget* grabbed, QWidget* within, const QString& at, const QString& picture) {
  const QList<TextContrast> bad = unreadableTexts(grabbed, within);
  const QImage shot = grabbed->grab().toImage();
  // The searches run within `within` where it is set, but the bars' backdrops are taken from the
  // picture of `grabbed`, so both are passed.
  QStringList bars = scrollBarFaults(within ? within : grabbed, grabbed, shot);
  bars << cutDropDowns(within ? within : grabbed) << hiddenOverflow(within ? within : grabbed);
  // Tap size is asked for at the narrow width alone. The test looks at the start of the text,
  // because the name of a dialog may follow the size in `at`.
  if (at.startsWith(QLatin1String("400x"))) bars << smallTargets(within ? within : grabbed);
  if (auto* dialog = qobject_cast<QDialog*>(grabbed)) bars << dialogFaults(dialog, shot);
  // Done before the early return, so a screen without faults has its picture too.
  keepShot(shot, "screen_" + picture);
  if (bad.isEmpty() && bars.isEmpty()) return QString();
  return at + ":\n" + (bad.isEmpty() ? QString() : describe(bad)) + (bad.isEmpty() || bars.isEmpty() ? "" : "\n") +
         bars.join('\n');
}

// Closes whatever lies over the page and leaves the page open. Rows that open at each size rely on
// that. Dialogs are rejected, not accepted, so a confirmation such as "Delete" isn't carried out.
// The last processEvents() lets what the closing set off run before the next screen opens.
void closeOverlays() {
  if (ModalBottomSheet* sheet = ModalBottomSheet::current()) sheet->close();
  for (QWidget* w : QApplication::allWidgets())
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->hidePopup();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) menu->close();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  QCoreApplication::processEvents();
}

}  // namespace wf::test::screens

// Runs the table in rows() as data rows. One fake web service lives from initTestCase to
// cleanupTestCase, its replies are reset before each test, and cleanup() takes down what a row
// left over its page or in the shared state.
class EveryScreenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::FakeWebService> service_;

 private slots:
  void initTestCase() {
    // The edition measured: wrenfield unless WF_TEST_EDITION names another. The first edition
    // asked for holds for the whole run, so another is measured with "-class EveryScreenTest".
    const QString edition = qEnvironmentVariable("WF_TEST_EDITION", QStringLiteral("wrenfield"));
    test::startAsTheProgram(edition);
    // Checked before anything is measured: if a class run earlier in the process has already fixed
    // another edition, this fails here and the rows don't run, instead of measuring the wrong
    // edition under this name.
    QCOMPARE(PartnerCode::keyInForce(), edition);
    AppGlobalProvider::instance().setUser(User("Ada Obi", "08030000000", "ada"));
    service_ = std::make_unique<test::FakeWebService>();
  }
  // What the rows stored goes with them: the classes run after this one find a new user's run.
  void cleanupTestCase() {
    // reset() is harmless when initTestCase stopped before the service was made.
    service_.reset();
    test::screens::emptyDatabase("after_every_screen");
    AppGlobalProvider::instance().resetForTests();
  }
  // Qt runs this before each data row too, so a failure or an empty list set up by one row can't
  // reach the next.
  void init() { service_->resetReplies(); }
  // Also runs after a row that failed. By then the row's navigator and pages are gone with the
  // test function's locals, so this deals with what outlives them: loose windows, an exam left in
  // the preferences and the desktop's page state, if there is one.
  void cleanup() {
    test::screens::closeOverlays();
    PrefsHandler::removeExam();
    // The desktop home's tab lives in its one controller: what runs next starts on Home.
    if (PlatformStateManager* state = PlatformStateManager::instance()) {
      state->changePageByIndex(0);
      state->popPage(false);
    }
  }

  // A page added to the route table is measured too: each route names its row.
  void everyRouteHasARow() {
    QStringList missing;
    for (const RouteGenerator::Route& route : RouteGenerator::table()) {
      // The second condition reads `it` only when the first has found the route, so the order of
      // the two matters. Faults are gathered and reported together, so several new routes show up
      // in one run.
      const auto it = test::screens::rowOfRoute().find(route.name);
      const bool found =
          it != test::screens::rowOfRoute().end() &&
          std::any_of(test::screens::rows().begin(), test::screens::rows().end(),
                      [&](const test::screens::Row& row) { return QLatin1String(row.name) == it->second; });
      if (!found) missing << route.name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("no row measures " + missing.join(", ")));
  }

  // The measure itself, on one widget over a plain page: it reports what reads below its mark
  // and only that (a toolkit button's gradient is one background; a thin "1" is measured in its
  // colour, not in its anti-aliased blend; a disabled control is left out).
  void theMeasureFindsWhatReadsBadly_data() {
    // `kind` picks the widget that is built, `ink` and `page` its colours, and `reported` says
    // whether the measure should find fault. The colours lie near the marks of 4.5 and 3, so a
    // small drift in the measure turns a row over.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ink");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("reported");
    QTest::newRow("grey 500 label on white") << "label"
                                             << "#9e9e9e"
                                             << "#ffffff" << true;
    // The same grey as in the next row, where only the page differs: about 4.41:1 on #fafafa, just
    // under 4.5, but about 4.61:1 on white.
    QTest::newRow("grey 600 label on the page grey") << "label"
                                                     << "#757575"
                                                     << "#fafafa" << true;
    QTest::newRow("grey 600 label on white") << "label"
                                             << "#757575"
                                             << "#ffffff" << false;
    QTest::newRow("a thin 1 in green 800 on white") << "digit"
                                                    << "#00802f"
                                                    << "#ffffff" << false;
    // This green is about 3.29:1 on white: too little for small text, but enough for the large
    // bold heading further down, which needs 3.
    QTest::newRow("a thin 1 in green 600 on white") << "digit"
                                                    << "#1da346"
                                                    << "#ffffff" << true;
    // About 2.75:1, under even the lower mark of 3 for large text.
    QTest::newRow("large bold green 500 on white") << "heading"
                                                   << "#27b34f"
                                                   << "#ffffff" << true;
    QTest::newRow("large bold green 600 on white") << "heading"
                                                   << "#1da346"
                                                   << "#ffffff" << false;
    // The ink of this row isn't applied: the button keeps the colours its style gives it.
    QTest::newRow("the toolkit's button") << "button"
                                          << "#212121"
                                          << "#ffffff" << false;
    QTest::newRow("a disabled faint button") << "disabled"
                                             << "#bdbdbd"
                                             << "#ffffff" << false;
    QTest::newRow("a faint hint in a field") << "hint"
                                             << "#9e9e9e"
                                             << "#ffffff" << true;
    QTest::newRow("a readable hint in a field") << "hint"
                                                << "#757575"
                                                << "#ffffff" << false;
    QTest::newRow("a faint menu entry") << "menu"
                                        << "#9e9e9e"
                                        << "#ffffff" << true;
  }
  void theMeasureFindsWhatReadsBadly() {
    QFETCH(QString, kind);
    QFETCH(QString, ink);
    QFETCH(QString, page);
    QFETCH(bool, reported);
    QWidget window;
    window.resize(320, 120);
    // The window paints its own background, and the page colour goes to Base as well as Window
    // because a text field fills itself with Base.
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(page));
    palette.setColor(QPalette::Base, QColor(page));
    window.setPalette(palette);
    auto* box = new QVBoxLayout(&window);
    QWidget* measured = &window;
    QMenu* menu = nullptr;
    const QString colour = QString("color: %1;").arg(ink);
    if (kind == "label" || kind == "digit" || kind == "heading") {
      auto* label = new QLabel(kind == "digit" ? "1" : "Display questions in random order");
      QFont f = label->font();
      // 24 px bold counts as large text and 12 px as small, which decides which of the two marks
      // applies. The style sheet set below names a colour only, so this font stays.
      f.setPixelSize(kind == "heading" ? 24 : 12);
      f.setBold(kind == "heading");
      label->setFont(f);
      label->setStyleSheet(colour);
      box->addWidget(label);
    } else if (kind == "button" || kind == "disabled") {
      auto* button = new QPushButton("Print");
      if (kind == "disabled") {
        button->setStyleSheet(colour);
        button->setEnabled(false);
      }
      box->addWidget(button);
    } else if (kind == "hint") {
      auto* field = new QLineEdit;
      field->setPlaceholderText("Phone Number");
      QPalette p = field->palette();
      p.setColor(QPalette::PlaceholderText, QColor(ink));
      field->setPalette(p);
      field->setFrame(false);
      field->setFocusPolicy(Qt::NoFocus);  // the hint shows while the field waits
      box->addWidget(field);
    } else {
      // The remaining kind is "menu". It opens as a window of its own, so it is measured in place
      // of the plain page and takes its background from its style sheet, not from the palette.
      menu = new QMenu(&window);
      menu->addAction("Upload Result");
      menu->setStyleSheet(QString("QMenu { background: %1; } QMenu::item { color: %2; }").arg(page, ink));
      measured = menu;
    }
    window.show();
    // The window must be on the screen before a menu can be placed by its coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (menu) menu->popup(window.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(measured->isVisible(), test::kWaitMs);
    const QList<test::TextContrast> bad = test::unreadableTexts(measured);
    // Passes when faults were found and expected, or not found and not expected. When it fails,
    // the message lists what was found, and is empty if an expected fault was missed.
    QVERIFY2(bad.isEmpty() != reported, qPrintable(test::describe(bad)));
  }

  // Measured from pixels, as a candidate sees them: every text and icon of every screen reads
  // against what is painted behind it (4.5:1, 3:1 for large text and icons). Disabled controls
  // are left out, as the contrast rule leaves them out. Every scroll bar of the screen has the
  // one look, the bars that show only later (a long text, a long list) too, and a column that
  // holds more than it shows has its bar. Every drop-down shows its value whole; at 400 every
  // control takes a tap in 40 x 40 px; a dialog's buttons show without scrolling and no blank
  // band lies under its content.
  void everyScreenReadsAndFits_data() {
    // Just the index travels as data; the row itself is fetched from the table again. The row's
    // name is the tag, so one screen can be run by itself as everyScreenReadsAndFits:name.
    QTest::addColumn<int>("row");
    const auto& all = test::screens::rows();
    for (int i = 0; i < int(all.size()); ++i) QTest::newRow(all[size_t(i)].name) << i;
  }
  void everyScreenReadsAndFits() {
    QFETCH(int, row);
    using namespace test::screens;
    const Row& spec = rows()[size_t(row)];
    // An empty `applies` means the row belongs to all editions. The skip comes before any window
    // is built.
    if (spec.applies && !spec.applies()) QSKIP("not in this edition");
    // Declared before the navigator so that it is destroyed after it: the pages go first, and a
    // broken database they may still be using goes last.
    std::vector<std::shared_ptr<void>> held;
    test::RootNavigator root(QSize(400, 800));
    Stage stage{root, *service_, held};
    QStringList faults;
    Shown shown;
    for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
      const QString at = QString("%1x%2").arg(size.width()).arg(size.height());
      // The old dialog or menu goes before the window is resized, so the new one opens at the new
      // size.
      if (spec.perSize) closeOverlays();
      root.resize(size);
      // A screen that isn't opened again is built at 400x800 and then just resized, so the wider
      // sizes also check that its layout follows the window.
      if (spec.perSize || !shown.grabbed) shown = spec.open(stage);
      QVERIFY2(shown.grabbed, qPrintable(at + ": the screen did not open"));
      // A failed QVERIFY2 leaves the function at once, so a screen that never settles isn't
      // measured and the sizes after it are not tried.
      QVERIFY2(settleScreen(shown.grabbed), qPrintable(at + ": still loading"));
      QVERIFY2(shown.grabbed, qPrintable(at + ": the screen closed"));
      // Runs of characters other than small letters and digits become one underscore: "subject
      // choice, ticked" gives "subject_choice_ticked_400x800".
      const QString name = QString::fromLatin1(spec.name).replace(QRegularExpression("[^a-z0-9]+"), "_") + "_" + at;
      // What the page opens over itself as it shows (the result over an exam's preview), then
      // the page once that is closed, as a candidate reads it.
      if (shown.grabbed == root.nav.get() && !spec.perSize)
        for (DialogFrame* dialog : openDialogs()) {
          // The dialog is measured before it is rejected, and the page is settled again
          // afterwards, since closing the dialog may change what the page shows.
          faults << measure(dialog, nullptr, at + " " + dialog->objectName(), name + "_" + dialog->objectName());
          dialog->reject();
          QVERIFY(settleScreen(root.nav.get()));
        }
      faults << measure(shown.grabbed, shown.within, at, name);
    }
    // measure() gives an empty text for a screen without faults; those are dropped, so that what
    // is left in the list is real.
    faults.removeAll(QString());
    // Faults of the three sizes are printed together, so one run shows the whole of what a screen
    // needs. noquote() keeps the line breaks readable.
    if (!faults.isEmpty()) qWarning().noquote() << faults.join('\n');
    QVERIFY2(faults.isEmpty(),
             "texts below what they need, bars out of the one look or missing, cut values, small targets or a dialog "
             "that does not fit: see above");
  }
};

WF_REGISTER_TEST(EveryScreenTest)
#include "every_screen_test.moc"
