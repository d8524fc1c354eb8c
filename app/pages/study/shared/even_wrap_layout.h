// Items of one fixed size in wrapping runs: as many per run as fit, the free room of a run
// spread evenly before, between and after its items; a short last run is centred the same way.
// Stretched, the item size is the least an item takes: the items of a run share its width,
// `minGap` apart, each as high as the run's tallest asks for that width, and a short last run
// keeps the columns of the runs above it.
#pragma once

#include <QLayout>
#include <QList>

namespace wf {

class EvenWrapLayout : public QLayout {
 public:
  EvenWrapLayout(QSize itemSize, int minGap, int runGap, QWidget* parent = nullptr);
  ~EvenWrapLayout() override;

  void setStretched(bool stretched);
  // How many items one run holds at a width (at least one).
  int perRun(int width) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // The width of an item, and the height of each run, at a width of the layout.
  int itemWidth(int width) const;
  QList<int> runHeights(int width) const;

  QSize itemSize_;
  int minGap_, runGap_;
  bool stretched_ = false;
  QList<QLayoutItem*> items_;
};

}  // namespace wf
