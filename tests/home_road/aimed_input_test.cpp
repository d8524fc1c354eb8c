// What a click or a key does is what the candidate aimed at, on every screen at once: each dialog
// goes on a press beside it or on Escape and gives nothing back; a control hidden, disabled or
// rebuilt under the focus leaves it in the page's content, where Space and Enter do nothing
// unaimed; and an answer, a choice or an added time moves nothing the candidate may press next.
#include "test_registry.h"

#include "exam_ui_fixture.h"
#include "fake_web_service.h"
#include "physics_thread.h"
#include "root_navigator.h"
#include "screenshots.h"
#include "settle.h"

#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/veil.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "dto/app_global_provider.h"
#include "entry/page_routes.h"
#include "fragments/exam/question_display.h"
#include "fragments/forum/forum_controls.h"
#include "fragments/forum/thread_comment_fragment.h"
#include "layout/platform/platform_state_manager.h"
#include "layout/platform_layout.h"
#include "models/thread.h"
#include "pages/flash_cards/flash_card_practice_page.h"
#include "pages/flash_cards/flip_card.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/show_thread_page.h"
#include "dialogs/select_class_dialog.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "dialogs/select_time_dialog.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "support/prefs/prefs_handler.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/responsive/platform_list.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "util/core/json.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>

using namespace wf;
using wf::test::FakeForum;
using wf::test::FakeReply;
using wf::test::FakeWebService;
using wf::test::kWaitMs;
using wf::test::physicsThread;
using wf::test::RootNavigator;

// Named, not anonymous: the test build compiles this file in one unit with the area's others.
namespace aimed {
namespace {

// Runs the layout requests that a change posted, and those that running them posted.
void settleLayouts() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

// A press and release at a point of a widget, sent to its window as the pointer's are: the
// widget under the point takes it, and what it ignores goes up to its parents.
void pressAt(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}
void pressOn(QWidget* widget) { pressAt(widget, widget->rect().center()); }

// A key as the keyboard gives it: to whatever holds the focus of the active window.
void key(QWidget* window, Qt::Key k) { QTest::keyClick(window->windowHandle(), k); }

QString describe(const QWidget* w) {
  return w ? QString("%1 \"%2\"").arg(w->metaObject()->className(), w->objectName()) : QString("nothing");
}

// What a dialog's opening and closing may have caused, counted by the row's stand-ins.
struct Effects {
  int actions = 0;                                // an action of the dialog ran: OK, cancel, save, pick, print, details
  int requests = 0;                               // set from the fake service after the dialog closed
  int prints = 0;                                 // calls of the printing channel
  std::optional<std::optional<bool>> closedWith;  // what a MessageDialog closed with
};

struct DialogRow {
  const char* name;
  bool kept;  // no Part lets it go but by its buttons
  std::function<DialogFrame*(QWidget* page, Effects& effects)> open;
};

MessageDialog* watched(MessageDialog* dialog, Effects& effects) {
  QObject::connect(dialog, &MessageDialog::closedWithValue, dialog,
                   [&effects](std::optional<bool> value) { effects.closedWith = value; });
  return dialog;
}

const std::vector<DialogRow>& dialogRows() {
  static const std::vector<DialogRow> all{
      {"message", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(MessageDialog::show({.title = "Not saved",
                                             .message = "The result could not be stored.",
                                             .onOk = [&e] { ++e.actions; },
                                             .okLabel = "Try again",
                                             .onCancel = [&e] { ++e.actions; },
                                             .cancelLabel = "Later"},
                                            page),
                        e);
       }},
      {"confirmation", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(ConfirmDialog::show(
                            "Delete?", "Do you want to delete this exam", [&e] { ++e.actions; }, page),
                        e);
       }},
      {"submit exam", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(SubmitExamDialog::show([&e] { ++e.actions; }, true, page), e);
       }},
      {"exam result", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return ShowResultDialog::show(
             test::scoredSampleExam(), page,
             {.onDetails = [&e](const ExamCoursePtr&) { ++e.actions; }, .onPrintSummary = [&e] { ++e.actions; }});
       }},
      {"report error", false,
       [](QWidget* page, Effects&) -> DialogFrame* {
         auto exam = test::sampleExam();
         const ExamCourse& course = *exam->exam_courses[0];
         return ErrorReportDialog::showFor(course, (*course.questions)[0], page->window());
       }},
      {"pending exam", false,
       [](QWidget* page, Effects&) -> DialogFrame* {
         PrefsHandler::saveExam(test::sampleExam()->cloneForSave());
         return NotifyPendingExamDialog::show(page);
       }},
      {"user subjects", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(SelectUserSubjectsDialog::show(
                            {}, [&e](const auto&) { ++e.actions; }, page),
                        e);
       }},
      {"select class", false,
       [](QWidget* page, Effects&) -> DialogFrame* { return SelectClassDialog::showDialog(page); }},
      {"select time", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(SelectTimeDialog::show(
                            QDateTime(QDate(2024, 3, 9), QTime(0, 0)), [&e](const QDateTime&) { ++e.actions; }, page),
                        e);
       }},
      {"flash-card subjects", false, [](QWidget* page, Effects&) -> DialogFrame* { return showFlashCardDialog(page); }},
      {"print preview", false,
       [](QWidget* page, Effects&) -> DialogFrame* {
         return PrintPreviewDialogue::generalPop(test::scoredSampleExam(), page);
       }},
      {"link not opened", false,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(
             LinkNotOpened::show({.kind = NotOpened::Kind::Link, .text = "https://example.org/syllabus"}, page), e);
       }},
      // The one form of dialog that refuses a dismissal: none of the program's dialogs takes it.
      {"message without dismissal", true,
       [](QWidget* page, Effects& e) -> DialogFrame* {
         return watched(
             MessageDialog::show(
                 {.title = "Wait", .message = "Read this first.", .onOk = [&e] { ++e.actions; }, .dismissible = false},
                 page),
             e);
       }},
  };
  return all;
}

