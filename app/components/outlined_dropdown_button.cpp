#include "components/outlined_dropdown_button.h"

#include "components/focus_ring.h"
#include "util/partners/partner_params.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QHBoxLayout>

namespace wf {

OutlinedDropdownButton::OutlinedDropdownButton(std::vector<Item> items, QVariant value,
                                               std::function<void(const QVariant&)> onChanged, const QString& hint,
                                               QWidget* parent)
    : QWidget(parent), items_(std::move(items)), onChanged_(std::move(onChanged)), combo_(new QComboBox(this)) {
  setObjectName("OutlinedDropdownButton");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#OutlinedDropdownButton { border: 1px solid #9E9E9E; border-radius: 5px; background: white; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(15, 2, 15, 2);
  combo_->setFrame(false);
  combo_->setPlaceholderText(hint);
  // The popup's rows get their own colours: the palette's highlight pairs white text with a
  // shade that is near-white in some editions, so the current and hovered rows did not read.
  const PartnerParams& edition = PartnerParams::instance();
  combo_->setItemDelegate(new QStyledItemDelegate(combo_));
  combo_->setStyleSheet(
      QStringLiteral("QComboBox { border: none; background: transparent; padding: 6px 0; font-size: 14px; color: #212121; }"
                     " QComboBox QAbstractItemView { background: white; color: #212121; border: 1px solid #9E9E9E;"
                     " outline: 0; padding: 4px 0; }"
                     " QComboBox QAbstractItemView::item { min-height: 32px; padding: 0 12px; color: #212121; }"
                     " QComboBox QAbstractItemView::item:hover { background: %1; color: #212121; }"
                     " QComboBox QAbstractItemView::item:selected { background: %2; color: #212121; }")
          .arg(edition.primary50().name(), edition.primary100().name()));
  for (const Item& item : items_) combo_->addItem(item.text, item.value);
  row->addWidget(combo_, 1);
  FocusRing::attach(this, {.radius = 5}, combo_);  // over the outline, while the list has the focus
  setValue(value);
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= int(items_.size())) return;
    const QVariant& chosen = items_[std::size_t(index)].value;
    if (!chosen.isNull() && onChanged_) onChanged_(chosen);
  });
}

QVariant OutlinedDropdownButton::value() const {
  const int i = combo_->currentIndex();
  return i >= 0 && i < int(items_.size()) ? items_[std::size_t(i)].value : QVariant();
}

void OutlinedDropdownButton::setValue(const QVariant& value) {
  int found = -1;
  if (!value.isNull())
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].value == value) found = int(i);
  combo_->setCurrentIndex(found);
}

}  // namespace wf
