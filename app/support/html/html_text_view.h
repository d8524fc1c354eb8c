// Paints one laid-out rich-text document and takes the height its text needs at a width.
// Link clicks are reported; in selectable mode the mouse selects text and the keyboard copies it.
#pragma once

#include <QHash>
#include <QTextCursor>
#include <QWidget>
#include <memory>

class QTextDocument;

namespace wf::html {

class HtmlTextView : public QWidget {
  Q_OBJECT

 public:
  HtmlTextView(std::unique_ptr<QTextDocument> document, QHash<QString, int> anchors, QWidget* parent = nullptr);
  ~HtmlTextView() override;

  QTextDocument* document() const { return doc_.get(); }
  // Where an element id lies, in this view's coordinates; none when the id is not here.
  std::optional<QRect> anchorRect(const QString& id) const;

  // Lays the text out at this width whatever the view's own width (0: the view's width).
  void setLayoutWidth(int width);
  // Lays the text out now at the width it shows at: a view made ready ahead, while idle, then
  // paints with nothing left to lay out.
  void prepareLayout() const { layOutForView(); }
  // The width the laid-out content actually uses.
  int usedWidth() const;
  // The narrowest width the content lays out at with no line wider than its room: no word or
  // formula cut or run into what stands beside it (a table's narrowest columns).
  int narrowestWidth() const;
  // The baseline of the first line, from the view's top; -1 when there is no text.
  qreal firstBaseline() const;

  void setSelectable(bool on);
  bool hasSelection() const { return selection_.hasSelection(); }
  void selectAll();
  void clearSelection();
  QString selectedText() const;
  // All text, with inline pieces as their plain text.
  QString plainText() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void linkActivated(const QString& href);
  void selectionStarted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void layOutAt(int width) const;
  void noteNaturalSize() const;  // while laid out unwrapped
  bool linesFitAt(int width) const;
  void layOutForView() const { layOutAt(layoutWidth_ > 0 ? layoutWidth_ : std::max(width(), 1)); }
  int positionAt(const QPointF& point) const;
  QString textBetween(int from, int to) const;

  std::unique_ptr<QTextDocument> doc_;
  QHash<QString, int> anchors_;
  static constexpr int kUnwrapped = -2;
  static constexpr int kWidest = 1 << 15;  // a width no content needs more than
  mutable int laidOutWidth_ = -1;          // kUnwrapped: at no width
  mutable int naturalWidth_ = -1;
  mutable int naturalHeight_ = -1;
  mutable QHash<int, int> heights_;  // heightForWidth by layout width
  int layoutWidth_ = 0;
  bool selectable_ = false;
  QTextCursor selection_;
  QString pressedHref_;
  bool dragging_ = false;
};

}  // namespace wf::html
