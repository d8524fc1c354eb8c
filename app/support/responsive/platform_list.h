// The two item forms of the pages: a one-column scrolling list and a masonry grid (3 columns
// unless given). Items are built on demand, a batch at a time as the view scrolls toward them.
#pragma once

#include <QScrollArea>

#include <functional>

namespace wf {

class MasonryLayout;

using ItemBuilder = std::function<QWidget*(int index)>;

class LazyItemView : public QScrollArea {
  Q_OBJECT
 public:
  int itemCount() const { return count_; }
  int builtCount() const { return built_; }
  QWidget* itemWidget(int index) const;
  // Builds every item now (for views that must show all of them at once).
  void buildAll();

 protected:
  LazyItemView(ItemBuilder builder, int count, QWidget* parent);
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual void addToLayout(QWidget* item) = 0;
  void fill();
  QWidget* body_;

 private:
  void buildMore(int n);
  ItemBuilder builder_;
  int count_;
  int built_ = 0;
  std::vector<QWidget*> items_;
};

class PlatformList : public LazyItemView {
  Q_OBJECT
 public:
  PlatformList(ItemBuilder itemBuilder, int itemCount, QWidget* parent = nullptr);

 protected:
  void addToLayout(QWidget* item) override;
};

class PlatformGrid : public LazyItemView {
  Q_OBJECT
 public:
  PlatformGrid(ItemBuilder itemBuilder, int itemCount, int crossAxisCount = 3, QWidget* parent = nullptr);
  int crossAxisCount() const;
  MasonryLayout* masonry() const { return masonry_; }

 protected:
  void addToLayout(QWidget* item) override;

 private:
  MasonryLayout* masonry_;
};

}  // namespace wf
