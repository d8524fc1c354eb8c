// Plain text wrapped onto at most a given number of lines, the last one cut with an ellipsis.
#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>

namespace wf {

class ClampedText : public QWidget {
  Q_OBJECT
 public:
  ClampedText(const QString& text, int maxLines, QWidget* parent = nullptr);
  ClampedText(const QString& text, int maxLines, const QColor& colour, QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  void setColour(const QColor& colour);
  void setAlignment(Qt::Alignment alignment);
  // The lines as shown at the current width.
  QStringList shownLines() const { return lines(width()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QStringList lines(int width) const;
  void forget();
  QString text_;
  int maxLines_;
  QColor colour_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  // The lines for each width asked about: layouts ask again and again (a list's layout every
  // card on each pass), and laying the text out is what costs.
  mutable QHash<int, QStringList> lines_;
};

}  // namespace wf
