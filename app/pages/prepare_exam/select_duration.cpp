/*
 * Shows two drop-downs side by side and reports a choice in either as a whole MyDuration with zero
 * seconds. Each handler joins the newly chosen value to the stored value of the other drop-down
 * and stores nothing itself. setDuration() is what updates the stored values, so the owner has to
 * hand a reported duration back through it before the next choice can build on it.
 */
#include "pages/prepare_exam/select_duration.h"

#include "components/outlined_dropdown_button.h"
#include "components/text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

namespace {
std::vector<OutlinedDropdownButton::Item> itemsOf(const std::vector<int>& values) {
  std::vector<OutlinedDropdownButton::Item> items;
  // The variant keeps the plain number for the callbacks; only the text is padded, so 5 shows as
  // "05".
  for (int v : values) items.push_back({QVariant(v), QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'))});
  return items;
}
// Minutes of 55 stay 55, while 7 is not in the list and becomes 0.
int shownValue(const std::vector<int>& values, int v) {
  return std::find(values.begin(), values.end(), v) != values.end() ? v : 0;
}
QWidget* labelled(const QString& text, QWidget* control) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(textLabel(text, {}));
  column->addWidget(control);
  return box;
}
}  // namespace

const std::vector<int>& SelectDuration::hourValues() {
  static const std::vector<int> values = [] {
    std::vector<int> v;
    for (int h = 0; h <= kMaxHours; ++h) v.push_back(h);
    return v;
  }();
  return values;
}

const std::vector<int>& SelectDuration::minuteValues() {
  static const std::vector<int> values = [] {
    std::vector<int> v;
    // The upper bound is included, which makes 13 values, 0 to 60.
    for (int m = 0; m <= 60; m += 5) v.push_back(m);
    return v;
  }();
  return values;
}

SelectDuration::SelectDuration(MyDuration duration, std::function<void(const MyDuration&)> onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  hours_ = new OutlinedDropdownButton(itemsOf(hourValues()), QVariant(0), [this](const QVariant& v) {
    if (onChanged_) onChanged_(MyDuration{v.toInt(), shownMinutes_, 0});
  });
  hours_->setObjectName("HoursDropdown");
  minutes_ = new OutlinedDropdownButton(itemsOf(minuteValues()), QVariant(0), [this](const QVariant& v) {
    if (onChanged_) onChanged_(MyDuration{shownHours_, v.toInt(), 0});
  });
  minutes_->setObjectName("MinutesDropdown");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(labelled("Hours", hours_), 1);
  row->addWidget(labelled("Minutes", minutes_), 1);
  // Comes last because it writes to both drop-downs.
  setDuration(duration);
}

void SelectDuration::setDuration(const MyDuration& duration) {
  shownHours_ = shownValue(hourValues(), duration.hr);
  shownMinutes_ = shownValue(minuteValues(), duration.min);
  hours_->setValue(QVariant(shownHours_));
  minutes_->setValue(QVariant(shownMinutes_));
}

}  // namespace wf
