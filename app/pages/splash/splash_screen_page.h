// The page of route "/": sets up the desktop window, loads the stored user into the app-wide
// state once per run, shows the edition's logo and title, and after its wait (5 s on a first
// launch, else 2 s) replaces itself with the user details page (no stored user) or the home page,
// whose pieces the route builds ahead are built first, one a turn.
#pragma once

#include "models/user.h"
#include "support/splash/splash_move.h"
#include "support/route/route_generator.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace wf {

class PageAhead;

class SplashScreenPage : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreenPage(QWidget* parent = nullptr);
  ~SplashScreenPage() override;

  // The first-launch flag read at the start; none until it is read.
  std::optional<bool> isFirstLaunch() const { return firstLaunch_; }

  // The texts on screen.
  static QString titleText();
  // An edition colour at the strength the page's gradient shows it over the window's grey.
  static QColor overWindow(const QColor& colour);
  // The edition's primary colour in the shade that reads, at `needed`, on both ends of the
  // page's gradient: the colour of the title and the bottom line.
  static QColor brandColour(double needed);
  static QString bottomText();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void loadNotifier();
  void startRegistration();
  void startTimedMove();
  void moveOn();
  // Opens the move's page, once the steps built ahead for it have run.
  void open(const SplashMove& move);

  std::optional<bool> firstLaunch_;
  std::optional<User> toRegister_;   // the stored user, registered (unless it is) once on screen
  std::unique_ptr<PageAhead> next_;  // the page the move opens, made ahead
};

}  // namespace wf
