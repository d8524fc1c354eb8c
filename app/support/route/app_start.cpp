/*
 * Takes the program from an edition key to a mounted window. Opening the preference store gives a
 * future, and the rest of start-up hangs on it: controllers, then pages and services, then the
 * root. An exception along that chain leads to the start-up error page, so the window gets
 * something to show either way. The root sets the theme and the message sink before it pushes "/",
 * because the page made there may need both.
 */
#include "support/route/app_start.h"

#include "components/custom_param.h"
#include "components/fixed_colours.h"
#include "components/readable_colour.h"
#include "components/snack_bar.h"
#include "dialogs/link_not_opened.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "layout/platform/platform_state_manager.h"
#include "support/exam/answer_question.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "support/route/navigator.h"
#include "util/core/log.h"
#include "util/helpers/helpers.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

void AppStart::main(const QString& partnerKey, Mount mount, std::function<void()> registerPages,
                    std::function<void()> startServices) {
  // Set before initMain, which can build the root within this very call if the store's future has
  // already finished.
  PartnerParams::setPartner(partnerKey);
  QString edition = partnerKey;
  if (!edition.isEmpty()) edition[0] = edition[0].toUpper();
  log(edition + " main called");
  initMain(std::move(mount), std::move(registerPages), {}, std::move(startServices));
}

QFuture<void> AppStart::init(OpenStore openStore) {
  QFuture<void> opened;
  try {
    opened = openStore ? openStore() : PrefsHandler::init();
  } catch (...) {
    // An opener that throws is turned into a failed future, so initMain hears of failure in one
    // way only.
    opened = QtFuture::makeExceptionalFuture(std::current_exception());
  }
  // With Sync this runs on the thread that finishes the store's future, or at once if it has
  // finished. The controllers and the root widget are made there, so it must be the GUI thread.
  return opened.then(QtFuture::Launch::Sync, [] {
    // A future that finished without an error is not taken as proof of an open store. Throwing
    // here fails the returned future before a controller is registered.
    if (!PrefsHandler::isOpen()) throw std::runtime_error("the preference store did not open");
    ControllerRegistry::put(std::make_unique<ForumStateManager>());
    ControllerRegistry::put(std::make_unique<PlatformStateManager>());
    ControllerRegistry::put(std::make_unique<AnswerQuestion>());
  });
}

QFuture<void> AppStart::initMain(Mount mount, std::function<void()> registerPages, OpenStore openStore,
                                 std::function<void()> startServices) {
  // Shared because QPromise cannot be copied and three handlers hold it; the one that mounts
  // something finishes it. The returned future finishes normally after a failure too, since the
  // error is shown and not passed on.
  auto mounted = std::make_shared<QPromise<void>>();
  mounted->start();
  QFuture<void> done = mounted->future();
  init(std::move(openStore))
      .then(QtFuture::Launch::Sync,
            [mount, registerPages, startServices, mounted] {
              // Pages are plugged in before buildRoot, which pushes "/" at once and would get the
              // error page if that route had none. A throw from these calls goes to the handlers
              // below.
              if (registerPages) registerPages();
              if (startServices) startServices();
              mount(buildRoot());
              mounted->finish();
            })
      .onFailed([mount, mounted](const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        log("Start-up failed: " + reason);
        mount(buildStartupError(reason));
        mounted->finish();
      })
      .onFailed([mount, mounted] {
        // Reached by a thrown value that is not a std::exception and so has no what() to show.
        log("Start-up failed");
        mount(buildStartupError("an unknown error"));
        mounted->finish();
      });
  return done;
}

void AppStart::applyTheme() {
  const PartnerParams& edition = CustomParam::instance().partnerParams();
  QPalette palette = QApplication::palette();
  // The theme's highlight, with the text colour that reads on it (white is too faint on some
  // editions' primary 500); a link in the shade that reads on white.
  palette.setColor(QPalette::Highlight, edition.primary500());
  const bool whiteReads = ReadableColour::contrast(Qt::white, edition.primary500()) >= ReadableColour::kNormalText;
  palette.setColor(QPalette::HighlightedText, whiteReads ? QColor(Qt::white) : fixed::ink());
  palette.setColor(QPalette::Link, pairs::kPrimaryOnWhite.resolve(edition).text);
  // Light colours whatever the system mode.
  palette.setColor(QPalette::Window, fixed::page());
  palette.setColor(QPalette::WindowText, fixed::ink());
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, fixed::ink());
  palette.setColor(QPalette::Button, fixed::grey100());
  palette.setColor(QPalette::ButtonText, fixed::ink());
  QApplication::setPalette(palette);
  QFont font = QApplication::font();
  font.setFamilies({"Roboto", font.family()});
  QApplication::setFont(font);
}

void AppStart::tellWhatWasSetAside(Navigator* navigator) {
  const QString note = PrefsHandler::takeSetAsideFileNote();
  if (note.isEmpty()) return;
  // Said over the page the splash gives way to: the one that shows the details are gone.
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(navigator, &Navigator::currentPageChanged, navigator, [note, once](QWidget* page) {
    // Disconnected before the message is shown, so a page change it sets off cannot tell the note
    // twice. The connection is held by a shared pointer because the handler is made before connect
    // returns it.
    QObject::disconnect(*once);
    log("Preferences: the set-aside file was told over " + page->objectName());
    const Helpers::FailureReport reporting;  // stays until it can be read
    Helpers::showMessage(page, note);
  });
}

QWidget* AppStart::buildRoot() {
  applyTheme();
  auto* navigator = new Navigator;
  navigator->setWindowTitle(CustomParam::instance().appName());
  navigator->setProperty("themePrimary", CustomParam::instance().partnerParams().primary500());
  Helpers::setMessageSink([](QObject* context, const QString& text, Helpers::MessageStyle style) {
    SnackBar::show(qobject_cast<QWidget*>(context), text, style == Helpers::MessageStyle::Floating);
  });
  LinkNotOpened::install();
  navigator->pushNamed("/");
  // Called after "/" is pushed, so the splash's own currentPageChanged has passed and the note
  // waits for the next page.
  tellWhatWasSetAside(navigator);
  return navigator;
}

// Uses neither the route table nor the controllers, since start-up may have failed before they
// were filled.
QWidget* AppStart::buildStartupError(const QString& reason) {
  auto* page = new QWidget;
  page->setObjectName("StartupError");
  page->setWindowTitle(CustomParam::instance().appName());
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  auto* title = textLabel("The app could not start", {.px = 22, .weight = QFont::Bold, .align = Qt::AlignCenter}, page);
  auto* text = textLabel("Its settings could not be opened (" + reason +
                             "). Check that the application data folder can be written to, then start the app again.",
                         {.wrap = true, .align = Qt::AlignCenter, .name = "StartupErrorText"}, page);
  column->addWidget(title);
  column->addSpacing(12);
  column->addWidget(text);
  column->addStretch(1);
  return page;
}

}  // namespace wf
