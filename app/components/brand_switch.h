// The edition-coloured switch: white thumb, primary 500 track when on, grey when off.
#pragma once

#include <QAbstractButton>

#include <functional>

namespace wf {

class BrandSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  BrandSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool value) { setChecked(value); }
  QColor trackColour() const;
  // The track is drawn 48 by 24; the tap room around it is a finger's.
  QSize sizeHint() const override { return QSize(52, 40); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(bool)> onChanged_;
};

}  // namespace wf
