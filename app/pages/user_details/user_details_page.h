// "My Profile": the candidate's details in a form, kept as the app's user on "Submit" (or as an
// anonymous user on "Skip"). Opened without a user it is the new-user form and replaces itself
// with the home page; opened with a user it edits that user and closes when saved.
//
// The page edits its own copy of the user: choices in the form change nothing anywhere else
// until "Submit" stores the copy and makes it the current user.
#pragma once

#include "models/user.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace wf {

class AppGlobalProvider;
class BrandElevatedButton;
class OutlinedDropdownButton;
class OutlinedTextField;
class UserSubjectsBox;

class UserDetailsPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kFormError = QStringLiteral("Error: check that all fields are entered correctly");
  // Followed by why the details could not be stored; the page stays as it is.
  static inline const QString kNotSaved = QStringLiteral("Your details could not be saved: ");

  explicit UserDetailsPage(std::optional<User> user, QWidget* parent = nullptr);

  bool isNew() const { return isNew_; }
  // The user being edited (the page's own copy).
  const User& draft() const { return user_; }

  // "Submit": checks the form; when it passes, saves it into the draft and keeps the draft.
  void submit();
  // "Skip": keeps an anonymous user; what was typed is not used.
  void skip();

  OutlinedTextField* nameField() const { return name_; }
  OutlinedTextField* usernameField() const { return username_; }
  OutlinedTextField* phoneField() const { return phone_; }
  OutlinedTextField* emailField() const { return email_; }
  OutlinedDropdownButton* countryField() const { return country_; }
  OutlinedDropdownButton* genderField() const { return gender_; }
  OutlinedDropdownButton* typeField() const { return type_; }
  UserSubjectsBox* subjectsBox() const { return subjects_; }
  QWidget* skipButton() const { return skip_; }
  BrandElevatedButton* submitButton() const { return submit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildForm();
  QWidget* buildSidePanel();
  // The width the form's column needs beside `panel`: its fields' least width and its margins.
  int formColumnNeeds(const QWidget* panel) const;
  // Stores the user, makes it current, registers it, then leaves; waits for none of them.
  // Stores the user, makes it current, registers it and leaves; when it cannot be stored,
  // says why and does none of the rest (false).
  bool saveAndExit(AppGlobalProvider& appState, const User& user);
  void exitPage();
  void resetForm();

  User user_;
  bool isNew_;
  std::vector<std::pair<OutlinedTextField*, QString>> startValues_;
  QWidget* form_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  OutlinedTextField* name_ = nullptr;
  OutlinedTextField* username_ = nullptr;
  OutlinedTextField* phone_ = nullptr;
  OutlinedTextField* email_ = nullptr;
  OutlinedTextField* referrer_ = nullptr;
  OutlinedDropdownButton* country_ = nullptr;
  OutlinedDropdownButton* gender_ = nullptr;
  OutlinedDropdownButton* type_ = nullptr;
  UserSubjectsBox* subjects_ = nullptr;
  QWidget* skip_ = nullptr;
  BrandElevatedButton* submit_ = nullptr;
};

}  // namespace wf
