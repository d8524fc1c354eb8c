/*
 * Lays out the user's rows in a scroll area on the left and a fixed column with the edit button,
 * logo and app name on the right. Only the rows depend on the user: each change of the app-wide
 * state runs rebuild(), which drops the old tiles and makes new ones from userDetails(). A stretch
 * stays last in the rows' column, and the code that clears and refills it counts on that.
 */
#include "fragments/profile/user_profile_fragment.h"

#include "components/custom_param.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/k.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "support/route/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

namespace wf {
namespace {

// A text button on K::buttonBg with a white edit glyph and "Edit".
class EditButton : public QPushButton {
 public:
  explicit EditButton(QWidget* parent) : QPushButton(parent) {
    setObjectName("ProfileEditButton");
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    FocusRing::attach(this, {.radius = 4, .under = K::buttonBg(false)});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 14, 8);
    row->setSpacing(6);
    auto* icon = new IconView("edit", 18, K::buttonForegroundColour(), this);
    // A style sheet above the tab would cascade its colour over the glyph's palette.
    icon->setStyleSheet(QString("color: %1;").arg(K::buttonForegroundColour().name()));
    auto* label = textLabel(
        "Edit", {.px = 14, .weight = QFont::Medium, .colour = K::buttonForegroundColour(), .name = "ProfileEditLabel"},
        this);
    row->addWidget(icon);
    row->addWidget(label);
    // A press on the glyph or the word then lands on the button itself, so the whole face reacts.
    // This comes after both are made, since findChildren sees only children that already exist.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // QPushButton measures its own text and icon, which are empty here, so the size is taken from
  // the layout. A layout of 80 by 34 gives 80 by 40, and one of 50 by 34 gives 64 by 40.
  QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(64, 40)); }  // a finger's tap
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // Replaces the style's drawing altogether; the pressed look comes only from isDown() choosing
  // the other fill.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so that the smoothed edge stays inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillPath(shape, K::buttonBg(isDown()));
  }
};

// shownRows() finds the icon and the text by the object names set here, so the names must match in
// both places.
QWidget* rowTile(const UserProfileDto& row, QWidget* parent) {
  auto* tile = new QWidget(parent);
  tile->setObjectName("ProfileRow");
  tile->setMinimumHeight(56);
  auto* line = new QHBoxLayout(tile);
  line->setContentsMargins(16, 8, 16, 8);
  line->setSpacing(32);
  auto* icon = new IconView(row.icon, 24, pairs::kPrimaryIconOnWhite.textColour(), tile);
  icon->setObjectName("ProfileRowIcon");
  auto* text = textLabel(row.text, {.px = 16, .wrap = true, .plain = true, .name = "ProfileRowText"}, tile);
  line->addWidget(icon, 0, Qt::AlignVCenter);
  line->addWidget(text, 1, Qt::AlignVCenter);
  return tile;
}

}  // namespace

UserProfileFragment::UserProfileFragment(QWidget* parent) : QWidget(parent) {
  setObjectName("UserProfileFragment");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 10, 0);
  row->setSpacing(0);

  rowsBox_ = new QWidget;
  rowsColumn_ = new QVBoxLayout(rowsBox_);
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(0);
  // Keeps the tiles at the top when they do not fill the height. It must remain the column's last
  // item, see rebuild().
  rowsColumn_->addStretch(1);
  // Opaque: the rows lie on the palette's window fill, not on the cream page behind (their icons
  // read on that fill only); the rows' box covers the whole area.
  QScrollArea* scroll = scrollArea(rowsBox_, this, {.transparent = false});
  scroll->setObjectName("ProfileRows");
  row->addWidget(scroll, 1);

  auto* side = new QVBoxLayout;
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  edit_ = new EditButton(this);
  connect(edit_, &QPushButton::clicked, this, &UserProfileFragment::openEdit);
  side->addWidget(edit_, 0, Qt::AlignHCenter);
  side->addSpacing(10);
  QWidget* logo = CustomParam::instance().logoWidget(80, std::nullopt, this);
  logo->setObjectName("ProfileLogo");
  side->addWidget(logo, 0, Qt::AlignHCenter);
  side->addSpacing(10);
  auto* name =
      textLabel(CustomParam::instance().appName(),
                {.px = 18, .weight = QFont::Bold, .pair = &pairs::kPrimaryOnCream, .name = "ProfileAppName"}, this);
  side->addWidget(name, 0, Qt::AlignHCenter);
  side->addStretch(1);
  row->addLayout(side);

  connect(&AppGlobalProvider::instance(), &AppGlobalProvider::changed, this, &UserProfileFragment::rebuild);
  rebuild();
}

// Gives an empty list without a user, which leaves the rows' area blank.
std::vector<UserProfileDto> UserProfileFragment::userDetails(const AppGlobalProvider& notifier) {
  if (!notifier.user()) return {};
  return userProfileRows(*notifier.user());
}

void UserProfileFragment::rebuild() {
  // Stops at one item, the stretch: with 5 rows the count is 6 and five are taken.
  while (rowsColumn_->count() > 1) {
    // takeAt hands over the layout item but leaves its widget alive under rowsBox_, so both have
    // to be deleted.
    QLayoutItem* item = rowsColumn_->takeAt(0);
    delete item->widget();
    delete item;
  }
  int at = 0;
  // Inserting at 0, 1, 2 and so on keeps the rows in order and the stretch below them.
  for (const UserProfileDto& r : userDetails(AppGlobalProvider::instance()))
    rowsColumn_->insertWidget(at++, rowTile(r, rowsBox_));
}

// Reads the widgets rather than the user, so it tells what is really displayed.
std::vector<UserProfileDto> UserProfileFragment::shownRows() const {
  std::vector<UserProfileDto> out;
  for (int i = 0; i < rowsColumn_->count(); ++i) {
    QWidget* tile = rowsColumn_->itemAt(i)->widget();
    // The stretch has no widget.
    if (!tile) continue;
    auto* icon = tile->findChild<IconView*>("ProfileRowIcon");
    auto* text = tile->findChild<QLabel*>("ProfileRowText");
    out.push_back({icon ? icon->glyphName() : QString(), text ? text->text() : QString()});
  }
  return out;
}

void UserProfileFragment::openEdit() {
  const std::optional<User>& user = AppGlobalProvider::instance().user();
  // Does nothing without a user. The page receives a copy, so changing that object does not by
  // itself alter the app-wide user.
  if (user) Navigator::pushOnRoot("/user-details-page", std::make_shared<User>(*user));
}

}  // namespace wf
