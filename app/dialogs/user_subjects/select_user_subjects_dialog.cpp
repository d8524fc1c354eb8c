/*
 * Shows the courses as tickable rows and hands the chosen set to a callback on OK. selected_ is
 * the working set: a click changes it through toggle(), and onSave_ gets it only from the OK
 * action, so leaving another way reports nothing. Rows appear once the course list has loaded,
 * with those already in selected_ ticked. A course id, written as text, is both the key in
 * selected_ and part of the row's object name.
 */
#include "dialogs/user_subjects/select_user_subjects_dialog.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "support/file_reader/file_reader_json.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/core/product_type.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {
namespace {

// One subject: a check-box glyph, a gap of 10 and the course code; the whole row is tappable.
class SubjectEntry : public QAbstractButton {
 public:
  SubjectEntry(const Course& course, bool checked, QWidget* parent) : QAbstractButton(parent) {
    setObjectName("SubjectEntry_" + QString::number(course.id));
    setCursor(Qt::PointingHandCursor);
    FocusRing::attach(this, {.radius = 4});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);  // 40 high: a finger's tap
    row->setSpacing(10);
    box_ = new IconView("check_box_outline_blank", 24, fixed::grey600(), this);
    box_->setObjectName("SubjectCheck");
    auto* code = textLabel(course.course_code, {.px = 15, .plain = true, .name = "SubjectCode"}, this);
    row->addWidget(box_);
    row->addWidget(code, 1);
    // Lets the button itself get clicks and hover over the glyph and the text. It has to follow
    // the creation of both children, since findChildren() sees only existing ones.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    showChecked(checked);
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }
  void showChecked(bool checked) {
    box_->setGlyph(checked ? "check_box" : "check_box_outline_blank");
    box_->setColour(checked ? fixed::ink() : fixed::grey600());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The children draw the glyph and the text, so an idle row paints nothing; a pressed row gets
    // a stronger tint than a hovered one.
    if (!isDown() && !underMouse()) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, isDown() ? 30 : 12));
  }

 private:
  IconView* box_;
};

// Runs while the base class is being constructed, so it cannot set members. The object names given
// here are how the dialog finds the parts again.
QWidget* emptyList() {
  auto* inner = new QWidget;
  inner->setObjectName("SubjectEntries");
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The rows keep their width when the bar appears.
  QScrollArea* scroll = scrollArea(inner, nullptr, {.reserveBar = true});
  scroll->setObjectName("SubjectList");
  scroll->setMinimumWidth(260);
  return scroll;
}

}  // namespace

SelectUserSubjectsDialog::SelectUserSubjectsDialog(Subjects selectedCourses, OnSave onSave, QWidget* parent)
    : MessageDialog(Options{.title = "Select Subjects",
                            .content = emptyList(),
                            .onOk =
                                [this] {
                                  if (onSave_) onSave_(selected_);
                                },
                            .okLabel = "Submit"},
                    parent),
      selected_(std::move(selectedCourses)),
      onSave_(std::move(onSave)) {
  setObjectName("SelectUserSubjectsDialog");
  // Relies on emptyList() for both the name and the layout type; neither is checked, so a change
  // there must be made here too.
  entries_ = static_cast<QVBoxLayout*>(findChild<QWidget*>("SubjectEntries")->layout());
  BackgroundOp::follow(this, FileReaderJson(ProductType::instance().mainContentFolder).listCourses(),
                       [this](const std::vector<Course>& courses) {
                         courses_ = courses;
                         rebuildEntries();
                       },
                       // The dialog stays without entries; "Submit" keeps what was chosen before.
                       {"Select Subjects: the subject list could not be read", [](const QString&) {}});
}

SelectUserSubjectsDialog* SelectUserSubjectsDialog::show(Subjects selectedCourses, OnSave onSave, QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new SelectUserSubjectsDialog(std::move(selectedCourses), std::move(onSave), parent);
  dialog->open();
  return dialog;
}

void SelectUserSubjectsDialog::toggle(Subjects& subjects, const Course& course) {
  const QString key = QString::number(course.id);
  // remove() doubles as the test: if "7" was in the set it is taken out, otherwise it is put in
  // with its course code.
  if (!subjects.remove(key)) subjects.put(key, course.course_code);
}

QWidget* SelectUserSubjectsDialog::entryFor(int courseId) const {
  // Gives null until the rows exist, and for an id not in the list.
  return findChild<QWidget*>("SubjectEntry_" + QString::number(courseId));
}

// Only adds rows and a final stretch, never clearing earlier ones, so it must run just once, when
// the course list arrives.
void SelectUserSubjectsDialog::rebuildEntries() {
  if (!courses_) return;
  QWidget* inner = entries_->parentWidget();
  for (const Course& course : *courses_) {
    auto* entry = new SubjectEntry(course, selected_.contains(QString::number(course.id)), inner);
    const Course c = course;
    connect(entry, &QAbstractButton::clicked, this, [this, entry, c] {
      toggle(selected_, c);
      // The tick is read back from selected_ rather than flipped, so the row cannot drift from the
      // set.
      entry->showChecked(selected_.contains(QString::number(c.id)));
    });
    entries_->addWidget(entry);
    entry->show();  // now, so the list's height below counts it
  }
  entries_->addStretch(1);
  // Only as tall as it needs, within the screen.
  if (auto* scroll = findChild<QScrollArea*>("SubjectList")) {
    // Drops the cached size so that the hint counts the new rows. Five rows of 40 give a minimum
    // of 200; fifteen would need 600 and are held to 420, with scrolling.
    entries_->invalidate();
    scroll->setMinimumHeight(std::min(entries_->sizeHint().height(), 420));
  }
  adjustSize();
}

}  // namespace wf
