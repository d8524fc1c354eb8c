// A turning arc: the progress spinner of buttons, rows and waits.
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace wf {

class Spinner : public QWidget {
  Q_OBJECT
 public:
  Spinner(const QColor& colour, qreal stroke, int size, QWidget* parent = nullptr);
  void setColour(const QColor& colour);
  QColor colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor colour_;
  qreal stroke_;
  QVariantAnimation* turn_;
  qreal angle_ = 0;
};

// The 24 x 24 spinner (inner margin 2, stroke 3) in the edition's primary 500 colour.
class LoadingIcon : public QWidget {
  Q_OBJECT
 public:
  explicit LoadingIcon(QWidget* parent = nullptr, const QColor& colour = QColor());
  Spinner* spinner() const { return spinner_; }

 private:
  Spinner* spinner_;
};

}  // namespace wf
