// What holds for every screen of the program at once: each modal dialog opens inside the window
// over a dimmed page, and each drop-down draws its outline whatever a page names it.
#include "test_registry.h"

#include "dialog_shot.h"
#include "screenshots.h"
#include "exam_ui_fixture.h"
#include "overdraw_audit.h"
#include "program_start.h"
#include "root_navigator.h"
#include "settle.h"

#include "components/fixed_colours.h"
#include "components/text_pairs.h"
#include "components/outlined_dropdown_button.h"
#include "components/readable_colour.h"
#include "components/veil.h"
#include "dialogs/dialog_frame.h"
#include "entry/page_routes.h"
#include "fragments/home/side_drawer.h"
#include "pages/home/home_bars.h"
#include "pages/exam/exam_page.h"
#include "pages/home/home_page.h"
#include "layout/platform/platform_state_manager.h"
#include "support/route/app_start.h"
#include "support/route/controller_registry.h"
#include "util/core/platform_channels.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "fragments/home/main_page/main_page_components.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "pages/feedback/feedback_page.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "dialogs/select_class_dialog.h"
#include "pages/prepare_exam/select_duration.h"
#include "dialogs/select_time_dialog.h"
#include "pages/retake/prepare_retake_exam_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "pages/user_details/user_details_page.h"
#include "support/exam/my_duration.h"
#include "support/file_reader/file_reader_json.h"
#include "support/performance_analysis/retake_exam.h"
#include "support/responsive/platform_list.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/prefs/prefs_handler.h"
#include "util/helpers/helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace wf;

namespace {

using Opener = std::function<DialogFrame*(QWidget* page)>;

// Every modal dialog of the program, opened as its page opens it.
std::vector<std::pair<const char*, Opener>> dialogs() {
  return {
      {"submit", [](QWidget* page) -> DialogFrame* { return SubmitExamDialog::show([] {}, false, page); }},
      {"result", [](QWidget* page) -> DialogFrame* { return ShowResultDialog::show(test::scoredSampleExam(), page); }},
      {"report error",
       [](QWidget* page) -> DialogFrame* {
         auto exam = test::sampleExam();
         const ExamCourse& course = *exam->exam_courses[0];
         return ErrorReportDialog::showFor(course, (*course.questions)[0], page->window());
       }},
      {"pending exam", [](QWidget* page) -> DialogFrame* { return NotifyPendingExamDialog::show(page); }},
      {"select subjects",
       [](QWidget* page) -> DialogFrame* {
         return SelectUserSubjectsDialog::show(
             {}, [](const auto&) {}, page);
       }},
      {"select class", [](QWidget* page) -> DialogFrame* { return SelectClassDialog::showDialog(page); }},
      {"select time",
       [](QWidget* page) -> DialogFrame* {
         return SelectTimeDialog::show(
             QDateTime(QDate(2024, 3, 9), QTime(7, 30)), [](const QDateTime&) {}, page);
       }},
      {"delete confirmation",
       [](QWidget* page) -> DialogFrame* {
         return ConfirmDialog::show(
             "Delete", "Delete this bookmark?", [] {}, page);
       }},
      {"flash-card subjects", {}},  // from the home page's drawer
      {"print preview",
       [](QWidget* page) -> DialogFrame* { return PrintPreviewDialogue::generalPop(test::scoredSampleExam(), page); }},
      {"message",
       [](QWidget* page) -> DialogFrame* {
         return MessageDialog::show({.title = "Not saved", .message = "Try again"}, page);
       }},
  };
}

// Every screen that holds drop-downs, opened on the root navigator; the dialogs open over it.
std::vector<std::pair<const char*, std::function<bool(Navigator&)>>> dropdownScreens() {
  return {
      {"feedback",
       [](Navigator& nav) {
         nav.push(new FeedbackPage);
         return true;
       }},
      {"user details",
       [](Navigator& nav) {
         nav.push(new UserDetailsPage(std::nullopt));
         return true;
       }},
      {"subject choice, session and question count",
       [](Navigator& nav) {
         auto* page = new SelectExamCoursePage("main");
         nav.push(page);
         if (!QTest::qWaitFor([&] { return !page->isLoading() && page->selection().contains(1); }, test::kWaitMs))
           return false;
         for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
         return true;
       }},
      {"exam duration",
       [](Navigator& nav) {
         auto* page = new QWidget;
         new SelectDuration(
             MyDuration::mins(90), [](const MyDuration&) {}, page);
         nav.push(page);
         return true;
       }},
      {"retake preparation",
       [](Navigator& nav) {
         auto courses = FileReaderJson("main").listCourses();
         WF_FINISH(courses);
         nav.push(new PrepareRetakeExamPage(RetakeExamDto::make(courses.result().front(), {}, Topic())));
         return true;
       }},
      {"flash-card subjects",
       [](Navigator& nav) {
         showFlashCardDialog(&nav);
         return true;
       }},
      {"select time",
       [](Navigator& nav) {
         SelectTimeDialog::show(
             QDateTime(QDate(2024, 3, 9), QTime(7, 30)), [](const QDateTime&) {}, &nav);
         return true;
       }},
  };
}

// The flash-card subject choice as a candidate opens it: the drawer's "Flash Card" on the home
// page (behind the menu button of a narrow window).
DialogFrame* flashCardsFromTheDrawer(Navigator& nav) {
  auto* home = new HomePage;
  nav.push(home);
  QCoreApplication::processEvents();
  SideDrawer* drawer = nullptr;
  if (home->isDesktopForm()) {
    drawer = home->desktopForm()->drawer();
  } else {
    QTest::mouseClick(home->mobileForm()->appBar()->menuButton(), Qt::LeftButton);
    drawer = home->mobileForm()->drawer();
  }
  QCoreApplication::processEvents();
  QWidget* item = drawer ? drawer->itemWidget(QStringLiteral("Flash Card")) : nullptr;
  if (!item) return nullptr;
  const QPoint middle(item->width() / 2, item->height() / 2);
  QWidget* under = item->childAt(middle);
  QWidget* target = under ? under : item;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(item, middle));
  DialogFrame* opened = nullptr;
  const bool shown = QTest::qWaitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<SelectFlashCardSubjectDialog*>(w); d && d->isVisible()) opened = d;
        return opened != nullptr;
      },
      test::kWaitMs);
  return shown ? opened : nullptr;
}

