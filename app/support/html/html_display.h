// The one view of rich text in the app: cleans an HTML fragment, lays it out with the default
// style table, and shows sup/sub, MathML formulas, images and tables (tables sit in a box of their
// own, at most a fixed width, that scrolls sideways when their words need more room). It takes
// the height its content needs at its width; its parts stand one under the other.
#pragma once

#include "support/html/html_document_builder.h"

#include <QString>
#include <QWidget>

class QSpacerItem;
class QTimer;

#include <memory>
#include <vector>

namespace wf::html {

class HtmlTextView;

class HtmlDisplay : public QWidget {
  Q_OBJECT

 public:
  // `images` turns an image's src and alt into an asset path; without one the src is the path.
  explicit HtmlDisplay(const QString& html, ImageResolver images = {}, QWidget* parent = nullptr);
  // A long text (a study note, a chapter): built a part a turn of the event loop, each shown as
  // it is built; the first part comes before the first frame is painted. A short text is built
  // at once.
  struct InParts {};
  HtmlDisplay(InParts, const QString& html, ImageResolver images = {}, QWidget* parent = nullptr);
  ~HtmlDisplay() override;

  // Whether all of the text is built; finishBuilding builds the rest now.
  bool isComplete() const { return !parts_; }
  void finishBuilding();

  // All text of the view, inline pieces as their plain text (formulas as TeX).
  QString plainText() const;
  // The selected text of every part of the view, in order.
  QString selectedText() const;
  // Scrolls the nearest scroll area so that the element with the id is visible; false when
  // no such element exists.
  bool scrollToAnchor(const QString& id);
  // What a tapped link does: "#id" scrolls, an empty target nothing, any other opens outside.
  void activateLink(const QString& href);
  // Opens a link in the system's application for it, through the app's link opener (which
  // tells the user when nothing opened it).
  static void onLinkTap(const QString& url);

  const std::vector<HtmlTextView*>& textViews() const { return views_; }
  // The first text line's baseline from this view's top (laid out at its current width); -1
  // when the view shows no text.
  int firstBaseline() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void setSelectable(bool on);
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Parts;
  void setUp();
  void buildAtOnce(const QString& html, ImageResolver images);
  QWidget* makeItem(HtmlSegment seg, QWidget* parent);
  bool buildTurn(qint64 budgetNs);
  void copySelection() const;
  void selectAllText();

  std::vector<HtmlTextView*> views_;
  std::unique_ptr<Parts> parts_;  // what is left to build of a text built in parts
  QTimer* nextTurn_ = nullptr;
  QSpacerItem* unbuilt_ = nullptr;  // stands for what is left to build
  bool firstTurn_ = false;
  int builtPx_ = 0;  // the height of the views built in parts so far
  bool selectable_ = false;
};

// The same view inside a text-selection region: the mouse selects, Ctrl+A and Ctrl+C work,
// and a context menu offers Copy and Select All.
class SelectableHtmlDisplay : public HtmlDisplay {
  Q_OBJECT

 public:
  explicit SelectableHtmlDisplay(const QString& html, ImageResolver images = {}, QWidget* parent = nullptr);
};

}  // namespace wf::html
