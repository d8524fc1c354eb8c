// The subject box of the user details form: the course codes of the user's subjects and an
// "Edit" that opens the subject dialog. The dialog's "Submit" sets the subjects of the user the
// box edits (the page's own copy) and refreshes the box.
#pragma once

#include "models/user.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace wf {

class UserSubjectsBox : public QWidget {
  Q_OBJECT
 public:
  // `user` outlives the box (the page's draft).
  explicit UserSubjectsBox(User* user, QWidget* parent = nullptr);

  QString shownText() const;
  QPushButton* editButton() const { return edit_; }
  void openDialog();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  User* user_;
  QLabel* codes_;
  QPushButton* edit_;
};

}  // namespace wf