// A page with one button that opens the dialog, as the candidate opens each one.
struct OpenerPage {
  QWidget* page = new QWidget;
  BrandElevatedButton* opener = nullptr;
  explicit OpenerPage(Navigator& nav) {
    page->setObjectName("OpenerPage");
    page->setAutoFillBackground(true);
    opener = new BrandElevatedButton(
        "Open", [] {}, page);
    opener->setObjectName("Opener");
    opener->move(page->width() / 2, 200);
    nav.push(page);
    QCoreApplication::processEvents();
  }
};

QPoint outside(const QWidget* window, const QWidget* dialog) {
  // A corner of the window, away from the dialog centred over it.
  const QPoint corner(4, window->height() - 5);
  return QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()).contains(window->mapToGlobal(corner)) ? QPoint()
                                                                                                        : corner;
}

// With WF_SCREENSHOT_DIR set, the screen under the window as a candidate sees it, the dialog's
// own window included, for looking at.
void keepPicture(const QWidget* window, const QString& name) {
  if (test::screenshotFolder().isEmpty() || !window->screen()) return;
  QCoreApplication::processEvents();
  const QPoint at = window->mapToGlobal(QPoint(0, 0));
  QString file = name;
  file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
  test::keepShot(window->screen()->grabWindow(0, at.x(), at.y(), window->width(), window->height()), file);
}

bool holdsFocus(const QWidget* area, const QWidget* focus) {
  return focus && (focus == area || area->isAncestorOf(focus));
}

// The stored preferences open, messages kept quiet, and every page of the program routable.
void openProgramPages() {
  test::openPrefs();
  Helpers::setMessageSink([](QObject*, const QString&, Helpers::MessageStyle) {});
  if (!PlatformStateManager::instance()) ControllerRegistry::put(std::make_unique<PlatformStateManager>());
  registerPageRoutes();
}

}  // namespace

class DialogDismissalTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { openProgramPages(); }
  void cleanup() {
    PlatformChannels::setHandlerForTests({});
    PrefsHandler::removeExam();
    RootNavigator::closeDialogs();
  }

  // Every dialog that a Part lets the candidate dismiss goes on a press on the veil beside it
  // and on Escape, with no result: nothing of it runs, nothing opens, nothing is sent or stored.
  // It has the keyboard as it opens, so Tab and Escape work at once, and once closed the focus
  // is back on the control that opened it.
  void pressBesideOrEscapeDismisses_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("byEscape");
    for (int i = 0; i < int(dialogRows().size()); ++i)
      for (const QSize size : {QSize(1280, 720), QSize(400, 800)})
        for (const bool escape : {false, true})
          QTest::addRow("%s, %s, %dx%d", dialogRows()[size_t(i)].name, escape ? "Escape" : "press on the veil",
                        size.width(), size.height())
              << i << size << escape;
  }
  void pressBesideOrEscapeDismisses() {
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(bool, byEscape);
    const DialogRow& spec = dialogRows()[size_t(row)];
    Effects effects;
    PlatformChannels::setHandlerForTests(
        [&effects](const QString& channel, const QString&, const Json&, PlatformChannels::Reply reply) {
          if (channel.contains("print", Qt::CaseInsensitive)) ++effects.prints;
          if (reply) reply(true, Json());
        });
    FakeWebService service;
    RootNavigator root(size);
    OpenerPage opener(*root.nav);
    QWidget* window = root.nav.get();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    opener.opener->setFocus(Qt::MouseFocusReason);
    const int depth = root.nav->depth();

    QPointer<DialogFrame> dialog = spec.open(opener.page, effects);
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(dialog.data()), kWaitMs);
    QVERIFY2(holdsFocus(dialog, QApplication::focusWidget()), qPrintable(describe(QApplication::focusWidget())));
    key(dialog, Qt::Key_Tab);
    QVERIFY2(holdsFocus(dialog, QApplication::focusWidget()), qPrintable(describe(QApplication::focusWidget())));
    QVERIFY(dialog->veil() && dialog->veil()->isVisible());

    if (byEscape) {
      key(dialog, Qt::Key_Escape);
    } else {
      const QPoint beside = outside(window, dialog);
      QVERIFY2(!beside.isNull(), "the dialog covers the window's corner");
      QCOMPARE(window->childAt(beside), static_cast<QWidget*>(dialog->veil()));
      keepPicture(window, QString::fromUtf8(QTest::currentDataTag()) + " open");
      pressAt(window, beside);
    }
    QCoreApplication::processEvents();
    if (spec.kept) {
      QVERIFY(dialog && dialog->isVisible());
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(dialog.data()), kWaitMs);
      QCOMPARE(effects.actions, 0);
      return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<Veil*>(), kWaitMs);
    QCOMPARE(effects.actions, 0);
    if (effects.closedWith) QCOMPARE(*effects.closedWith, std::optional<bool>());
    QCOMPARE(root.nav->depth(), depth);
    QCOMPARE(root.nav->currentPage(), opener.page);
    QTest::qWait(50);  // a request or a print that a closing started has gone out by then
    QCOMPARE(int(service.requests().size()), 0);
    QCOMPARE(effects.prints, 0);
    if (QString(spec.name) == "pending exam") QVERIFY2(PrefsHandler::hasPendingExam(), "the stored exam is kept");
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, kWaitMs);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opener.opener));
    if (!byEscape) keepPicture(window, QString::fromUtf8(QTest::currentDataTag()) + " closed");
  }
};

