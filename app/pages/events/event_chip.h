// The small rounded label of the challenge rows: a state or a score.
#pragma once

#include <QLabel>

namespace wf {

class EventChip : public QLabel {
  Q_OBJECT
 public:
  explicit EventChip(const QString& text, QWidget* parent = nullptr);
};

}  // namespace wf
