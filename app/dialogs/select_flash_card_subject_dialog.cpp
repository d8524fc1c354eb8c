/*
 * Collects a course, one of its sessions and a question count, then opens a flash-card practice
 * with them. The courses load once, from the constructor; choosing one drops the old session and
 * loads that course's sessions, while showSessions() redraws the session area from sessionsFailed_
 * and sessions_. The course and session dropdowns hand back indexes into courses_ and sessions_,
 * so a list and its dropdown have to change together. submit() goes ahead only when both a course
 * and a session are chosen.
 */
#include "dialogs/select_flash_card_subject_dialog.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/outlined_dropdown_button.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "dto/route_arguments.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace wf {

SelectFlashCardSubjectDialog* showFlashCardDialog(QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new SelectFlashCardSubjectDialog(parent ? parent->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

SelectFlashCardSubjectDialog::SelectFlashCardSubjectDialog(QWidget* parent)
    : DialogFrame({.name = "SelectFlashCardSubjectDialog", .title = kTitle, .minimumWidth = 340}, parent) {
  column_ = column();

  // Has no items or handler: it holds the place until loadCourses() swaps in a filled one.
  subjects_ = new OutlinedDropdownButton({}, {}, {}, QStringLiteral("Select Subject"), this);
  subjects_->setObjectName("SubjectDropdown");
  column_->addWidget(subjects_);
  sessionStatus_ = new StatusSwitch({.blockHeight = 80}, this);
  column_->addWidget(sessionStatus_);
  column_->addWidget(textLabel(QStringLiteral("Number of Questions"), {.name = "NumberText"}, this));
  std::vector<OutlinedDropdownButton::Item> numbers;
  // Here the item value is the number itself, not an index, so the initial 5 selects the first
  // entry.
  for (int n : {5, 10, 15, 20}) numbers.push_back({n, QString::number(n)});
  numbers_ = new OutlinedDropdownButton(
      numbers, numOfQuestions_, [this](const QVariant& v) { chooseNumber(v.toInt()); },
      QStringLiteral("Select Number of Questions"), this);
  numbers_->setObjectName("NumberDropdown");
  column_->addWidget(numbers_);
  error_ = textLabel(QString(), {.colour = fixed::red800(), .wrap = true, .name = "DialogError"}, this);
  error_->hide();
  column_->addWidget(error_);
  auto* submit = new BrandElevatedButton(
      QStringLiteral("Submit"), [this] { this->submit(); }, this);
  submit->setObjectName("SubmitButton");
  submit_ = submit;
  column_->addWidget(submit, 0, Qt::AlignRight);
  // sessions_ starts as an empty list rather than unset, so this shows an empty dropdown instead
  // of a loading view before a course is chosen.
  showSessions();
  loadCourses();
}

void SelectFlashCardSubjectDialog::showError(const QString& text) {
  error_->setText(text);
  error_->setVisible(!text.isEmpty());
}

void SelectFlashCardSubjectDialog::loadCourses() {
  BackgroundOp::follow(this, FileReader::forMain().listCourses(),
                       [this](std::vector<Course> courses) {
                         // Stored before the dropdown is built, because its handler looks the
                         // chosen index up in courses_.
                         courses_ = std::move(courses);
                         std::vector<OutlinedDropdownButton::Item> items;
                         for (std::size_t i = 0; i < courses_.size(); ++i)
                           items.push_back({int(i), courses_[i].course_code});
                         auto* fresh = new OutlinedDropdownButton(
                             items, {}, [this](const QVariant& v) { chooseCourse(courses_[std::size_t(v.toInt())]); },
                             QStringLiteral("Select Subject"), this);
                         fresh->setObjectName("SubjectDropdown");
                         delete column_->replaceWidget(subjects_, fresh);  // the old item is ours to free
                         // Replacing only takes the old dropdown out of the layout; it is still a
                         // child of the dialog and would stay on screen.
                         delete subjects_;
                         subjects_ = fresh;
                         fresh->show();  // made after the dialog may already be on screen
                       },
                       {"Flash-card subjects could not be loaded", [this](const QString&) {
                          subjectsFailed_ = true;
                          showError(kSubjectsFailed);
                          // Nothing can be chosen: the dialog's action becomes the way out.
                          auto* close = new BrandElevatedButton(
                              QStringLiteral("Close"), [this] { reject(); }, this);
                          close->setObjectName("CloseButton");
                          delete column_->replaceWidget(submit_, close);
                          delete submit_;
                          // From here submitButton() returns the close button, which is why the
                          // member is a plain QWidget.
                          submit_ = close;
                          close->show();
                        }});
}

void SelectFlashCardSubjectDialog::showSessions() {
  // The old dropdown goes with the view replaced below, so sessionDropdown() gives null while
  // sessions load or after they failed.
  sessionDropdown_ = nullptr;
  if (sessionsFailed_) {
    sessionStatus_->showFailedView(
        textLabel(kSessionsFailed, {.colour = fixed::red800(), .wrap = true, .name = "SessionFailure"}));
  } else if (!sessions_) {
    sessionStatus_->showLoading();
  } else {
    std::vector<OutlinedDropdownButton::Item> items;
    QVariant value;
    for (std::size_t i = 0; i < sessions_->size(); ++i) {
      items.push_back({int(i), (*sessions_)[i].session});
      // Matched by id, so a redraw keeps the choice: with ids 4, 7, 9 and session 7 chosen, value
      // becomes 1. Without a match it stays invalid and nothing is preselected.
      if (session_ && session_->id == (*sessions_)[i].id) value = int(i);
    }
    sessionDropdown_ = new OutlinedDropdownButton(
        items, value, [this](const QVariant& v) { chooseSession((*sessions_)[std::size_t(v.toInt())]); },
        QStringLiteral("Select Session"));
    sessionDropdown_->setObjectName("SessionDropdown");
    sessionStatus_->showContent(sessionDropdown_);
  }
  adjustSize();
}

void SelectFlashCardSubjectDialog::chooseCourse(const Course& course) {
  // Choosing the same course again keeps its session. After a failed load it does not try again
  // either; another course has to be chosen first.
  if (course_ && course_->id == course.id) return;
  course_ = course;
  // A session of the previous course must not be submitted with the new one.
  session_.reset();
  // Unset means still loading, unlike an empty list, which means the course has no sessions.
  sessions_.reset();
  sessionsFailed_ = false;
  showSessions();
  const int id = course.id;
  BackgroundOp::follow(this, FileReader::forMain().listCourseSessions(id),
                       [this, id](std::vector<CourseSession> sessions) {
                         // Replies can arrive late: after choosing course 3 and then 8, the reply
                         // for 3 finds 8 here and is dropped, so its sessions are not shown under
                         // the wrong course.
                         if (!course_ || course_->id != id) return;  // another subject was chosen meanwhile
                         sessions_ = std::move(sessions);
                         showSessions();
                       },
                       {"Flash-card sessions could not be loaded", [this, id](const QString&) {
                          if (!course_ || course_->id != id) return;
                          sessionsFailed_ = true;
                          showSessions();
                        }});
}

void SelectFlashCardSubjectDialog::chooseSession(const CourseSession& session) { session_ = session; }

void SelectFlashCardSubjectDialog::chooseNumber(int number) { numOfQuestions_ = number; }

void SelectFlashCardSubjectDialog::submit() {
  if (!course_ || !session_) {
    Helpers::showMessage(this, kChooseBoth);
    return;
  }
  auto dto = std::make_shared<FlashCardPracticeDto>();
  // The choices are copied into the dto before the dialog closes, so the practice page does not
  // depend on it.
  dto->course = *course_;
  dto->courseSession = *session_;
  dto->numOfQuestions = numOfQuestions_;
  accept();
  Navigator::pushOnRoot("/flash-card-practice-page", dto);
}

}  // namespace wf
