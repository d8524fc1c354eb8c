// A plain box drawn as a rounded rectangle behind its children: a fill and, when given, a 1 px
// border just inside its edge.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace wf {

class RoundedBox : public QWidget {
 public:
  RoundedBox(QColor fill, qreal radius, std::optional<QColor> border = std::nullopt, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  qreal radius_;
  std::optional<QColor> border_;
};

}  // namespace wf
