// The two item forms of the pages: a one-column scrolling list and a masonry grid (3 columns
// unless given). Items are built on demand as the view scrolls toward them, in slices of a few
// milliseconds between which the window goes on answering, however costly an item is.
#pragma once

#include "support/responsive/sliced_build.h"

#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <vector>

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
  // The longest a slice of building goes on before the rest waits for a later turn.
  static constexpr int kSliceMs = SlicedBuild::kSliceMs;

 protected:
  LazyItemView(ItemBuilder builder, int count, QWidget* parent);
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual void addToLayout(QWidget* item) = 0;
  // The width an item is laid out at (0 while it is not known).
  virtual int itemWidth() const;
  void fill();
  QWidget* body_;

 private:
  // Holds the body's layout, and those an item goes into, while items are built and shown, so
  // that each lays out once when it ends.
  class HeldLayouts {
   public:
    explicit HeldLayouts(LazyItemView* view);
    ~HeldLayouts();

   private:
    LazyItemView* view_;
  };
  void buildMore(int n);
  void buildOne();
  void measure(QWidget* item);
  void buildSlice();
  ItemBuilder builder_;
  int count_;
  int built_ = 0;
  std::vector<QWidget*> items_;
  std::vector<QLayout*> heldLayouts_;
  // The next slice: a zero timer, so that what the window system and the other timers have
  // waiting goes first.
  QTimer more_;
};

class PlatformList : public LazyItemView {
  Q_OBJECT
 public:
  PlatformList(ItemBuilder itemBuilder, int itemCount, QWidget* parent = nullptr);
  // Space around the items and between two of them (none unless set).
  void setListMargins(const QMargins& margins, int spacing);
  // How many items one run of the body holds.
  static constexpr int kRunLength = 32;

 protected:
  void addToLayout(QWidget* item) override;
  int itemWidth() const override;

 private:
  std::vector<QWidget*> runs_;
  int spacing_ = 0;
};

class PlatformGrid : public LazyItemView {
  Q_OBJECT
 public:
  PlatformGrid(ItemBuilder itemBuilder, int itemCount, int crossAxisCount = 3, QWidget* parent = nullptr);
  // The columns shown: the count asked for, or fewer where the grid is too narrow for them.
  int crossAxisCount() const;
  MasonryLayout* masonry() const { return masonry_; }
  // No column narrower than `width`: where the asked-for columns would be, fewer (at least
  // one) share the grid's width.
  void setMinColumnWidth(int width);

 protected:
  void addToLayout(QWidget* item) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitColumns();
  MasonryLayout* masonry_;
  int columns_;
  int minColumnWidth_ = 0;
};

}  // namespace wf
