/*
 * Lists the course codes of a user's subjects beside an edit button, working on a user object it
 * does not own. The constructor builds the row and fills the label through refresh(). A click runs
 * openDialog(), whose callback writes the chosen subjects into that user and calls refresh()
 * again, so the label is rebuilt from the user and no second list has to be kept in step.
 */
#include "pages/user_details/user_subjects_box.h"

#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace wf {

UserSubjectsBox::UserSubjectsBox(User* user, QWidget* parent) : QWidget(parent), user_(user) {
  setObjectName("UserSubjectsBox");
  const QColor primary = pairs::kPrimaryOnWhite.textColour();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(10);
  codes_ = textLabel({}, {.pair = &pairs::kPrimaryOnWhite, .wrap = true, .plain = true, .name = "SubjectCodes"}, this);
  row->addWidget(codes_, 1);

  edit_ = new QPushButton(this);
  edit_->setObjectName("SubjectsEditButton");
  edit_->setCursor(Qt::PointingHandCursor);
  edit_->setFlat(true);
  edit_->setStyleSheet(
      "QPushButton { border: none; padding: 4px 8px; }"
      "QPushButton:hover { background: rgba(0, 0, 0, 12); border-radius: 4px; }");
  auto* inner = new QHBoxLayout(edit_);
  inner->setContentsMargins(8, 4, 8, 4);
  inner->setSpacing(6);
  auto* glyph = new IconView("edit", 18, primary, edit_);
  setTextColour(glyph, primary);  // a sheet above would cascade its colour over the glyph's palette
  QLabel* label = textLabel("Edit", {.weight = QFont::Medium, .pair = &pairs::kPrimaryOnWhite}, edit_);
  inner->addWidget(glyph);
  inner->addWidget(label);
  // Clicks on the icon and the text pass through to the button beneath them.
  glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button takes its size from its own text, which is empty here, so the minimum has to
  // come from the inner layout.
  edit_->setMinimumSize(inner->sizeHint().expandedTo(QSize(40, 40)));  // a finger's tap
  FocusRing::attach(edit_, {.radius = 4});
  connect(edit_, &QPushButton::clicked, this, &UserSubjectsBox::openDialog);
  row->addWidget(edit_, 0, Qt::AlignVCenter);
  refresh();
}

QString UserSubjectsBox::shownText() const { return codes_->text(); }

void UserSubjectsBox::openDialog() {
  // A user without subjects opens the dialog with an empty choice.
  SelectUserSubjectsDialog::show(
      user_->subjects.value_or(SelectUserSubjectsDialog::Subjects{}),
      [box = QPointer<UserSubjectsBox>(this)](const SelectUserSubjectsDialog::Subjects& chosen) {
        // The box may be gone when the choice arrives; the guarded pointer is null then and the
        // choice is dropped.
        if (!box) return;
        box->user_->subjects = chosen;
        box->refresh();
      },
      window());
}

void UserSubjectsBox::refresh() { codes_->setText(user_->subjectList().join(", ")); }

void UserSubjectsBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(PartnerParams::instance().primary100(), 1));
  p.setBrush(Qt::NoBrush);
  // Half a pixel inwards centres the 1-pixel outline on whole pixels, so it is neither blurred nor
  // cut at the edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace wf
