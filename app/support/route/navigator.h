// The page stack of the root view. Pages are made by name through the route table (or handed
// in ready-made); the page on top fills the view. Popping hands a result to the one who pushed.
#pragma once

#include "support/route/route_settings.h"

#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <vector>

class QStackedLayout;

namespace wf {

class Navigator : public QWidget {
  Q_OBJECT
 public:
  // Called with the popped page's result (empty when it gave none or was replaced). It runs only
  // while the page that was on top at the push is still alive.
  using ResultHandler = std::function<void(const std::any& result)>;

  explicit Navigator(QWidget* parent = nullptr);
  ~Navigator() override;

  // The root's navigator: the most recent one still alive; nullptr before the root is mounted.
  static Navigator* instance();

  void pushNamed(const QString& name, std::any argument = {}, ResultHandler onPopped = {});
  // Pushes the named page on the root's navigator; nothing when no root is mounted.
  static void pushOnRoot(const QString& name, std::any argument = {});
  void pushReplacementNamed(const QString& name, std::any argument = {}, ResultHandler onPopped = {});
  void push(QWidget* page, ResultHandler onPopped = {});
  void pushReplacement(QWidget* page, ResultHandler onPopped = {});
  // Puts `page` under the top page, hidden and at the view's size, for a later push to show:
  // it can be laid out and painted off screen before then. Nothing when no page is shown.
  void prepare(QWidget* page);
  // Closes the top page; false, and nothing happens, when only the first page is left.
  bool pop(std::any result = {});
  // Closes the root's top page when `widget` is that page or lies in it, as pop() does; false,
  // and nothing happens, when no root is mounted or another page is on top. A page's back
  // button or a page that is done calls it with itself.
  static bool closePageOf(const QWidget* widget, std::any result = {});
  // Pops pages until keep(index, page) holds for the top one or the first page is reached.
  void popUntil(const std::function<bool(int index, QWidget* page)>& keep);

  bool canPop() const { return entries_.size() > 1; }
  int depth() const { return int(entries_.size()); }
  QWidget* currentPage() const;
  QWidget* pageAt(int index) const;

 signals:
  void currentPageChanged(QWidget* page);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> page;
    QPointer<QWidget> opener;
    bool hadOpener = false;
    ResultHandler onPopped;
  };
  void showPage(QWidget* page);
  void removeTop(const std::any& result, bool notify);
  void raiseOverlays();

  QStackedLayout* stack_;
  std::vector<Entry> entries_;
};

}  // namespace wf