namespace {

// A page in which the candidate has done something whose control then went away or waited.
struct Scene {
  QPointer<QWidget> page;
  QPointer<QWidget> content;           // where the focus must stay
  QPointer<QWidget> mustNotHaveFocus;  // a control next to the one pressed
  std::function<QString()> intact;     // what must be as it was: "" when it is
};

struct SceneRow {
  const char* name;
  std::function<Scene(RootNavigator& root, FakeWebService& service)> build;
};

void typeInto(OutlinedTextField* field, const QString& text) {
  auto* plain = qobject_cast<QPlainTextEdit*>(field->editor());
  pressOn(plain ? plain->viewport() : field->editor());
  QTest::keyClicks(QApplication::focusWidget(), text);
}

int requestsTo(const FakeWebService& service, const QString& pathPart) {
  int n = 0;
  for (const auto& r : service.requests()) n += r.path.contains(pathPart) ? 1 : 0;
  return n;
}

std::shared_ptr<FlashCardPracticeDto> flashCards() {
  auto dto = std::make_shared<FlashCardPracticeDto>();
  dto->course.id = 7;
  dto->course.course_code = "SUBJECT";
  dto->courseSession.id = 701;
  dto->courseSession.course_id = 7;
  dto->courseSession.session = "2022";
  dto->numOfQuestions = 5;
  return dto;
}

const std::vector<SceneRow>& sceneRows() {
  static const std::vector<SceneRow> all{
      {"flash card answered by a click",
       [](RootNavigator& root, FakeWebService&) {
         auto* page = new FlashCardPracticePage(flashCards());
         root.nav->push(page);
         if (!QTest::qWaitFor([page] { return page->practice() && page->card(); }, kWaitMs)) return Scene{};
         settleLayouts();
         DisplayOption* a = nullptr;
         for (DisplayOption* o : page->card()->front()->findChildren<DisplayOption*>())
           if (o->letter() == "A") a = o;
         if (!a) return Scene{};
         const int question = page->practice()->current()->id;
         pressOn(a);
         (void)QTest::qWaitFor([page] { return !page->card()->isTurning(); }, kWaitMs);
         return Scene{
             page, page->body(), nullptr, [page, question] {
               if (page->practice()->index() != 0 || page->practice()->current()->id != question)
                 return QString("moved on to another card");
               const QuestionActivity* activity =
                   page->practice()->course()->questionAttemptHandler.getActivity(*page->practice()->current());
               if (!activity || !activity->attempt || *activity->attempt != "A") return QString("lost the answer");
               return QString();
             }};
       }},
      {"new thread failing with 500",
       [](RootNavigator& root, FakeWebService& service) {
         service.setReply("POST", "/forum/api/threads/store", FakeReply::html(500, "boom"));
         auto* page = new CreateThreadPage;
         root.nav->push(page);
         settleLayouts();
         typeInto(page->titleField(), "Chemistry 2019");
         typeInto(page->contentField(), "Who has the answers?");
         pressOn(page->submitButton());
         (void)QTest::qWaitFor([&service] { return requestsTo(service, "/threads/store") == 1; }, kWaitMs);
         (void)QTest::qWaitFor([page] { return page->submitButton()->isEnabled(); }, kWaitMs);
         auto* frame = page->findChild<PlatformLayout*>();
         return Scene{page, frame ? frame->body() : nullptr, nullptr, [page] {
                        return page->titleField()->text() == "Chemistry 2019" &&
                                       page->contentField()->text() == "Who has the answers?"
                                   ? QString()
                                   : "the draft is now \"" + page->titleField()->text() + "\", \"" +
                                         page->contentField()->text() + "\"";
                      }};
       }},
      {"comment failing with 500",
       [](RootNavigator& root, FakeWebService& service) {
         serveTwoComments(service);
         service.setReply("POST", "/forum/api/threads/{thread}/posts", FakeReply::html(500, "boom"));
         auto* page = new ShowThreadPage(physicsThread());
         root.nav->push(page);
         (void)QTest::qWaitFor([page] { return page->comments()->comments().size() == 2; }, kWaitMs);
         settleLayouts();
         ThreadCommentForm* form = page->commentForm();
         typeInto(form->field(), "Thanks a lot");
         pressOn(form->submitButton());
         (void)QTest::qWaitFor([&service] { return requestsTo(service, "/posts") >= 2; }, kWaitMs);
         (void)QTest::qWaitFor([form] { return !form->submitButton()->isLoading(); }, kWaitMs);
         auto* frame = page->findChild<PlatformLayout*>();
         return Scene{page, frame ? frame->body() : nullptr, nullptr, [form] {
                        return form->field()->text() == "Thanks a lot"
                                   ? QString()
                                   : "the comment is now \"" + form->field()->text() + "\"";
                      }};
       }},
      {"like pressed",
       [](RootNavigator& root, FakeWebService& service) {
         serveTwoComments(service);
         FakeReply reply = FakeForum::ok(FakeForum::post(70, 7, "I have it", FakeForum::author("ngozi"), 5, 1));
         reply.delayMs = 300;
         service.setReply("POST", "/forum/api/posts/{post}/likes", reply);
         service.setReply("POST", "/forum/api/posts/{post}/dislikes", reply);
         auto* page = new ShowThreadPage(physicsThread());
         root.nav->push(page);
         (void)QTest::qWaitFor([page] { return page->comments()->comments().size() == 2; }, kWaitMs);
         settleLayouts();
         CommentDisplay* comment = page->comments()->comments()[0];
         pressOn(comment->likeButton()->button());
         auto* frame = page->findChild<PlatformLayout*>();
         return Scene{page, frame ? frame->body() : nullptr, comment->dislikeButton()->button(), [&service] {
                        return requestsTo(service, "/dislikes") == 0 ? QString() : QString("a dislike was sent");
                      }};
       }},
  };
  return all;
}

}  // namespace

class FocusStaysInContentTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    test::openPrefs();
    FlipCard::setTurnMsForTests(60);
    FlashCardPracticePage::setFrontWaitMsForTests(60);
    User user("Ada Obi", "08031234567", "ada");
    AppGlobalProvider::instance().init(user);
    Helpers::setMessageSink({});  // the program's own snack bar, as the candidate sees it
    if (!ForumStateManager::instance()) ControllerRegistry::put(std::make_unique<ForumStateManager>());
  }
  void cleanupTestCase() {
    FlipCard::setTurnMsForTests(500);
    FlashCardPracticePage::setFrontWaitMsForTests(1000);
    AppGlobalProvider::instance().resetForTests();
  }

  // After the control that had the focus went away or started waiting, Space and Enter leave
  // the page open with the candidate's work as it was, and the focus inside the page's content,
  // never on the app bar or on the control next to the one pressed.
  void spaceAndEnterDoNothingUnaimed_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("keyCode");
    for (int i = 0; i < int(sceneRows().size()); ++i)
      for (const QSize size : {QSize(1280, 720), QSize(400, 800)})
        for (const auto& [name, code] :
             {std::pair{"Space", int(Qt::Key_Space)}, std::pair{"Enter", int(Qt::Key_Return)}})
          QTest::addRow("%s, %s, %dx%d", sceneRows()[size_t(i)].name, name, size.width(), size.height())
              << i << size << code;
  }
  void spaceAndEnterDoNothingUnaimed() {
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(int, keyCode);
    FakeWebService service;
    RootNavigator root(size);
    auto* below = new QWidget;
    below->setObjectName("PageBelow");
    root.nav->push(below);
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    const Scene scene = sceneRows()[size_t(row)].build(root, service);
    QVERIFY(scene.page && scene.content && scene.intact);
    QCOMPARE(root.nav->currentPage(), scene.page.data());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(holdsFocus(scene.content, focus), qPrintable("the focus is on " + describe(focus)));
    if (scene.mustNotHaveFocus) QVERIFY2(focus != scene.mustNotHaveFocus, "the focus went to the next control");

    for (int i = 0; i < 2; ++i) {
      key(root.nav.get(), Qt::Key(keyCode));
      QTest::qWait(100);  // what the key started has run by then, a request included
    }
    QCOMPARE(root.nav->currentPage(), scene.page.data());
    const QString changed = scene.intact();
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    focus = QApplication::focusWidget();
    QVERIFY2(holdsFocus(scene.content, focus), qPrintable("the focus is on " + describe(focus)));
  }
};

