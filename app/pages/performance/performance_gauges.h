// The gauges of the performance pages: a small ring with its percentage, the half-circle passed
// gauge and the full-circle failed gauge.
#pragma once

#include <QColor>
#include <QWidget>

namespace wf {

// A ring filled clockwise from the top to `fraction` (0..1), with a text in its centre.
class RingGauge : public QWidget {
  Q_OBJECT
 public:
  RingGauge(double fraction, int size, int stroke, QColor progress, QColor track, QString text, int fontSize,
            QWidget* parent = nullptr);
  double fraction() const { return fraction_; }
  QString text() const { return text_; }
  QColor progressColour() const { return progress_; }
  QColor trackColour() const { return track_; }
  void setTextColour(const QColor& colour) { textColour_ = colour; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
  int stroke_;
  QColor progress_, track_;
  QString text_;
  int fontSize_;
  QColor textColour_{0x21, 0x21, 0x21};
};

// The upper half of the inscribed ellipse from 9 o'clock over the top, filled to `value` (0..1).
class HalfCircleGauge : public QWidget {
  Q_OBJECT
 public:
  HalfCircleGauge(double value, int height, QColor track, QColor progress, QWidget* parent = nullptr);
  double value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double value_;
  QColor track_, progress_;
};

// A full circle filled from 3 o'clock by the share PerformanceFigures::fullCircleFraction gives.
class FailedCircleGauge : public QWidget {
  Q_OBJECT
 public:
  FailedCircleGauge(double percent, int size, QString text, QWidget* parent = nullptr);
  double filledFraction() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double percent_;
  QString text_;
};

}  // namespace wf
