// A drop-down in an outlined box; the hint shows while no value is selected. Choosing an entry
// (also the one already selected) calls onChanged with its value; never with a null value. The
// box is at least 40 px tall, a finger's tap.
#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;

namespace wf {

class OutlinedDropdownButton : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QVariant value;
    QString text;
  };
  OutlinedDropdownButton(std::vector<Item> items, QVariant value, std::function<void(const QVariant&)> onChanged,
                         const QString& hint = QString(), QWidget* parent = nullptr);

  QVariant value() const;
  void setValue(const QVariant& value);
  // The value (or the hint) as it shows: whole where the box holds it, else cut to end in "…".
  // The box asks for the width of its widest value, unless a page lets it have less.
  QString shownText() const;
  QComboBox* comboBox() const { return combo_; }

 protected:
  // The outline is drawn, not a style rule bound to the object name, so a page that names its
  // drop-down keeps it.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void widenPopup();
  std::vector<Item> items_;
  std::function<void(const QVariant&)> onChanged_;
  QComboBox* combo_;
};

}  // namespace wf
