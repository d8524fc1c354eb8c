// A bold label and its value in one row.
#pragma once

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace wf {

class LabelText : public QWidget {
  Q_OBJECT
 public:
  LabelText(const QString& label, const QString& value, QWidget* parent = nullptr);
  // One row per entry, in the given order, each with a margin of 3.
  static std::vector<LabelText*> fill(const std::vector<std::pair<QString, QString>>& entries);
  QString label() const;
  QString value() const;

 private:
  QLabel* label_;
  QLabel* value_;
};

}  // namespace wf
