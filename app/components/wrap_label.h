// A label that keeps its size hints and its height for each width it was asked about. Layouts
// ask a label again and again while a page comes up, and QLabel lays its text out and shapes it
// anew for every answer (its own hints go whenever its contents rectangle moves). What one label
// measured serves every label of the same text, font and box: a page made anew (the home on
// each return) shapes none of its texts again. WrapLabel is the word-wrapped one.
#pragma once

#include <QHash>
#include <QLabel>

#include <functional>

namespace wf {

class MeasuredLabel : public QLabel {
 public:
  explicit MeasuredLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What every label measured is kept for this many texts at most (then it starts anew).
  static constexpr int kSharedLimit = 2048;
  static int sharedCount();

  // What the sizes were measured with, besides the style (a style change clears them). A font
  // "change" comes with every new parent, mostly with the same font: only a different one counts.
  struct Measured {
    QString text;
    QFont font;
    QMargins margins;
    QSize minimumSize;
    int margin = 0;
    int indent = 0;
    Qt::Alignment alignment;
    Qt::TextFormat format = Qt::AutoText;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool wrap = true;
    bool operator==(const Measured&) const = default;
  };
  struct Sizes {
    QHash<int, int> heights;
    QSize hint;
    QSize minimumHint;
  };

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void forgetIfChanged() const;
  void forget() const;
  Sizes& shared() const;
  // A hint from this label's store, else from every label's, else measured by QLabel.
  QSize keptHint(QSize Sizes::*which, const std::function<QSize()>& measure) const;

  mutable Measured measured_;
  mutable Sizes own_;
};

size_t qHash(const MeasuredLabel::Measured& m, size_t seed = 0) noexcept;

class WrapLabel : public MeasuredLabel {
 public:
  explicit WrapLabel(const QString& text, QWidget* parent = nullptr) : MeasuredLabel(text, parent) {
    setWordWrap(true);
  }
};

}  // namespace wf