// The mean grey of a picture outside `left` (the dialog's place), sampled every few pixels.
double meanGrey(const QImage& shot, const QRect& left) {
  double sum = 0;
  int n = 0;
  for (int y = 1; y < shot.height(); y += 5)
    for (int x = 1; x < shot.width(); x += 5)
      if (!left.contains(x, y)) {
        sum += qGray(shot.pixel(x, y));
        ++n;
      }
  return n ? sum / n : 0;
}

// The runs of picture rows that hold white ink (text), top to bottom, as {top, height}: the
// left half only, where the banner's words stand (the picture of a screen is right of it).
QList<QPair<int, int>> whiteTextBands(const QImage& shot) {
  QList<QPair<int, int>> bands;
  int start = -1;
  for (int y = 0; y <= shot.height(); ++y) {
    bool ink = false;
    for (int x = shot.width() / 25; y < shot.height() && x < shot.width() / 2 && !ink; ++x) {
      const QRgb c = shot.pixel(x, y);
      ink = qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
    }
    if (ink && start < 0) start = y;
    if (!ink && start >= 0) {
      if (y - start > 2) bands.append({start, y - start});  // not the light edge of the rounded clip
      start = -1;
    }
  }
  return bands;
}

}  // namespace

class ProgramLooksTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::startAsTheProgram("wrenfield"); }

  void cleanup() {
    // The desktop home's tab lives in its one controller: what runs next starts on Home.
    if (PlatformStateManager* state = PlatformStateManager::instance()) {
      state->changePageByIndex(0);
      state->popPage(false);
    }
  }

  void everyModalDialogDimsThePage_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    const auto all = dialogs();
    for (int i = 0; i < int(all.size()); ++i)
      for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)})
        QTest::addRow("%s %dx%d", all[size_t(i)].first, size.width(), size.height()) << i << size;
  }
  void everyModalDialogDimsThePage() {
    QFETCH(int, which);
    QFETCH(QSize, size);
    test::RootNavigator root(size);
    const Opener open = dialogs()[size_t(which)].second;
    QPointer<DialogFrame> dialog;
    if (open) {
      auto* page = new QWidget;
      page->setObjectName("WhitePage");
      page->setAutoFillBackground(true);
      QPalette white = page->palette();
      white.setColor(QPalette::Window, Qt::white);
      page->setPalette(white);
      root.nav->push(page);
      QCoreApplication::processEvents();
      dialog = open(page);
    } else {
      dialog = flashCardsFromTheDrawer(*root.nav);
    }
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), test::kWaitMs);
    QTest::qWait(50);  // what the dialog reads arrives and it takes its size
    // The page below takes no input: the veil over it has its presses and its keys.
    QVERIFY2(dialog->veil() && root.nav->childAt(QPoint(2, root.nav->height() - 3)) == dialog->veil(),
             "the page below takes presses");
    QVERIFY2(root.nav->focusWidget() == dialog->veil(), "the page below takes keys");

    // Inside the window, over a veil that covers all of it.
    const QRect window(root.nav->mapToGlobal(QPoint(0, 0)), root.nav->size());
    QVERIFY2(window.contains(dialog->geometry()), qPrintable(QString("dialog at %1,%2 %3x%4")
                                                                 .arg(dialog->x() - window.x())
                                                                 .arg(dialog->y() - window.y())
                                                                 .arg(dialog->width())
                                                                 .arg(dialog->height())));
    Veil* veil = dialog->veil();
    QVERIFY(veil && veil->isVisible());
    QCOMPARE(veil->geometry(), root.nav->rect());

    // Measured from pixels, as the screen shows the window and the dialog over it: the dialog
    // whole and undimmed, as the dialog draws itself; the page around it dimmed.
    QTest::qWait(50);  // the last paints reach the screen
    const QImage shot = test::dialogOverWindow(root.nav.get(), dialog);
    const QRect box(dialog->mapToGlobal(QPoint(0, 0)) - window.topLeft(), dialog->size());
    const QImage drawn = dialog->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double differing = test::differingShare(shot.copy(box), drawn);
    QVERIFY2(
        differing < 0.005,
        qPrintable(QString("%1 % of the dialog shows otherwise than it draws itself").arg(differing * 100, 0, 'f', 1)));
    if (open) {
      const QColor corner = shot.pixelColor(2, shot.height() - 3);
      QVERIFY2(qGray(corner.rgb()) < 160, qPrintable(corner.name()));
      QVERIFY2(ReadableColour::contrast(corner, Qt::white) > 2.0, qPrintable(corner.name()));
    }
    test::keepShot(shot, "dialog_" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));

    dialog->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), test::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!root.nav->findChild<Veil*>(), test::kWaitMs);
    QTest::qWait(50);
    // The same page without the dialog: around where the dialog stood, the veil took about half
    // of its light (a page unveiled, or veiled only under the dialog, keeps it).
    const QImage page = test::onScreen(root.nav.get());
    const double with = meanGrey(shot, box), without = meanGrey(page, box);
    QVERIFY2(without > 60, qPrintable(QString("the page itself is dark: %1").arg(without)));
    QVERIFY2(with < 0.7 * without,
             qPrintable(QString("the page around the dialog: %1 grey, %2 without the dialog").arg(with).arg(without)));
    test::RootNavigator::closeDialogs();
  }

  // The banner's line "Past questions, a real clock and your score by topic." (in its picture)
  // is drawn at a height that reads at a wide window: each of its two lines stands at least as
  // tall, from its highest letter to its lowest, as the same words set in 14 px body text.
  void bannerLinesReadAtAWideWindow() {
    test::RootNavigator root(QSize(1280, 720));
    auto* home = new HomePage;
    root.nav->push(home);
    QWidget* banner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((banner = home->findChild<QWidget*>("Banner")) && banner->isVisible(), test::kWaitMs);
    QList<QPair<int, int>> bands;
    // The heading's line, then the two lines of the sentence ("exam day" is not white).
    QTRY_VERIFY_WITH_TIMEOUT((bands = whiteTextBands(banner->grab().toImage())).size() >= 3, test::kWaitMs);
    QFont body = banner->font();
    body.setPixelSize(14);
    const QFontMetrics metrics(body);
    const int first = metrics.tightBoundingRect(QStringLiteral("Past questions, a real clock")).height();
    const int second = metrics.tightBoundingRect(QStringLiteral("and your score by topic.")).height();
    QVERIFY2(bands[1].second >= first && bands[2].second >= second,
             qPrintable(QString("the lines stand %1 and %2 px in a %3 px wide banner; 14 px text stands %4 and %5")
                            .arg(bands[1].second)
                            .arg(bands[2].second)
                            .arg(banner->width())
                            .arg(first)
                            .arg(second)));
  }

  // Every drop-down draws its 1-wide grey outline (radius 5) on white, whatever its page names
  // it, at every width; no list box of the program stands outside that outlined box.
  void everyDropdownIsOutlined_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    const auto all = dropdownScreens();
    for (int i = 0; i < int(all.size()); ++i)
      for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)})
        QTest::addRow("%s %dx%d", all[size_t(i)].first, size.width(), size.height()) << i << size;
  }
  void everyDropdownIsOutlined() {
    QFETCH(int, which);
    QFETCH(QSize, size);
    test::RootNavigator root(size);
    QVERIFY2(dropdownScreens()[size_t(which)].second(*root.nav), "the screen did not finish loading");
    QTest::qWait(100);  // what the screen reads arrives
    QList<QWidget*> tops{root.nav.get()};
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) tops << w;
    int seen = 0;
    for (QWidget* top : tops) {
      for (QComboBox* combo : top->findChildren<QComboBox*>())
        QVERIFY2(qobject_cast<OutlinedDropdownButton*>(combo->parentWidget()),
                 qPrintable("a list box outside the outlined box: " + combo->objectName()));
      for (OutlinedDropdownButton* drop : top->findChildren<OutlinedDropdownButton*>()) {
        if (!drop->isVisible()) continue;
        ++seen;
        const QImage shot = drop->grab().toImage();
        const int midY = shot.height() / 2, midX = shot.width() / 2;
        for (const QPoint edge :
             {QPoint(0, midY), QPoint(shot.width() - 1, midY), QPoint(midX, 0), QPoint(midX, shot.height() - 1)}) {
          const QColor c = shot.pixelColor(edge);
          const QColor grey = fixed::grey500();
          const int off =
              std::abs(c.red() - grey.red()) + std::abs(c.green() - grey.green()) + std::abs(c.blue() - grey.blue());
          QVERIFY2(off <= 24, qPrintable(QString("%1 (%2): %3 at %4,%5")
                                             .arg(drop->objectName(), drop->comboBox()->currentText(), c.name())
                                             .arg(edge.x())
                                             .arg(edge.y())));
        }
        // The corner is rounded: the very corner pixel is not the border's grey.
        QVERIFY(shot.pixelColor(0, 0) != shot.pixelColor(0, midY));
        QCOMPARE(shot.pixelColor(4, midY), QColor(Qt::white));
      }
    }
    QVERIFY2(seen > 0, "no drop-down shown");
    test::RootNavigator::closeDialogs();
  }
  // The home and exam pages fill no pixel twice where an opaque widget covers it: a widget
  // that paints its whole rectangle says so, and nothing beneath it is filled in vain.
  void noPixelFilledTwiceUnderAnOpaqueWidget_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size");
    for (const char* page : {"home", "exam"})
      for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)})
        QTest::addRow("%s %dx%d", page, size.width(), size.height()) << QString(page) << size;
  }
  void noPixelFilledTwiceUnderAnOpaqueWidget() {
    QFETCH(QString, page);
    QFETCH(QSize, size);
    test::RootNavigator root(size);
    if (page == "home") root.nav->pushNamed("/home");
    else root.nav->push(new ExamPage(test::sampleExam()));
    // The home's banner draws its picture on the pool: measured once it shows.
    if (auto* banner = root.nav->findChild<ImageCarousel*>("Banner"))
      QTRY_VERIFY_WITH_TIMEOUT(banner->showsPicture(), test::kWaitMs);
    QCoreApplication::processEvents();
    const test::OverdrawAudit::Report report = test::OverdrawAudit::run(root.nav.get());
    QVERIFY2(report.widgetsPainted > 10, qPrintable(QString::number(report.widgetsPainted)));
    QStringList faults;
    for (const auto& f : report.filledTwice)
      faults << QString("%1 under %2 (%3 px)").arg(f.below, f.above).arg(f.pixels);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    QVERIFY2(report.opaqueWithGaps.isEmpty(), qPrintable(report.opaqueWithGaps.join("\n")));
  }
};

WF_REGISTER_TEST(ProgramLooksTest)
#include "program_looks_test.moc"
