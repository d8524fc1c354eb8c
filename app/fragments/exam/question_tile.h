// One number tile of the progress block: the question's number, its answered state, whether
// it is shown, and in review its correct/wrong mark.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace wf {

class QuestionTile : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Mark { None, Correct, Wrong };
  QuestionTile(int number, bool current, bool answered, Mark mark, QWidget* parent = nullptr);

  // Repaints only when something shown changed.
  void setState(bool current, bool answered, Mark mark);

  QColor borderColour() const { return border_; }
  QColor backgroundColour() const { return background_; }
  Mark mark() const { return mark_; }
  QSize sizeHint() const override { return {60, 60}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The look's rounded box, kept under `key`.
  QPixmap box(const QString& key, qreal dpr) const;
  void paintNumberAndMark(QPainter& p) const;

  QColor border_;
  QColor background_;
  Mark mark_ = Mark::None;
};

}  // namespace wf