namespace {

QRect placeIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString movedRects(const QList<QRect>& before, const QList<QRect>& after, const QStringList& names) {
  QStringList out;
  for (int i = 0; i < before.size(); ++i)
    if (i >= after.size() || after[i] != before[i])
      out << QString("%1 %2,%3 %4x%5 -> %6")
                 .arg(names.value(i))
                 .arg(before[i].x())
                 .arg(before[i].y())
                 .arg(before[i].width())
                 .arg(before[i].height())
                 .arg(i < after.size() ? QString("%1,%2 %3x%4")
                                             .arg(after[i].x())
                                             .arg(after[i].y())
                                             .arg(after[i].width())
                                             .arg(after[i].height())
                                       : QString("gone"));
  return out.join("; ");
}

void chooseIn(OutlinedDropdownButton* dropdown, int index) {
  QVERIFY(dropdown && index < dropdown->comboBox()->count());
  dropdown->comboBox()->setCurrentIndex(index);
  emit dropdown->comboBox()->activated(index);
}

DisplayOption* shownOption(QWidget* in, const QString& letter) {
  for (DisplayOption* o : in->findChildren<DisplayOption*>())
    if (o->isVisible() && o->letter() == letter) return o;
  return nullptr;
}

QScrollArea* questionPane(ExamPage* page) {
  for (QScrollArea* area : page->findChildren<QScrollArea*>())
    if (area->isVisible() && area->widget() && shownOption(area->widget(), "A")) return area;
  return nullptr;
}

}  // namespace

class TargetsStayTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { openProgramPages(); }
  void cleanup() { RootNavigator::closeDialogs(); }

  // Ticking and unticking subjects and choosing their sessions and counts, ten choices in all,
  // moves no subject's card: each keeps its place and size.
  void pickerTilesKeepTheirPlaces_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("grid 1280x720") << QSize(1280, 720);
    QTest::newRow("list 400x800") << QSize(400, 800);
  }
  void pickerTilesKeepTheirPlaces() {
    QFETCH(QSize, size);
    RootNavigator root(size);
    auto* page = new SelectExamCoursePage("main");
    root.nav->push(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page->selection().isEmpty(), kWaitMs);  // the first subject starts ticked
    for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
    settleLayouts();
    const QList<SelectExamCourseRow*> rows = page->rows();
    QVERIFY(rows.size() >= 4);
    QStringList names;
    auto places = [&] {
      QList<QRect> out;
      for (SelectExamCourseRow* r : rows) out << placeIn(r, page);
      return out;
    };
    for (SelectExamCourseRow* r : rows) names << r->course().course_code;
    const QList<QRect> start = places();
    auto header = [](SelectExamCourseRow* r) { return r->findChild<QPushButton*>("CourseHeader"); };
    auto dropdown = [](SelectExamCourseRow* r, const char* name) {
      return r->findChild<OutlinedDropdownButton*>(name);
    };
    const std::vector<std::pair<QString, std::function<void()>>> choices{
        {"tick the second", [&] { QTest::mouseClick(header(rows[1]), Qt::LeftButton); }},
        {"tick the third", [&] { QTest::mouseClick(header(rows[2]), Qt::LeftButton); }},
        {"another session of the first", [&] { chooseIn(dropdown(rows[0], "SessionDropdown"), 1); }},
        {"a count of the first", [&] { chooseIn(dropdown(rows[0], "CountDropdown"), 0); }},
        {"untick the second", [&] { QTest::mouseClick(header(rows[1]), Qt::LeftButton); }},
        {"tick the fourth", [&] { QTest::mouseClick(header(rows[3]), Qt::LeftButton); }},
        {"Random for the third",
         [&] {
           OutlinedDropdownButton* sessions = dropdown(rows[2], "SessionDropdown");
           chooseIn(sessions, sessions->comboBox()->count() - 1);
         }},
        {"a count of the third", [&] { chooseIn(dropdown(rows[2], "CountDropdown"), 1); }},
        {"untick the first", [&] { QTest::mouseClick(header(rows[0]), Qt::LeftButton); }},
        {"tick the second again", [&] { QTest::mouseClick(header(rows[1]), Qt::LeftButton); }},
    };
    for (const auto& [name, choose] : choices) {
      choose();
      settleLayouts();
      const QString moved = movedRects(start, places(), names);
      QVERIFY2(moved.isEmpty(), qPrintable(name + ": " + moved));
    }
    QCOMPARE(page->selection().size(), 3);
  }

  // An answer on the narrow exam page keeps the question where it was read: the pane's scroll
  // and every option's place and size are as before the tap, so the next tap lands where aimed.
  void narrowExamKeepsItsPlaceAfterAnAnswer() {
    test::startClean();
    test::PageSitting sitting(test::sampleExam(), QSize(400, 800));
    QWidget* window = sitting.host.window.get();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QScrollArea* pane = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((pane = questionPane(sitting.page)), kWaitMs);
    settleLayouts();
    QScrollBar* bar = pane->verticalScrollBar();
    bar->setValue(std::min(bar->maximum(), 40));  // read a little way down
    settleLayouts();
    const int scrolled = bar->value();
    const QStringList letters{"A", "B", "C", "D"};
    auto places = [&] {
      QList<QRect> out;
      for (const QString& l : letters)
        if (DisplayOption* o = shownOption(pane->widget(), l)) out << placeIn(o, window);
      return out;
    };
    const QList<QRect> before = places();
    QCOMPARE(before.size(), 4);
    pressOn(shownOption(pane->widget(), "A"));
    settleLayouts();
    QTest::qWait(50);  // a late layout of the rebuilt question has run by then
    settleLayouts();
    const QuestionActivity* activity = sitting.page->exam()->exam_courses[0]->questionAttemptHandler.getActivity(
        (*sitting.page->exam()->exam_courses[0]->questions)[0]);
    QVERIFY(activity && activity->attempt && *activity->attempt == "A");
    QCOMPARE(questionPane(sitting.page), pane);
    QCOMPARE(bar->value(), scrolled);
    const QString moved = movedRects(before, places(), letters);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
  }

  // Times added on the reminder page leave "Save" where it was.
  void reminderSaveStaysWhenATimeIsAdded_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("rowKey");
    for (const QSize size : {QSize(1280, 720), QSize(400, 800)})
      for (const auto& [key, name] : {std::pair{"0", "all"}, std::pair{"1", "monday"}})
        QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << QString(key);
  }
  void reminderSaveStaysWhenATimeIsAdded() {
    QFETCH(QSize, size);
    QFETCH(QString, rowKey);
    PrefsHandler::updateReminders({});
    RootNavigator root(size);
    auto* page = new PracticeReminderSettingsPage;
    root.nav->push(page);
    settleLayouts();
    const QRect before = placeIn(page->saveButton(), root.nav.get());
    // Three times, so that a narrow row's chips take more than one line.
    const QStringList times{"12:00", "08:00", "09:30"};
    for (int i = 0; i < times.size(); ++i) {
      WeekItem* row = page->row(rowKey);
      QVERIFY(row);
      QPointer<SelectTimeDialog> dialog = row->selectTime();
      QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->isVisible(), kWaitMs);
      dialog->chooseSlot(times[i]);
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(page->row(rowKey) && page->row(rowKey)->pills().size() == i + 1, kWaitMs);
      settleLayouts();
      QCOMPARE(placeIn(page->saveButton(), root.nav.get()), before);
    }
  }
};

}  // namespace aimed

using aimed::DialogDismissalTest;
using aimed::FocusStaysInContentTest;
using aimed::TargetsStayTest;
WF_REGISTER_TEST(DialogDismissalTest)
WF_REGISTER_TEST(FocusStaysInContentTest)
WF_REGISTER_TEST(TargetsStayTest)
#include "aimed_input_test.moc"
