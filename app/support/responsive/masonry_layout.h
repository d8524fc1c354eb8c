// A masonry layout: a fixed number of equal columns; each item keeps its own height and goes
// into the column that is shortest when it is first placed, and stays in that column while
// the layout lives (a card that grows pushes down only the cards under it); no spacing.
#pragma once

#include <QHash>
#include <QLayout>
#include <QList>

namespace wf {

class MasonryLayout : public QLayout {
  Q_OBJECT
 public:
  explicit MasonryLayout(int columns, QWidget* parent = nullptr);
  ~MasonryLayout() override;

  int columns() const { return columns_; }
  // Another number of columns places every item afresh.
  void setColumns(int columns);
  // The column each item was placed in at the last layout.
  int columnOf(int index) const { return index < int(columnOf_.size()) ? columnOf_[index] : -1; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

 private:
  int place(const QRect& rect, bool apply) const;
  int columns_;
  QList<QLayoutItem*> items_;
  mutable QList<int> columnOf_;
  mutable QHash<const QLayoutItem*, int> kept_;  // the column each placed item stays in
  mutable int keptWidth_ = 0;                    // the column width they were placed at
  // Heights for widths asked since the items last changed or were placed: the enclosing layouts
  // ask for the same few widths many times while a page is built, and each answer asks every
  // card for its height, which lays out its wrapped text anew.
  mutable QHash<int, int> heightFor_;
};

}  // namespace wf
