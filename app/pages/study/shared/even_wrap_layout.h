// Items of one fixed size in wrapping runs: as many per run as fit, the free room of a run
// spread evenly before, between and after its items; a short last run is centred the same way.
#pragma once

#include <QLayout>
#include <QList>

namespace wf {

class EvenWrapLayout : public QLayout {
 public:
  EvenWrapLayout(QSize itemSize, int minGap, int runGap, QWidget* parent = nullptr);
  ~EvenWrapLayout() override;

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
  QSize itemSize_;
  int minGap_, runGap_;
  QList<QLayoutItem*> items_;
};

}  // namespace wf
