#include "fragments/streak/streak_button.h"

#include "components/modal_bottom_sheet.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/tap_target.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/streak/streak_display.h"
#include "support/streak/streak_overview.h"
#include "util/helpers/background_op.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wf {

StreakButton::StreakButton(QWidget* parent, db::DbConnection* connection)
    : QAbstractButton(parent), connection_(connection) {
  setObjectName("StreakButton");
  setCursor(Qt::PointingHandCursor);
  FocusRing::attach(this, {.radius = 6, .under = pairs::kStreakCount.fillColour()});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(2);
  icon_ = new IconView("bolt", 15, colour(), this);
  label_ = textLabel(QString(), countStyle(), this);
  row->addStretch(1);
  row->addWidget(icon_);
  row->addWidget(label_);
  row->addStretch(1);
  setCount(0);
  connect(this, &QAbstractButton::clicked, this, &StreakButton::openSheet);

  // Read once; a day recorded later shows in a counter made later. The result arrives on a
  // later turn, so whoever made the counter can connect to countLoaded first. A failed read
  // keeps 0 and says why.
  BackgroundOp::follow(this, StreakOverview::loadCurrent(connection_),
                       [this](const std::optional<StreakCount>& current) {
                         setCount(current ? current->count : 0);
                         emit countLoaded(count_);
                       },
                       {"Your study streak could not be read"});
}

QColor StreakButton::colour() const {
  return (count_ != 0 ? pairs::kStreakCount : pairs::kStreakCountNone).textColour();
}

TextStyle StreakButton::countStyle() const {
  return {.px = 15,
          .weight = QFont::Bold,
          .pair = count_ != 0 ? &pairs::kStreakCount : &pairs::kStreakCountNone,
          .box = QStringLiteral("background: transparent;")};
}

void StreakButton::setCount(int count) {
  count_ = count;
  // A style sheet, so a palette handed down from the app bar cannot recolour it.
  icon_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour().name()));
  applyTextStyle(label_, countStyle());
  label_->setText(QString::number(count));
  updateGeometry();
}

// A finger's tap, however short the number.
QSize StreakButton::sizeHint() const {
  return layout()->sizeHint().expandedTo(QSize(TapTarget::kMinSide, TapTarget::kMinSide));
}

// The icon and the number are child views; the button itself draws nothing.
void StreakButton::paintEvent(QPaintEvent*) {}

void StreakButton::openSheet() {
  ModalBottomSheet::Options options;
  options.background = StreakDisplay::sheetColour();
  ModalBottomSheet::open(this, new StreakDisplay(nullptr, connection_), options);
}

}  // namespace wf
