// The home page's pieces that other areas build: the Forum and Tutor tabs, the notification
// button, the flash-card subject dialog and the study-material road. Each area plugs its piece
// in with one call at start-up (app/entry/page_routes.cpp); until then the home shows a plain
// stand-in, so the home page never depends on those areas at build time.
#pragma once

#include <QWidget>

#include <functional>

namespace wf {

class HomeHooks {
 public:
  using MakeView = std::function<QWidget*()>;
  using ContextAction = std::function<void(QWidget* context)>;

  static void setForumTab(MakeView make);
  static void setTutorTab(MakeView make);
  // A 44 x 44 button for the app bar and the desktop home tab.
  static void setNotificationButton(MakeView make);
  static void setFlashCardDialog(ContextAction show);
  static void setStudyMaterials(ContextAction run);

  static QWidget* makeForumTab();
  static QWidget* makeTutorTab();
  static QWidget* makeNotificationButton();
  static void showFlashCardDialog(QWidget* context);
  static void runStudyMaterials(QWidget* context);
  static void clearForTests();
};

}  // namespace wf
