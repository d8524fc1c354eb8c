// The desktop home's controller: which tab the desktop home shows, and whether the desktop app
// bar of other pages shows a back button. Registered once at start-up.
#pragma once

#include <QObject>

namespace wf {

class PlatformStateManager : public QObject {
  Q_OBJECT
 public:
  PlatformStateManager() = default;
  // The registered controller (nullptr before start-up registered it).
  static PlatformStateManager* instance();

  int pageIndex() const { return pageIndex_; }
  bool popFlag() const { return popFlag_; }

  // Selects a tab; only observers of pageIndexChanged follow.
  int changePageByIndex(int index);
  // Sets the pop flag, then tells every view built on the controller.
  void popPage(bool flag);

  // The desktop home's tabs in this edition: Home, then Forum and Tutor where the edition has
  // them, Profile last.
  static int profileTabIndex();
  static int tutorTabIndex();  // -1 without a Tutor tab

 signals:
  void pageIndexChanged(int index);
  void changed();

 private:
  int pageIndex_ = 0;
  bool popFlag_ = false;
};

}  // namespace wf
