/*
 * Builds the label and value row, either singly with no margin or as a batch through `fill`.
 */
#include "components/label_text.h"

#include "components/text_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wf {

LabelText::LabelText(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName("LabelText");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  label_ = textLabel(label, {.weight = QFont::Bold}, this);
  value_ = textLabel(value, {.wrap = true}, this);
  row->addWidget(label_);
  // The stretch of 1 gives the value all the width left over, within which it wraps.
  row->addWidget(value_, 1);
}

std::vector<LabelText*> LabelText::fill(const std::vector<std::pair<QString, QString>>& entries) {
  std::vector<LabelText*> out;
  for (const auto& [label, value] : entries) {
    // Made without a parent, so the caller has to put the rows in a layout or delete them.
    auto* row = new LabelText(label, value);
    row->layout()->setContentsMargins(3, 3, 3, 3);
    out.push_back(row);
  }
  return out;
}

QString LabelText::label() const { return label_->text(); }
QString LabelText::value() const { return value_->text(); }

}  // namespace wf
