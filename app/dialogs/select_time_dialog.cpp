/*
 * Lets the user pick a half-hour slot and AM or PM, and passes the resulting date and time to a
 * callback. The choice lives in two strings, slot_ (such as "02:30") and half_; an accepted change
 * to either calls refresh(), which redraws the buttons and the dropdown from them. On OK, onSave()
 * turns the pair into a 24-hour time on the given date. getTimeSelect() supplies both the
 * dropdown's order and the check for a valid slot.
 */
#include "dialogs/select_time_dialog.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/outlined_dropdown_button.h"
#include "components/readable_colour.h"
#include "dto/reminder_dto.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wf {

AmPmButton::AmPmButton(const QString& half, std::function<void()> onTap, QWidget* parent) : QPushButton(half, parent) {
  setObjectName(half + QStringLiteral("Button"));
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(80, 40);
  FocusRing::attach(this, {.radius = 6});  // on the face, whose fill setChosen() tells it
  connect(this, &QPushButton::clicked, this, [onTap] {
    if (onTap) onTap();
  });
  setChosen(false);
}

void AmPmButton::setChosen(bool chosen) {
  chosen_ = chosen;
  const QString background = chosen ? ReadableColour::readable(PartnerParams::instance().primary600(), Qt::white).name()
                                    : fixed::grey300().name();
  const QString colour = chosen ? QStringLiteral("white") : QStringLiteral("black");
  // The ring is given the same fill as the style sheet below, so the two have to change together.
  if (FocusRing* ring = FocusRing::of(this)) ring->setUnder(QColor(background));
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px;"
                               " font-weight: 600; font-size: 15px; padding: 8px 18px; }")
                    .arg(background, colour));
}

QStringList SelectTimeDialog::getTimeSelect() {
  QStringList list;
  for (int i = 0; i < 24; ++i) {
    // Two slots per hour, with hour 0 written as 12: i = 0 gives "12:00", i = 3 gives "01:30" and
    // i = 23 gives "11:30".
    const int hour = i / 2 == 0 ? 12 : i / 2;
    list << QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(i % 2 ? 30 : 0, 2, 10, QLatin1Char('0'));
  }
  return list;
}

int SelectTimeDialog::convertTo24HourFormat(int hour, const QString& half) {
  // Twelve is the exception in both halves: 2 PM becomes 14 but 12 PM stays 12, and 12 AM becomes
  // 0 while 9 AM stays 9.
  if (half == QStringLiteral("PM") && hour != 12) return hour + 12;
  if (half == QStringLiteral("AM") && hour == 12) return 0;
  return hour;
}

QString SelectTimeDialog::dialText(const QTime& time) {
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

SelectTimeDialog::SelectTimeDialog(const QDateTime& dateTime, OnPicked onPicked, QWidget* parent)
    : SelectTimeDialog(new QWidget, dateTime, std::move(onPicked), parent) {}

SelectTimeDialog::SelectTimeDialog(QWidget* panel, const QDateTime& dateTime, OnPicked onPicked, QWidget* parent)
    : MessageDialog(Options{.title = QStringLiteral("Select Time"),
                            .message = {},
                            .content = panel,
                            .onOk = [this] { onSave(); },
                            .okLabel = QStringLiteral("Submit")},
                    parent),
      dateTime_(dateTime),
      onPicked_(std::move(onPicked)) {
  setObjectName(QStringLiteral("SelectTimeDialog"));
  half_ = dateTime_.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
  const QString given = dialText(dateTime_.time());
  // A time off the half hour has no slot: 14:10 gives "02:10", so slot_ stays "12:00" while half_
  // is already PM.
  if (getTimeSelect().contains(given)) slot_ = given;

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* halves = new QHBoxLayout;
  halves->setSpacing(10);
  am_ = new AmPmButton(
      QStringLiteral("AM"), [this] { chooseHalf(QStringLiteral("AM")); }, panel);
  pm_ = new AmPmButton(
      QStringLiteral("PM"), [this] { chooseHalf(QStringLiteral("PM")); }, panel);
  halves->addWidget(am_);
  halves->addWidget(pm_);
  halves->addStretch(1);
  column->addLayout(halves);
  std::vector<OutlinedDropdownButton::Item> items;
  for (const QString& s : getTimeSelect()) items.push_back({s, s});
  dropdown_ = new OutlinedDropdownButton(
      items, slot_, [this](const QVariant& v) { chooseSlot(v.toString()); }, QString(), panel);
  dropdown_->setMinimumWidth(240);
  column->addWidget(dropdown_);
  // Comes last, since it uses both buttons and the dropdown.
  refresh();
}

SelectTimeDialog* SelectTimeDialog::show(const QDateTime& dateTime, OnPicked onPicked, QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new SelectTimeDialog(dateTime, std::move(onPicked), parent);
  dialog->open();
  return dialog;
}

void SelectTimeDialog::chooseHalf(const QString& half) {
  half_ = half;
  refresh();
}

void SelectTimeDialog::chooseSlot(const QString& slot) {
  // onSave() parses slot_ without checking it, so unknown text is kept out here.
  if (!getTimeSelect().contains(slot)) return;
  slot_ = slot;
  refresh();
}

void SelectTimeDialog::refresh() {
  am_->setChosen(half_ == QStringLiteral("AM"));
  pm_->setChosen(half_ == QStringLiteral("PM"));
  QComboBox* box = dropdown_->comboBox();
  const QStringList all = getTimeSelect();
  // Only the visible text gets the half, as in "02:30 PM"; the item's value stays "02:30", which
  // setValue() needs. Items and slots pair up by index.
  for (int i = 0; i < box->count() && i < all.size(); ++i) box->setItemText(i, all[i] + QLatin1Char(' ') + half_);
  dropdown_->setValue(slot_);
}

void SelectTimeDialog::onSave() {
  const QStringList parts = slot_.split(QLatin1Char(':'));
  const int hour = convertTo24HourFormat(parts.value(0).toInt(), half_);
  const int minute = parts.value(1).toInt();
  // "02:30" with PM arrives here as 14 and 30. The date's own day is passed back in, so the day is
  // not changed.
  const QDateTime picked = ReminderDto::copyWithDay(dateTime_, dateTime_.date().day(), hour, minute);
  if (onPicked_) onPicked_(picked);
}

}  // namespace wf
