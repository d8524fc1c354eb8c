// Every text field of the program, as a keyboard user meets it: a click anywhere on its box gives
// it the focus, the typed text lands in it, Tab goes on to the next control in reading order and
// Shift+Tab comes back, Enter in a one-line field adds nothing (it moves on, or submits the form),
// and nothing around the field moves while it gains the focus and text.
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/focus_ring.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/status_switch.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dialogs/link_not_opened.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "dto/exam/exam_prepare_dto.h"
#include "fragments/tutor/tutor_exam_page_fragment.h"
#include "models/exam/exam_course.h"
#include "models/question.h"
#include "models/thread.h"
#include "pages/feedback/feedback_page.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/show_thread_page.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/sample/sample_page.h"
#include "pages/user_details/user_details_page.h"
#include "root_navigator.h"
#include "settle.h"
#include "util/helpers/helpers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <map>

using namespace wf;
using wf::test::RootNavigator;

namespace {

// One field on its page: what Tab must reach from it, and whether Enter submits the form.
struct BuiltField {
  OutlinedTextField* field = nullptr;
  QWidget* next = nullptr;
  QWidget* window = nullptr;
  std::function<bool()> submitted{};  // set when Enter in the field submits the form
};

struct FieldRow {
  const char* name;
  const char* source;  // the file under app/ that builds the field
  bool oneLine;        // what the field holds: one line, or text with line breaks
  QSize size;
  std::function<BuiltField(RootNavigator&)> build;
};

template <class T>
T* named(QWidget* in, const char* name) {
  T* w = in->findChild<T*>(name);
  if (!w) qWarning("no %s named %s", T::staticMetaObject.className(), name);
  return w;
}

OutlinedTextField* field(QWidget* in, const char* name) { return named<OutlinedTextField>(in, name); }

BuiltField userDetails(RootNavigator& root, const char* fieldName, const char* nextName) {
  auto* page = new UserDetailsPage(std::nullopt);
  root.nav->push(page);
  BuiltField built{field(page, fieldName), nullptr, root.nav.get()};
  if (QString(nextName) == "SubmitButton") {
    built.next = page->submitButton();
    built.submitted = [p = QPointer(page)] { return p && !p->nameField()->errorText().isEmpty(); };
  } else if (QString(nextName) == "Country") {
    built.next = page->countryField()->comboBox();
  } else {
    built.next = field(page, nextName)->editor();
  }
  return built;
}

ExamCoursePtr biology() {
  Course course;
  course.id = 3;
  course.course_code = "BIO";
  CourseSession session;
  session.id = 31;
  session.course_id = 3;
  session.session = "2019";
  return ExamCourse::make(course, session, std::nullopt, std::nullopt, 40);
}

const std::vector<FieldRow>& rows() {
  static const std::vector<FieldRow> all{
      {"details name",
       "pages/user_details/user_details_page.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) { return userDetails(r, "NameField", "UsernameField"); }},
      {"details username",
       "pages/user_details/user_details_page.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) { return userDetails(r, "UsernameField", "PhoneField"); }},
      {"details phone",
       "pages/user_details/user_details_page.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) { return userDetails(r, "PhoneField", "EmailField"); }},
      {"details e-mail",
       "pages/user_details/user_details_page.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) { return userDetails(r, "EmailField", "Country"); }},
      {"details referrer",
       "pages/user_details/user_details_page.cpp",
       true,
       {400, 800},
       [](RootNavigator& r) { return userDetails(r, "ReferrerField", "SubmitButton"); }},
      {"thread title",
       "pages/forum/create_thread_page.cpp",
       true,
       {1280, 720},
       [](RootNavigator& r) {
         auto* page = new CreateThreadPage;
         r.nav->push(page);
         return BuiltField{page->titleField(), page->contentField()->editor(), r.nav.get()};
       }},
      {"thread content",
       "pages/forum/create_thread_page.cpp",
       false,
       {400, 800},
       [](RootNavigator& r) {
         auto* page = new CreateThreadPage;
         r.nav->push(page);
         return BuiltField{page->contentField(), named<QWidget>(page, "CancelButton"), r.nav.get()};
       }},
      {"comment",
       "pages/forum/show_thread_page.cpp",
       false,
       {700, 800},
       [](RootNavigator& r) {
         auto thread = std::make_shared<Thread>();
         thread->id = 5;
         thread->title = "Past questions";
         thread->content = "Where are the 2019 papers?";
         auto* page = new ShowThreadPage(thread);
         r.nav->push(page);
         // The read of its comments (refused here) ends first: what it shows is not the field's doing.
         auto* comments = page->findChild<StatusSwitch*>();
         if (!QTest::qWaitFor([comments] { return comments && !comments->failureText().isEmpty(); }, wf::test::kWaitMs))
           return BuiltField{};
         auto* form = page->findChild<ThreadCommentForm*>();
         return BuiltField{form->field(), form->submitButton(), r.nav.get()};
       }},
      {"feedback",
       "pages/feedback/feedback_page.cpp",
       false,
       {1280, 720},
       [](RootNavigator& r) {
         auto* page = new FeedbackPage;
         r.nav->push(page);
         return BuiltField{page->commentField(), page->submitButton(), r.nav.get()};
       }},
      {"error report",
       "dialogs/error_report/error_report_dialog.cpp",
       false,
       {400, 800},
       [](RootNavigator& r) {
         Question q;
         q.id = 701;
         q.course_session_id = 31;
         q.question_no = 7;
         auto* dialog = new ErrorReportDialog(*biology(), q, r.nav.get());
         dialog->setAttribute(Qt::WA_DeleteOnClose);
         dialog->show();
         return BuiltField{dialog->commentField(), dialog->submitButton(), dialog};
       }},
      {"event code",
       "fragments/tutor/tutor_exam_page_fragment.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) {
         auto* page = new QWidget;
         auto* box = new QVBoxLayout(page);
         auto* tutor = new TutorExamPageFragment(page);
         box->addWidget(tutor);
         r.nav->push(page);
         return BuiltField{tutor->codeField(), tutor->submitButton(), r.nav.get(),
                           [t = QPointer(tutor)] { return t && t->isLoading(); }};
       }},
      {"exam candidate name",
       "pages/prepare_exam/prepare_exam_component.cpp",
       true,
       {400, 800},
       [](RootNavigator& r) {
         auto dto = std::make_shared<ExamPrepareDto>();
         dto->examCourses = {biology()};
         dto->contentType = "main";
         dto->controller->duration = 60;
         auto* page = new PrepareExamPage(dto);
         r.nav->push(page);
         return BuiltField{field(page, "NameField"), page->startButton(), r.nav.get()};
       }},
      {"sample name",
       "pages/sample/sample_page.cpp",
       true,
       {700, 800},
       [](RootNavigator& r) {
         auto* page = new SamplePage;
         r.nav->push(page);
         return BuiltField{page->findChild<OutlinedTextField*>(),
                           page->findChild<OutlinedDropdownButton*>()->comboBox(), r.nav.get()};
       }},
  };
  return all;
}

// Boxes that show a text to select and copy, never to type in: Tab leaves them as it leaves a field.
const char* const kReadOnlyBoxSources[] = {"dialogs/link_not_opened.cpp"};

// Where each widget of the window stands in its parent; a scroll area's content by its size
// alone, since keeping a focused field in view may scroll it.
std::map<QWidget*, QRect> geometries(QWidget* window) {
  std::map<QWidget*, QRect> out;
  out[window] = QRect(QPoint(), window->size());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (qobject_cast<FocusRing*>(w) || w->isWindow()) continue;
    QWidget* parent = w->parentWidget();
    auto* area = parent ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    out[w] = area && area->viewport() == parent ? QRect(QPoint(), w->size()) : w->geometry();
  }
  return out;
}

QString moved(const std::map<QWidget*, QRect>& before, const std::map<QWidget*, QRect>& after) {
  QStringList out;
  for (const auto& [w, rect] : before) {
    auto it = after.find(w);
    if (it == after.end() || it->second == rect) continue;
    out << QString("%1 \"%2\" (%3,%4 %5x%6 -> %7,%8 %9x%10)")
               .arg(w->metaObject()->className(), w->objectName())
               .arg(rect.x())
               .arg(rect.y())
               .arg(rect.width())
               .arg(rect.height())
               .arg(it->second.x())
               .arg(it->second.y())
               .arg(it->second.width())
               .arg(it->second.height());
  }
  return out.join("; ");
}

// Runs the layout requests that a change posted, and those that running them posted.
void settleLayouts() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

QWidget* clickTarget(QWidget* editor) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) return plain->viewport();
  return editor;
}

}  // namespace

class FormFieldsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    User user("Ada Obi", "08031234567", "ada");
    AppGlobalProvider::instance().init(user);
    // Messages (a failed load, a refused submit) stay out of the window being measured.
    Helpers::setMessageSink([](QObject*, const QString&, Helpers::MessageStyle) {});
  }
  void cleanup() {
    Helpers::setMessageSink({});
    AppGlobalProvider::instance().resetForTests();
  }

  void keyboardAndGeometry_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(rows().size()); ++i) QTest::newRow(rows()[size_t(i)].name) << i;
  }
  void keyboardAndGeometry() {
    QFETCH(int, row);
    const FieldRow& spec = rows()[size_t(row)];
    RootNavigator root(spec.size);
    BuiltField built = spec.build(root);
    QVERIFY2(built.field && built.next && built.window, "the row built no field, or what it waited for never came");
    QWidget* window = built.window;
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
    QWidget* editor = built.field->editor();
    const bool oneLine = spec.oneLine;
    QCOMPARE(built.field->isMultiLine(), !oneLine);

    const QString typed = built.field->text() + "Ab1";  // a click in a short text puts the cursor at its end
    // A dialog gives its first field the focus as it opens: start from a field without it.
    if (QApplication::focusWidget() == editor) editor->clearFocus();
    settleLayouts();
    const auto before = geometries(window);
    QTest::mouseClick(clickTarget(editor), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), editor);
    settleLayouts();
    QString shift = moved(before, geometries(window));
    QVERIFY2(shift.isEmpty(), qPrintable("moved on focus: " + shift));

    QTest::keyClicks(editor, "Ab1");
    QCOMPARE(built.field->text(), typed);
    settleLayouts();
    shift = moved(before, geometries(window));
    QVERIFY2(shift.isEmpty(), qPrintable("moved on typing: " + shift));

    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), built.next);
    QCOMPARE(built.field->text(), typed);
    QTest::keyClick(built.next, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(built.field->text(), typed);

    QTest::keyClick(editor, Qt::Key_Return);
    if (oneLine) {
      QCOMPARE(built.field->text(), typed);
      if (built.submitted) QVERIFY2(built.submitted(), "Enter in the last field submits the form");
      else QCOMPARE(QApplication::focusWidget(), built.next);
    } else {
      QCOMPARE(built.field->text(), typed + "\n");  // a multi-line field breaks the line
      QCOMPARE(QApplication::focusWidget(), editor);
    }
    if (window != root.nav.get()) window->close();
  }

  // A press anywhere on a field's box gives it the focus, as a desktop text box takes one: on its
  // icon (or the padding before the text where it has none), 6 px inside the top and the bottom
  // edge of the outline, on the label above it and on the text line. The typed text lands in it.
  void aPressAnywhereOnTheBoxFocusesTheField_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("place");
    for (int i = 0; i < int(rows().size()); ++i)
      for (const char* place : {"icon", "top edge", "bottom edge", "label", "text line"})
        QTest::addRow("%s, %s", rows()[size_t(i)].name, place) << i << QString(place);
  }
  void aPressAnywhereOnTheBoxFocusesTheField() {
    QFETCH(int, row);
    QFETCH(QString, place);
    const FieldRow& spec = rows()[size_t(row)];
    RootNavigator root(spec.size);
    BuiltField built = spec.build(root);
    QVERIFY(built.field && built.next && built.window);
    QWidget* window = built.window;
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    OutlinedTextField* field = built.field;
    // In view, as the candidate has it before pressing.
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(field, 0, 40);
    settleLayouts();
    QWidget* editor = field->editor();
    QWidget* textLine = clickTarget(editor);
    auto* box = field->findChild<QFrame*>("FieldFrame");
    auto* label = field->findChild<QLabel*>("FieldLabel");
    QVERIFY(box && label);
    const QRect outline = box->geometry();  // in the field's own coordinates
    QPoint at;
    if (place == "icon") {
      const QList<QLabel*> icons = box->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      at = icons.isEmpty() ? QPoint(outline.left() + 5, outline.center().y())
                           : icons.first()->geometry().center() + outline.topLeft();
    } else if (place == "top edge") {
      at = QPoint(outline.center().x(), outline.top() + 6);
    } else if (place == "bottom edge") {
      at = QPoint(outline.center().x(), outline.bottom() - 6);
    } else if (place == "label") {
      at = QPoint(label->x() + label->contentsMargins().left() + 4, label->geometry().center().y());
    } else {
      at = textLine->mapTo(field, textLine->rect().center());
    }
    // The press lands where the row says: on the text line only for "text line".
    QWidget* under = field->childAt(at);
    const bool onText = under && (under == textLine || textLine->isAncestorOf(under));
    QCOMPARE(onText, place == "text line");

    built.next->setFocus(Qt::OtherFocusReason);  // the field starts without the focus
    QCOMPARE(QApplication::focusWidget(), built.next);
    const QString before = field->text();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, field->mapTo(window, at));
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClicks(QApplication::focusWidget(), "Zq");
    QVERIFY2(field->text().contains("Zq") && field->text().size() == before.size() + 2, qPrintable(field->text()));
    if (window != root.nav.get()) window->close();
  }

  // The address box of a link that did not open: Tab goes on to "Close", the first button in
  // reading order, Shift+Tab comes back, and
  // no key changes the address.
  void readOnlyBoxLetsTabLeave() {
    RootNavigator root(QSize(400, 800));
    NotOpened notOpened;
    notOpened.text = "https://example.org/syllabus";
    QPointer<MessageDialog> dialog = LinkNotOpened::show(notOpened, root.nav.get());
    QVERIFY(dialog);
    QPlainTextEdit* box = LinkNotOpened::copyBox(dialog);
    QVERIFY(box);
    QApplication::setActiveWindow(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(dialog.data()), wf::test::kWaitMs);
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->cancelButton()));
    QTest::keyClick(dialog->cancelButton(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->toPlainText(), notOpened.text);
    dialog->close();
  }

  // A field added anywhere in the program must be added to the table above.
  void everyFieldIsInTheTable() {
    const QString app = qEnvironmentVariable("WF_SOURCE_DIR") + "/app";
    QVERIFY2(QFile::exists(app), qPrintable(app));
    const QRegularExpression builds(
        R"(new\s+(OutlinedTextField|QLineEdit|QPlainTextEdit|QTextEdit)\b|OutlinedTextField\s+\w+\s*\()");
    QStringList found;
    QDirIterator it(app, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = path.mid(app.size() + 1);
      if (relative.startsWith("components/outlined_text_field")) continue;
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      if (builds.match(QString::fromUtf8(file.readAll())).hasMatch()) found << relative;
    }
    QStringList covered;
    for (const FieldRow& r : rows())
      if (!covered.contains(r.source)) covered << r.source;
    for (const char* source : kReadOnlyBoxSources) covered << source;
    found.sort();
    covered.sort();
    QCOMPARE(found, covered);
  }
};

WF_REGISTER_TEST(FormFieldsTest)
#include "form_fields_test.moc"
