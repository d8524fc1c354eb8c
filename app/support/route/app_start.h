// Start-up and the app root: open the preference store and wait for it, register the app-wide
// controllers, plug the pages into the route table, start the services that run while the
// program runs, then mount the root view at route "/".
// When the store cannot be opened the window shows why instead of the root.
#pragma once

#include <QFuture>
#include <QWidget>

#include <functional>

namespace wf {

class Navigator;

class AppStart {
 public:
  using Mount = std::function<void(QWidget* root)>;
  using OpenStore = std::function<QFuture<void>()>;
  // The entry point's part: fixes the edition key, prints the edition line and starts
  // initMain without waiting for it.
  static void main(const QString& partnerKey, Mount mount, std::function<void()> registerPages,
                   std::function<void()> startServices = {});
  // Completes once something is mounted (the root, or the start-up error). openStore opens the
  // preference store (PrefsHandler::init when none is given); startServices runs after the pages
  // are registered, and not when the store cannot be opened.
  static QFuture<void> initMain(Mount mount, std::function<void()> registerPages, OpenStore openStore = {},
                                std::function<void()> startServices = {});
  // Opens the store and registers the controllers.
  static QFuture<void> init(OpenStore openStore = {});
  // The root view: the theme of the edition and the navigator showing "/".
  static QWidget* buildRoot();
  static QWidget* buildStartupError(const QString& reason);
  // The theme: the edition's primary 500 colour and the "Roboto" family, the same in light and
  // dark system modes.
  static void applyTheme();

 private:
  // A preference file that was set aside at the opening is told once, over the first page.
  static void tellWhatWasSetAside(Navigator* navigator);
};

}  // namespace wf
