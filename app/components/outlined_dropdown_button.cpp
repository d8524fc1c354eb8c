#include "components/outlined_dropdown_button.h"

#include "components/focus_ring.h"
#include "components/fixed_colours.h"
#include "components/look/scroll_bar_look.h"
#include "components/readable_colour.h"
#include "util/partners/partner_params.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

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
    const QColor ink = ReadableColour::onBackground(fixed::ink(), fill, {});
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

// The box itself: its current value (or hint) ends in "…" where the box is narrower than it, and
// it asks for the width its widest value needs unless a page lets it be narrower (a least number
// of characters).
class ValueBox : public QComboBox {
 public:
  explicit ValueBox(QWidget* parent) : QComboBox(parent) {}

  QSize minimumSizeHint() const override {
    QSize s = QComboBox::minimumSizeHint();
    if (sizeAdjustPolicy() != AdjustToMinimumContentsLengthWithIcon) s.setWidth(std::max(s.width(), widestNeeds()));
    return s.expandedTo(QSize(0, kLeastHeight));
  }
  QSize sizeHint() const override { return QComboBox::sizeHint().expandedTo(QSize(widestNeeds(), kLeastHeight)); }

  // The value, or the hint while there is none, as the box draws it at its width.
  QString shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return shownText(option);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty())
      option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentText = shownText(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

 private:
  QString shownText(const QStyleOptionComboBox& option) const {
    const QString text = currentIndex() < 0 ? placeholderText() : option.currentText;
    return fontMetrics().elidedText(text, Qt::ElideRight, field(option).width());
  }

  // A finger's tap.
  static constexpr int kLeastHeight = 40;

  // Where the style draws the value: a pixel in from each side of its field.
  QRect field(const QStyleOptionComboBox& option) const {
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
  }
  // The box's width for its widest value, or its hint, whole: the text and what the style draws
  // beside it (the arrow, the paddings).
  int widestNeeds() const {
    // In fractions of a pixel, as the text is cut: a whole-pixel advance can fall just short.
    const QFontMetricsF metrics(font());
    qreal widestF = metrics.horizontalAdvance(placeholderText());
    for (int i = 0; i < count(); ++i) widestF = std::max(widestF, metrics.horizontalAdvance(itemText(i)));
    const int widest = int(std::ceil(widestF)) + 1;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // What the style draws beside the field is not the same at every width: grown until the
    // field holds the text.
    option.rect = QRect(0, 0, 400, kLeastHeight);
    int width = widest + option.rect.width() - field(option).width();
    option.rect.setWidth(width);
    while (field(option).width() < widest && width < widest + 400) option.rect.setWidth(++width);
    return width;
  }
};

}  // namespace

OutlinedDropdownButton::OutlinedDropdownButton(std::vector<Item> items, QVariant value,
                                               std::function<void(const QVariant&)> onChanged, const QString& hint,
                                               QWidget* parent)
    : QWidget(parent), items_(std::move(items)), onChanged_(std::move(onChanged)), combo_(new ValueBox(this)) {
  setObjectName("OutlinedDropdownButton");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(15, 0, 15, 0);
  combo_->setFrame(false);
  combo_->setPlaceholderText(hint);
  combo_->setItemDelegate(new PopupRowDelegate(combo_));
  combo_->setStyleSheet(
      QStringLiteral("QComboBox { border: none; background: transparent; padding: 6px 0; font-size: 14px; color: %1;"
                     " combobox-popup: 0; }"
                     " QComboBox QAbstractItemView { background: white; color: %1; border: 1px solid %2;"
                     " outline: 0; padding: 4px 0; }")
          .arg(fixed::ink().name(), fixed::grey500().name()));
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

QString OutlinedDropdownButton::shownText() const { return static_cast<const ValueBox*>(combo_)->shownText(); }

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
