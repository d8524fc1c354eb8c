#include "components/outlined_dropdown_button.h"

#include "components/focus_ring.h"
#include "components/fixed_colors.h"
#include "components/look/scroll_bar_look.h"
#include "components/readable_colour.h"
#include "util/partners/partner_params.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace wf {
namespace {

constexpr int kRowPadding = 12;

// The popup's rows, drawn here rather than by a style rule: a rule's padding and the style's
// own selected-row inset put the current and the hovered row about 12 px right of the others.
// Every row keeps the same inset, and its own colours: the palette's highlight pairs white text
// with a shade that is near-white in some editions. The current value keeps its mark while the
// pointer (or the arrow keys) move over the others: the list's selection follows the pointer, so
// it shows the hovered row, not the current one.
class PopupRowDelegate : public QStyledItemDelegate {
 public:
  explicit PopupRowDelegate(QComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const PartnerParams& edition = PartnerParams::instance();
    QColor fill = Qt::white;
    if (index.row() == combo_->currentIndex()) fill = edition.primary100();
    else if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) fill = edition.primary50();
    painter->fillRect(option.rect, fill);
    const QColor ink = ReadableColour::onBackground(QColor::fromRgba(0xFF212121), fill, {});
    painter->setPen(ink);
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(kRowPadding, 0, -kRowPadding, 0);
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int width = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    return {width + 2 * kRowPadding, std::max(32, option.fontMetrics.height() + 12)};
  }

 private:
  QComboBox* combo_;
};

}  // namespace

OutlinedDropdownButton::OutlinedDropdownButton(std::vector<Item> items, QVariant value,
                                               std::function<void(const QVariant&)> onChanged, const QString& hint,
                                               QWidget* parent)
    : QWidget(parent), items_(std::move(items)), onChanged_(std::move(onChanged)), combo_(new QComboBox(this)) {
  setObjectName("OutlinedDropdownButton");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(15, 2, 15, 2);
  combo_->setFrame(false);
  combo_->setPlaceholderText(hint);
  combo_->setItemDelegate(new PopupRowDelegate(combo_));
  combo_->setStyleSheet(
      QStringLiteral("QComboBox { border: none; background: transparent; padding: 6px 0; font-size: 14px; color: #212121;"
                     " combobox-popup: 0; }"
                     " QComboBox QAbstractItemView { background: white; color: #212121; border: 1px solid #9E9E9E;"
                     " outline: 0; padding: 4px 0; }"));
  // A long list (the years, the hours) is a list of ten rows that scrolls with the one bar of the
  // program ("combobox-popup: 0"), not the style's menu with its grey arrow buttons.
  combo_->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);  // the menu's own turned it off
  styleScrollBar(combo_->view()->verticalScrollBar());
  styleScrollBar(combo_->view()->horizontalScrollBar());
  for (const Item& item : items_) combo_->addItem(item.text, item.value);
  widenPopup();
  row->addWidget(combo_, 1);
  FocusRing::attach(this, {.radius = 5}, combo_);  // over the outline, while the list has the focus
  setValue(value);
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= int(items_.size())) return;
    const QVariant& chosen = items_[std::size_t(index)].value;
    if (!chosen.isNull() && onChanged_) onChanged_(chosen);
  });
}

void OutlinedDropdownButton::widenPopup() {
  // As wide as the box at least, and as its longest entry: a narrow box (hours, minutes) gave
  // a popup too narrow to show the current value.
  int widest = 0;
  const QFontMetrics metrics(combo_->view()->font());
  for (const Item& item : items_) widest = std::max(widest, metrics.horizontalAdvance(item.text));
  combo_->view()->setMinimumWidth(std::max(width(), widest + 2 * kRowPadding + 4));
}

void OutlinedDropdownButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  widenPopup();
}

void OutlinedDropdownButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fixed::grey500(), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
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
