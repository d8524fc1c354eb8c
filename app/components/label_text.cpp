#include "components/label_text.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wf {

QLabel* transparentLabel(const QString& text, QWidget* parent, const QString& style) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("background: transparent; ") + style);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

LabelText::LabelText(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName("LabelText");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  label_ = new QLabel(label, this);
  QFont bold = label_->font();
  bold.setWeight(QFont::Bold);
  label_->setFont(bold);
  value_ = new QLabel(value, this);
  value_->setWordWrap(true);
  row->addWidget(label_);
  row->addWidget(value_, 1);
}

std::vector<LabelText*> LabelText::fill(const std::vector<std::pair<QString, QString>>& entries) {
  std::vector<LabelText*> out;
  for (const auto& [label, value] : entries) {
    auto* row = new LabelText(label, value);
    row->layout()->setContentsMargins(3, 3, 3, 3);
    out.push_back(row);
  }
  return out;
}

QString LabelText::label() const { return label_->text(); }
QString LabelText::value() const { return value_->text(); }

}  // namespace wf
