#include "components/wrap_label.h"

#include <QEvent>

namespace wf {

WrapLabel::WrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

void WrapLabel::forget() const {
  heights_.clear();
  hint_ = QSize();
  minimumHint_ = QSize();
}

void WrapLabel::forgetIfChanged() const {
  const Measured now{text(), font(), contentsMargins(), margin(), indent(), alignment(), textFormat(), wordWrap()};
  if (now == measured_) return;
  forget();
  measured_ = now;
}

int WrapLabel::heightForWidth(int width) const {
  forgetIfChanged();
  if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
  const int height = QLabel::heightForWidth(width);
  if (heights_.size() >= 16) heights_.clear();
  heights_.insert(width, height);
  return height;
}

QSize WrapLabel::sizeHint() const {
  forgetIfChanged();
  if (!hint_.isValid()) hint_ = QLabel::sizeHint();
  return hint_;
}

QSize WrapLabel::minimumSizeHint() const {
  forgetIfChanged();
  if (!minimumHint_.isValid()) minimumHint_ = QLabel::minimumSizeHint();
  return minimumHint_;
}

void WrapLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) forget();
  QLabel::changeEvent(event);
}

}  // namespace wf
