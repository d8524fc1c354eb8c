// A word-wrapped label that keeps its size hints and its height for each width it was asked
// about. Layouts ask a label again and again while a page comes up, and QLabel lays its text out
// and shapes it anew for every answer (its own hints go whenever its contents rectangle moves).
#pragma once

#include <QHash>
#include <QLabel>

namespace wf {

class WrapLabel : public QLabel {
 public:
  explicit WrapLabel(const QString& text, QWidget* parent = nullptr);
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // What the sizes were measured with, besides the style (a style change clears them). A font
  // "change" comes with every new parent, mostly with the same font: only a different one counts.
  struct Measured {
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    Qt::Alignment alignment;
    Qt::TextFormat format = Qt::AutoText;
    bool wrap = true;
    bool operator==(const Measured&) const = default;
  };
  void forgetIfChanged() const;
  void forget() const;

  mutable Measured measured_;
  mutable QHash<int, int> heights_;
  mutable QSize hint_;
  mutable QSize minimumHint_;
};

}  // namespace wf
