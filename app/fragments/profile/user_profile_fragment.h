// The Profile tab of the home page: the current user's details as icon-and-text rows, with
// "Edit" (the user details page for that user), the edition's logo and the app name. It follows
// the app-wide state, so a saved edit shows at once.
#pragma once

#include "support/user_details/user_profile_dto.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QVBoxLayout;

namespace wf {

class AppGlobalProvider;

class UserProfileFragment : public QWidget {
  Q_OBJECT
 public:
  explicit UserProfileFragment(QWidget* parent = nullptr);

  // The rows of the notifier's current user (none without a user).
  static std::vector<UserProfileDto> userDetails(const AppGlobalProvider& notifier);

  // The rows on screen, as shown.
  std::vector<UserProfileDto> shownRows() const;
  QPushButton* editButton() const { return edit_; }
  // Opens "/user-details-page" for the current user.
  void openEdit();

 private:
  void rebuild();
  QWidget* rowsBox_;
  QVBoxLayout* rowsColumn_;
  QPushButton* edit_;
};

}  // namespace wf
