/*
 * Drives the shared controls and the small helpers beside them the way a user or a page would,
 * with simulated clicks, keys and focus changes, and checks what they report, show and paint.
 * Slots ending in _data fill the rows that the slot of the same name fetches one by one. The
 * edition is set once before any of them, since several expected colours are read from it later.
 * Tests that ask who has the focus show a window and wait until it is active before they press
 * anything. Widgets are built inside each slot, so what passes from one test to the next is
 * process-wide state only: the edition, the clipboard and the current snack bar.
 */
#include "components/brand_buttons.h"
#include "components/brand_socials.h"
#include "components/readable_colour.h"
#include "components/text_pairs.h"
#include "components/brand_switch.h"
#include "components/clipboard.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/k.h"
#include "components/mouse_track.h"
#include "components/readable_colour.h"
#include "util/helpers/my_validator.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/scroll_areas.h"
#include "components/snack_bar.h"
#include "components/spinner.h"
#include "components/status_blocks.h"
#include "focus_ring_check.h"
#include "root_navigator.h"
#include "layout/back_button.h"
#include "pages/error/error_page.h"
#include "support/exam/exam_numbers.h"
#include "test_registry.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

using namespace wf;

class ControlsTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this slot once, ahead of every other. The switch and K::buttonBg tests compare
  // with PartnerParams::instance(), so the edition has to be settled first;
  // focusRingShadeStandsOut makes its own params for each edition instead.
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void copyToClipboard() {
    // This goes through the application's real clipboard, so whatever it held before the test is
    // replaced.
    Clipboard::copyToClipboard("copied text");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied text"));
  }

  void loadingButtonIgnoresPressesAndShowsTheSpinner() {
    int pressed = 0;
    BrandElevatedButton button("Upload", [&] { ++pressed; }, {.isLoading = true, .icon = "upload"});
    button.show();
    auto* spinner = button.findChild<Spinner*>();
    // isVisibleTo(&button) asks whether the child would show if the button did, so the answer
    // depends on the child's own hidden flag and not on the state of the window. Spinner and icon
    // trade places: exactly one of them shows in each state.
    QVERIFY(spinner && spinner->isVisibleTo(&button));
    QVERIFY(!button.findChild<IconView*>()->isVisibleTo(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed, 0);
    QVERIFY(!button.isEnabled());
    button.setLoading(false);
    QVERIFY(!spinner->isVisibleTo(&button));
    QVERIFY(button.findChild<IconView*>()->isVisibleTo(&button));
    // The same click as before, now after setLoading(false). The count going from 0 to 1 shows
    // that the loading state swallowed the first click, and that the first one was not kept and
    // delivered late.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed, 1);
  }

  // A form's button that starts loading keeps the focus, whether it was pressed by the keyboard or
  // clicked: Qt hands a disabled widget's focus on as if Tab had been pressed, which lit the ring
  // of the form's first control after every Submit.
  void aLoadingButtonKeepsTheFocus_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("Space") << true;
    QTest::newRow("click") << false;
  }
  void aLoadingButtonKeepsTheFocus() {
    QFETCH(bool, byKeyboard);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* other = new BrandOutlinedButton("Other", [] {});
    // Declared ahead of the button because the handler below uses it. The lambda captures the
    // variable by reference, so it sees the pointer that is assigned once the constructor has
    // returned; a copy taken there would still be null.
    BrandElevatedButton* submit = nullptr;
    int pressed = 0;
    submit = new BrandElevatedButton("Submit", [&] {
      ++pressed;
      // Loading starts inside the button's own press handler, as a form does on Submit. That is
      // the moment when the focus could be handed on, so the checks below look at the state right
      // after it.
      submit->setLoading(true);
    });
    column->addWidget(other);
    column->addWidget(submit);
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() is null unless a window of the application is active, so without
    // this wait the focus checks below would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (byKeyboard) {
      // The focus starts on the other button with a mouse reason, which leaves its ring dark. One
      // Tab then leads to submit, so submit holds a focus that really came by the keyboard when
      // Space presses it.
      other->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(other, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), submit);
      QTest::keyClick(submit, Qt::Key_Space);
    } else {
      QTest::mouseClick(submit, Qt::LeftButton);
    }
    QCOMPARE(pressed, 1);
    QVERIFY(submit->isLoading());
    QCOMPARE(QApplication::focusWidget(), submit);
    // The other button is the one that would receive a focus passed on as if by Tab, so its ring
    // is the one to watch.
    QVERIFY(!FocusRing::of(other)->isLit());
    QTest::keyClick(submit, Qt::Key_Space);  // ignored while loading
    QCOMPARE(pressed, 1);

    submit->setLoading(false);
    QCOMPARE(QApplication::focusWidget(), submit);
    QVERIFY(submit->isEnabled());
    // Once the focus leaves a loading button, it is disabled as any other.
    submit->setLoading(true);
    other->setFocus(Qt::MouseFocusReason);
    QVERIFY(!submit->isEnabled());
  }

  // A button without an action is disabled from the start; the rest of the test holds the fill and
  // label colours of the three elevated variants.
  void buttonColoursAndDisabledWithoutAction() {
    BrandElevatedButton plain("Go", nullptr);
    QVERIFY(!plain.isEnabled());
    // The edition's primary, in the shade under which the white label reads.
    QCOMPARE(plain.backgroundColour(), pairs::kButton.fillColour());
    // The comparison above only ties the fill to its pair. This one ties the pair to legibility,
    // so a new fill that is too pale for a white label fails here even though both sides above
    // still agree.
    QVERIFY(ReadableColour::contrast(plain.backgroundColour(), Qt::white) >= ReadableColour::kNormalText);
    QCOMPARE(plain.foregroundColour(), QColor(Qt::white));
    // accent() and dark() hand back a raw pointer to a button without a parent, so the unique_ptr
    // is what deletes it.
    std::unique_ptr<BrandElevatedButton> accent(BrandElevatedButton::accent("Cancel", [] {}));
    QCOMPARE(accent->backgroundColour(), pairs::kAccentButton.fillColour());
    QVERIFY(ReadableColour::contrast(accent->backgroundColour(), Qt::white) >= ReadableColour::kNormalText);
    std::unique_ptr<BrandElevatedButton> dark(BrandElevatedButton::dark([] {}));
    QCOMPARE(dark->label(), QString("Cancel"));
    // Compared as a QRgb number because == on QColor also compares the colour spec, and two equal
    // looking colours can differ in that.
    QCOMPARE(dark->backgroundColour().rgba(), QRgb(0xFFBDBDBD));
    QCOMPARE(dark->foregroundColour(), QColor(Qt::black));
  }

  void validatorAndForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << false << "Please enter a comment";
    QTest::newRow("text") << "Good app" << true << "";
    QTest::newRow("blank is text") << " " << true << "";
  }
  // Checks one rule twice: straight from MyValidator, then through a field whose validator wraps
  // it. Form::validate and Form::save are given only the parent widget, so the field has to be
  // found among its children. A blank counts as text because required() does not trim: " " is
  // valid, "" is not.
  void validatorAndForm() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    const MyValidatorResponse r = MyValidator(text).required().getResponse();
    QCOMPARE(r.isValid, valid);
    QCOMPARE(r.message(), message);

    QWidget form;
    QString saved;
    auto* field = new OutlinedTextField({.label = "Comment",
                                         .initialValue = text,
                                         .validator = [](const QString& t) -> std::optional<QString> {
                                           // The field's validator answers nullopt for a text it
                                           // accepts and the message for one it refuses;
                                           // errorText() below is then empty or that same message.
                                           const auto res = MyValidator(t).required().getResponse();
                                           if (res.isValid) return std::nullopt;
                                           return res.message();
                                         },
                                         .onSaved = [&](const QString& t) { saved = t; },
                                         .maxLines = 1},
                                        &form);
    QCOMPARE(Form::validate(&form), valid);
    QCOMPARE(field->errorText(), message);
    // Saving does not depend on the outcome of validate; the test calls it for refused rows too.
    // In the "text" row saved goes from empty to "Good app".
    Form::save(&form);
    QCOMPARE(saved, text);
  }

  void validatorOnNone() {
    // No value at all is refused with the same message as an empty text. Here the list of errors
    // is compared, which holds one entry for the one rule asked.
    const auto r = MyValidator(std::nullopt).required().getResponse();
    QVERIFY(!r.isValid);
    QCOMPARE(r.errors, QStringList{"Please enter a comment"});
  }

  // A field is one-line only when maxLines is 1; leaving maxLines out, as for the second field,
  // makes it multi-line.
  void textFieldLines() {
    OutlinedTextField one({.label = "Name", .maxLines = 1});
    QVERIFY(!one.isMultiLine());
    QStringList changes;
    OutlinedTextField many({.label = "Body", .onChanged = [&](const QString& t) { changes << t; }});
    QVERIFY(many.isMultiLine());
    many.setText("a\nb");
    // Setting the text from code reports through onChanged just as typing would. Only the last
    // report is compared, so the test does not fix how many reports one setText makes.
    QCOMPARE(changes.last(), QString("a\nb"));
    QCOMPARE(many.text(), QString("a\nb"));
  }

  // Whatever way text comes into a one-line field, a tab or a line break becomes a blank.
  void oneLineFieldKeepsOneLine_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("initial value") << "initial";
    QTest::newRow("setText") << "set";
    QTest::newRow("paste") << "paste";
  }
  // Brings the same text in by one of three ways and expects the same result. Each tab or break
  // character becomes one blank by itself, so "\r\n" turns into two: "x\tabc\nd\r\ne", U+2029 and
  // "f" read "x abc d  e f", with two blanks between d and e.
  void oneLineFieldKeepsOneLine() {
    QFETCH(QString, way);
    const QString brought = QString("x\tabc\nd\r\ne") + QChar(0x2029) + "f";
    OutlinedTextField field(
        {.label = "Username", .initialValue = way == "initial" ? brought : QString(), .maxLines = 1});
    // With maxLines 1 the editor is a QLineEdit; the cast gives null for any other editor, and the
    // check stops the test before the pointer is used.
    auto* line = qobject_cast<QLineEdit*>(field.editor());
    QVERIFY(line);
    if (way == "set") field.setText(brought);
    // This writes to the inner editor and passes by the field's own setText, so the replacing has
    // to work for text that arrives there too.
    if (way == "paste") line->insert(brought);  // as a paste inserts
    QCOMPARE(field.text(), QString("x abc d  e f"));
  }

  // Walks the focus through three fields made in Tab order. Return in the first moves on, Enter in
  // the second submits and stays, and Return in the multi-line one breaks the line.
  void keysInOneAndMultiLineFields() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QString submitted;
    auto* one = new OutlinedTextField({.label = "Code", .maxLines = 1}, &window);
    auto* last = new OutlinedTextField(
        {.label = "Last", .maxLines = 1, .onSubmitted = [&](const QString& t) { submitted = t; }}, &window);
    auto* many = new OutlinedTextField({.label = "Comment", .maxLines = 3}, &window);
    for (QWidget* w : {static_cast<QWidget*>(one), static_cast<QWidget*>(last), static_cast<QWidget*>(many)})
      column->addWidget(w);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    one->editor()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(one->editor(), "ab");
    QTest::keyClick(one->editor(), Qt::Key_Return);  // no onSubmitted: on to the next field
    QCOMPARE(one->text(), QString("ab"));
    QCOMPARE(QApplication::focusWidget(), last->editor());
    QTest::keyClicks(last->editor(), "cd");
    // Key_Enter is the key of the number pad and Key_Return the main one, used on the field above;
    // a one-line field has to act on both.
    QTest::keyClick(last->editor(), Qt::Key_Enter);
    QCOMPARE(submitted, QString("cd"));
    QCOMPARE(last->text(), QString("cd"));
    QCOMPARE(QApplication::focusWidget(), last->editor());
    QTest::keyClick(last->editor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), many->editor());
    QTest::keyClicks(many->editor(), "e");
    QTest::keyClick(many->editor(), Qt::Key_Return);
    QTest::keyClicks(many->editor(), "f");
    QCOMPARE(many->text(), QString("e\nf"));
    // A QPlainTextEdit takes Tab as text by default. Here Tab keys must leave the field, so the
    // test checks both that the focus went back and that the text is still "e\nf".
    QTest::keyClick(many->editor(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), last->editor());
    QCOMPARE(many->text(), QString("e\nf"));
  }

  // The label floats above the box once the field has text, aligned with the hint, and a
  // label too long for a narrow field ends in an ellipsis instead of being cut.
  void floatingLabel() {
    // The window is kept narrow, at 140 pixels, so that the long label cannot fit and has to be
    // elided.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLineEdit(&window));  // takes the window's first focus
    auto* field = new OutlinedTextField(
        {.label = "Referrer Phone No (optional)", .prefixIcon = "phone_android", .maxLines = 1}, &window);
    column->addWidget(field);
    window.resize(140, 160);
    window.show();
    QCoreApplication::processEvents();
    auto* caption = field->findChild<QLabel*>("FieldLabel");
    QVERIFY(caption);
    QVERIFY(!caption->isVisible());
    // Taken while the caption is still hidden and compared once it shows: the field must keep room
    // for its caption from the start, or a form would jump as soon as someone typed.
    const int height = field->height();
    field->setText("0803");
    QCoreApplication::processEvents();
    QVERIFY(caption->isVisible());
    QCOMPARE(field->height(), height);
    QVERIFY2(caption->text().endsWith(QChar(0x2026)), qPrintable(caption->text()));
    // Both points are mapped into the field's coordinates before they are compared. The caption's
    // contents rectangle is used so that its margins do not count, and up to 3 pixels of
    // difference are let through.
    const QPoint hintAt = field->editor()->mapTo(field, QPoint(0, 0));
    QVERIFY(qAbs(caption->mapTo(field, caption->contentsRect().topLeft()).x() - hintAt.x()) <= 3);
  }

  // maxLines alone fixes a multi-line field's height; without it the field grows with its text.
  void multiLineHeight() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* fixed3 = new OutlinedTextField({.label = "Comment", .maxLines = 3}, &window);
    auto* open = new OutlinedTextField({.label = "Notes"}, &window);
    column->addWidget(fixed3);
    column->addWidget(open);
    window.resize(300, 400);
    window.show();
    QCoreApplication::processEvents();
    // The size hint is compared and not the height, since the layout may stretch either field to
    // fill the 400 pixel window.
    const int fixedHeight = fixed3->sizeHint().height();
    const int openHeight = open->sizeHint().height();
    QVERIFY(fixedHeight > openHeight);
    // Five lines go into the field fixed at three, whose hint must not move, and three lines into
    // the open one, whose hint must grow past that of the empty field.
    fixed3->setText("a\nb\nc\nd\ne");
    open->setText("a\nb\nc");
    QCoreApplication::processEvents();
    QCOMPARE(fixed3->sizeHint().height(), fixedHeight);
    QVERIFY(open->sizeHint().height() > openHeight);
  }

  // Every shared control shows a ring when Tab brings the focus, none when a click does.
  void focusRingOnTheSharedControls_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("elevated button") << 0;
    QTest::newRow("accent button") << 1;
    QTest::newRow("cancel button") << 2;
    QTest::newRow("outlined button") << 3;
    QTest::newRow("switch") << 4;
    QTest::newRow("drop-down") << 5;
    QTest::newRow("tile") << 6;
  }
  // Builds one control for each row, puts it after a plain field and follows the focus: Tab in,
  // Shift+Tab out, then a focus given as by a click. The ring may be lit after the first step
  // only.
  void focusRingOnTheSharedControls() {
    QFETCH(int, control);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    column->addWidget(before);
    QWidget* shown = nullptr;    // what the ring is drawn on
    QWidget* focused = nullptr;  // what takes the focus
    switch (control) {
      case 0: shown = new BrandElevatedButton("Submit", [] {}); break;
      case 1: shown = BrandElevatedButton::accent("Submit", [] {}); break;
      case 2: shown = BrandElevatedButton::dark([] {}); break;
      case 3: shown = new BrandOutlinedButton("Back", [] {}); break;
      case 4: shown = new BrandSwitch(true, [](bool) {}); break;
      case 5: {
        // The one control here whose ring and focus lie on different widgets: the combo box inside
        // takes the focus while the ring belongs to the drop-down around it.
        auto* drop = new OutlinedDropdownButton({{QVariant(1), "One"}, {QVariant(2), "Two"}}, QVariant(1), {});
        focused = drop->comboBox();
        shown = drop;
        break;
      }
      default:
        // A tile gets its face from this function, which is told whether the mouse is over it. The
        // face fills its own background, so a ring painted beneath it would be hidden and the
        // pixel count below would fail.
        shown = new MouseTrack([](bool hovered) {
          auto* face = new QLabel(hovered ? "over" : "Tile");
          face->setAutoFillBackground(true);
          face->setMinimumSize(120, 80);
          return face;
        });
    }
    // For every control but the drop-down, the widget with the ring is also the one that takes the
    // focus.
    if (!focused) focused = shown;
    column->addWidget(shown);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FocusRing* ring = FocusRing::of(shown);
    QVERIFY(ring);
    before->setFocus(Qt::MouseFocusReason);

    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(ring->isLit());
    QCoreApplication::processEvents();
    // Painted over the control's own face, in a shade of the edition's primary colour.
    const QImage picture = shown->grab().toImage();
    // The ring's colour must stand out from the fill it was told it lies on, at 3:1 or better,
    // before its pixels are looked for.
    const QColor colour = ring->colour();
    QVERIFY(ReadableColour::contrast(colour, ring->style().under) >= 3.0);
    int ringPixels = 0;
    for (int x = 0; x < picture.width(); ++x) {
      // Reads a single row of pixels, one below the ring's top inset, which falls on its upper
      // edge. More than a third of the row must have exactly the ring's colour: in a picture 120
      // wide that means at least 41 pixels, so a few that match by chance are not enough.
      const int y = ring->style().inset.top() + 1;
      if (QColor(picture.pixel(x, y)) == colour) ++ringPixels;
    }
    QVERIFY2(ringPixels > picture.width() / 3, qPrintable(QString::number(ringPixels)));

    QTest::keyClick(focused, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(!ring->isLit());
    // The reason passed to setFocus is what decides: the same widget that lit its ring for Tab
    // gets the focus again here, and the ring stays dark.
    focused->setFocus(Qt::MouseFocusReason);  // as a click gives it
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!ring->isLit());
  }

  // The shell's own buttons and areas show the ring too, each on the fill it lies on.
  void focusRingOnTheShellsOwnControls_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("failure bar's close") << 0;
    QTest::newRow("social link") << 1;
    QTest::newRow("back arrow on the narrow bar") << 2;
    QTest::newRow("back arrow on the wide bar") << 3;
    QTest::newRow("error page's back") << 4;
    QTest::newRow("scroll area") << 5;
  }
  // Puts each control between two plain fields, so there is a place to Tab from and one to go on
  // to, and leaves the checking to test::focusRingFault, which returns an empty string when all is
  // well and otherwise the text to report.
  void focusRingOnTheShellsOwnControls() {
    QFETCH(int, control);
    QWidget window;
    window.resize(400, 500);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLineEdit(&window));
    QWidget* shown = nullptr;
    switch (control) {
      case 0: break;  // shown over the window below
      case 1: {
        auto* socials = new BrandSocials(&window);
        column->addWidget(socials);
        shown = socials->findChild<QToolButton*>("SocialButton");
        break;
      }
      case 2:
      case 3: {
        const QColor fill = control == 2 ? pairs::kNarrowBar.fillColour() : pairs::kWideBar.fillColour();
        auto* bar = new QWidget(&window);
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, fill);
        bar->setPalette(palette);
        auto* row = new QHBoxLayout(bar);
        // The button is told the very fill its bar is painted with. The two have to agree, as the
        // ring's shade is chosen for the ground it lies on.
        shown = createBackButton(bar, fill);
        row->addWidget(shown);
        column->addWidget(bar);
        break;
      }
      case 4: break;  // a page of its own below
      default: {
        auto* content = new QWidget;
        // Far taller than the 500 pixel window, so the area really has something to scroll.
        content->setMinimumHeight(2000);
        QScrollArea* area = scrollArea(content, &window);
        column->addWidget(area, 1);
        shown = area;
      }
    }
    column->addWidget(new QLineEdit(&window));
    // This row needs a navigator with its own window, so it is checked in full here and returns;
    // the window built above is never shown for it.
    if (control == 4) {
      // Its back shows when there is a page to go back to; a field after it to Tab from.
      test::RootNavigator root(QSize(400, 500));
      root.nav->push(new QWidget);
      auto* page = new ErrorPage;
      root.nav->push(page);
      auto* field = new QLineEdit(page);
      field->move(10, 200);
      // A child added to a parent that is already visible stays hidden until it is shown, and a
      // hidden field could not take the focus.
      field->show();
      root.nav->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
      const QString fault = test::focusRingFault(page->findChild<QToolButton*>("BackButton"));
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      return;
    }
    window.show();
    window.activateWindow();
    // The snack bar is shown over this window, so the window has to be on screen before the bar is
    // asked for; being active is awaited afterwards, just before the focus is tested.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (control == 0) {
      Helpers::FailureReport reporting;
      SnackBar::show(&window, "The server could not be reached");
      QVERIFY(SnackBar::current());
      shown = SnackBar::current()->dismissButton();
    }
    // Catches a control that was not found: findChild gives null when no button has the object
    // name asked for.
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString fault = test::focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // SnackBar::current() is shared by the whole process, so the bar of the first row is dismissed
    // here and not left for the next test. In the other rows there is normally none and nothing
    // happens.
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
  }

  // Pressing a tile with the keyboard is clicking it.
  void aTileIsPressedWithEnterOrSpace() {
    // The keys are sent straight to the tile, which is never shown, so this test needs no active
    // window.
    MouseTrack tile([](bool) { return new QLabel("Tile"); });
    int clicks = 0;
    connect(&tile, &MouseTrack::clicked, &tile, [&] { ++clicks; });
    QVERIFY(tile.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&tile, Qt::Key_Return);
    QTest::keyClick(&tile, Qt::Key_Space);
    // The counterexample: a letter is not a press, so three keys make two clicks.
    QTest::keyClick(&tile, Qt::Key_A);
    QCOMPARE(clicks, 2);
  }

  // The ring stands out from what it lies on, in every edition: in a primary shade wherever one
  // reaches 3:1 there.
  void focusRingShadeStandsOut_data() {
    QTest::addColumn<QString>("edition");
    for (const char* key : {"brindlemoor", "dunmeer", "wrenfield", "orrinvale", "tamsford"}) QTest::newRow(key) << key;
  }
  // Tries each edition on six grounds: white, four of the edition's own colours and a grey.
  void focusRingShadeStandsOut() {
    QFETCH(QString, edition);
    const auto params = PartnerParams::create(edition);
    for (const QColor& under : {QColor(Qt::white), params->primary500(), params->accent500(), params->primary900(),
                                params->primary50(), QColor(0xFFBDBDBD)}) {
      const QColor ring = FocusRing::colourFor(*params, under);
      QVERIFY2(ReadableColour::contrast(ring, under) >= 3.0,
               qPrintable(
                   QString("%1 on %2: %3").arg(ring.name(), under.name()).arg(ReadableColour::contrast(ring, under))));
      const auto shades = ReadableColour::primaryShades(*params);
      const bool shadeReaches = std::any_of(shades.begin(), shades.end(),
                                            [&](const QColor& c) { return ReadableColour::contrast(c, under) >= 3.0; });
      // Checked in both directions. If any primary shade reaches 3:1 on this ground, the ring must
      // be one of the shades; if the best reaches, say, only 2.4:1, the ring must be some other
      // colour, which still has to pass the contrast check above.
      const bool isShade = std::find(shades.begin(), shades.end(), ring) != shades.end();
      QVERIFY2(isShade == shadeReaches, qPrintable(ring.name() + " on " + under.name()));
    }
  }

  void switchReportsTheNewValue() {
    QList<bool> seen;
    // The callback only records the value, yet the second click reports false: the switch flips
    // its own state and does not wait for its owner to set it.
    BrandSwitch sw(false, [&](bool v) { seen << v; });
    QCOMPARE(sw.trackColour().rgba(), QRgb(0xFF9E9E9E));
    QTest::mouseClick(&sw, Qt::LeftButton);
    QCOMPARE(seen, QList<bool>{true});
    QCOMPARE(sw.trackColour(), PartnerParams::instance().primary500());
    QTest::mouseClick(&sw, Qt::LeftButton);
    // The outer parentheses are needed because QCOMPARE is a macro and would split its arguments
    // at the comma inside the braces.
    QCOMPARE(seen, (QList<bool>{true, false}));
  }

  void dropdownCallsOnlyWithAValue() {
    QList<QVariant> seen;
    OutlinedDropdownButton drop(
        {{QVariant(), "None"}, {QVariant("exam"), "Exam"}, {QVariant("study"), "Study"}}, QVariant("exam"),
        [&](const QVariant& v) { seen << v; }, "Mode");
    QCOMPARE(drop.value(), QVariant("exam"));
    QComboBox* combo = drop.comboBox();
    // QComboBox emits activated for every choice by the user, even of the current entry, and the
    // drop-down passes that on. The signal is emitted by hand here. Of the entries 1, 0 and 2 the
    // one with an invalid QVariant is dropped, which leaves "exam" and "study".
    emit combo->activated(1);  // the entry already selected
    emit combo->activated(0);  // an entry without a value
    emit combo->activated(2);
    QCOMPARE(seen, (QList<QVariant>{QVariant("exam"), QVariant("study")}));
    // No entry matches the invalid value given, so nothing is selected and the index is -1, the
    // state in which a combo box shows its placeholder.
    OutlinedDropdownButton empty({{QVariant(1), "One"}}, QVariant(), {}, "Pick one");
    QCOMPARE(empty.comboBox()->currentIndex(), -1);
    QCOMPARE(empty.comboBox()->placeholderText(), QString("Pick one"));
  }

  // A drop-down at the width it asks for shows its widest value whole; one a page lets be
  // narrower (a long country name) shows the start of its value, ending in "…", in its box.
  void dropdownShowsItsValueWholeOrCut_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");  // 0: the width it asks for
    QTest::addColumn<bool>("whole");
    const QStringList hours{"00", "05", "10"};
    const QStringList countries{"Nigeria", "Central African Republic"};
    QTest::newRow("the widest hour at the least width") << hours << "10" << 0 << true;
    QTest::newRow("the longest country at the least width") << countries << countries.last() << 0 << true;
    QTest::newRow("a long country in a narrow box") << countries << countries.last() << 150 << false;
    QTest::newRow("a short country in a narrow box") << countries << countries.first() << 150 << true;
    QTest::newRow("a long country in a wide box") << countries << countries.last() << 400 << true;
  }
  // The least width is read once the host is on screen. Where a row gives a width, the combo box
  // is first allowed to be narrower than its longest entry, or the box could not shrink to 150.
  void dropdownShowsItsValueWholeOrCut() {
    QFETCH(QStringList, values);
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(bool, whole);
    std::vector<OutlinedDropdownButton::Item> items;
    // Each text serves as both value and label, so the shown text can be compared with the value
    // directly.
    for (const QString& v : values) items.push_back({v, v});
    QWidget host;
    auto* drop = new OutlinedDropdownButton(items, value, {}, {}, &host);
    // As the profile form lets its country be narrower than the longest name.
    if (width > 0) drop->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    drop->resize(width > 0 ? width : drop->minimumSizeHint().width(), drop->minimumSizeHint().height());
    QVERIFY2(drop->comboBox()->height() >= 40, qPrintable(QString::number(drop->comboBox()->height())));
    const QString shown = drop->shownText();
    if (whole) {
      QCOMPARE(shown, value);
    } else {
      // A cut value must be a true beginning of the whole: without its last character, the
      // ellipsis, what is left has to start the value, and at least one letter must remain.
      // "Central Afr…" would pass, a lone "…" would not.
      QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 1 && value.startsWith(shown.chopped(1)),
               qPrintable(shown));
      QVERIFY(drop->comboBox()->fontMetrics().horizontalAdvance(shown) < drop->comboBox()->width());
    }
  }

  void waitAndEmptyTexts() {
    QCOMPARE(EmptyRecords().message(), QString("No records found"));
    QCOMPARE(EmptyRecords("No results yet").message(), QString("No results yet"));
    Loading loading;
    QCOMPARE(loading.text(), QString("Loading..."));
    // The waiting block takes all the height its page can give.
    QCOMPARE(loading.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  }

  void kFunctions_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    // The rows show rounding to steps of 0.05, with halves going away from zero. 66.6666666 is
    // 1333.33 steps, so 1333 steps or 66.65; 0.025 is half a step and becomes 0.05, and -0.025
    // becomes -0.05.
    QTest::newRow("two thirds") << 66.6666666 << 66.65;
    QTest::newRow("half up") << 0.025 << 0.05;
    QTest::newRow("half away from zero") << -0.025 << -0.05;
    QTest::newRow("whole") << 50.0 << 50.0;
  }
  void kFunctions() {
    QFETCH(double, x);
    QFETCH(double, rounded);
    // QCOMPARE compares doubles with a small relative tolerance, so results such as 66.65 need not
    // match to the last bit.
    QCOMPARE(roundToDecimal(x), rounded);
  }
  void kTexts() {
    // A value that is not a number is refused with an exception and not passed through.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, roundToDecimal(std::nan("")));
    QCOMPARE(Helpers::ucfirst(std::nullopt), QString(""));
    QCOMPARE(Helpers::ucfirst(QString("")), QString(""));
    QCOMPARE(Helpers::ucfirst(QString("a")), QString("A"));
    // Only the first letter of the whole text is raised and all the rest is lowered, also after a
    // hyphen. No value and an empty text both give an empty text.
    QCOMPARE(Helpers::ucfirst(QString("cybercafe-OWNER")), QString("Cybercafe-owner"));
    QCOMPARE(Helpers::pluralize(1, "hr"), QString("1hr"));
    QCOMPARE(Helpers::pluralize(2, "hr"), QString("2hrs"));
    // Zero takes the singular; the rows show the "s" for 2 and 3 only. The number is joined
    // directly to the word, so a caller who wants a space puts it in the word, as in " question".
    QCOMPARE(Helpers::pluralize(0, " question"), QString("0 question"));
    QCOMPARE(Helpers::pluralize(3, " question"), QString("3 questions"));
    QCOMPARE(K::buttonBg(true), PartnerParams::instance().primary200());
  }
};

// The .moc include below belongs to this class: a Q_OBJECT class declared in a .cpp file needs its
// meta-object code included there, after the declaration.
WF_REGISTER_TEST(ControlsTest)
#include "test_controls.moc"
