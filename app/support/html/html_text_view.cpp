#include "support/html/html_text_view.h"

#include <QTextLayout>

#include "support/html/html_document_builder.h"
#include "support/html/inline_piece.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

namespace wf::html {

HtmlTextView::HtmlTextView(std::unique_ptr<QTextDocument> document, QHash<QString, int> anchors, QWidget* parent)
    : QWidget(parent), doc_(std::move(document)), anchors_(std::move(anchors)), selection_(doc_.get()) {
  connect(doc_.get(), &QTextDocument::contentsChanged, this, [this] {
    heights_.clear();
    naturalWidth_ = -1;
  });
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMouseTracking(true);
  // A built document comes laid out at no width: its natural size is read from that layout.
  if (doc_->textWidth() < 0) laidOutWidth_ = kUnwrapped;
}

HtmlTextView::~HtmlTextView() = default;

void HtmlTextView::layOutAt(int width) const {
  if (width == laidOutWidth_) return;
  // Leaving the unwrapped layout: its size is kept first, so the size hint need not lay the
  // text out unwrapped again.
  if (laidOutWidth_ == kUnwrapped && naturalWidth_ < 0) noteNaturalSize();
  doc_->setTextWidth(width);
  laidOutWidth_ = width;
}

void HtmlTextView::noteNaturalSize() const {
  naturalWidth_ = int(std::ceil(doc_->idealWidth()));
  // Unwrapped, the text is as high as at its natural width: kept, so a later hint does not
  // lay the text out at that width and then again at the view's.
  naturalHeight_ = int(std::ceil(doc_->size().height()));
}

void HtmlTextView::setLayoutWidth(int width) {
  layoutWidth_ = width;
  layOutForView();
  updateGeometry();
}

int HtmlTextView::usedWidth() const {
  layOutForView();
  return int(std::ceil(doc_->idealWidth()));
}

int HtmlTextView::narrowestWidth() const {
  // Laid out at no width, the text takes the least its words need, but it counts no inline piece
  // beside words in a line that breaks: such a piece may stand out of its table column. Wider
  // from there every column grows, so the narrowest width where all lines fit is found by halving.
  layOutAt(1);
  int tooNarrow = int(std::ceil(doc_->idealWidth()));
  if (linesFitAt(tooNarrow)) return tooNarrow;
  int fits = 2 * tooNarrow;
  while (!linesFitAt(fits) && fits < kWidest) fits *= 2;
  while (fits - tooNarrow > 1) {
    const int between = tooNarrow + (fits - tooNarrow) / 2;
    (linesFitAt(between) ? fits : tooNarrow) = between;
  }
  return fits;
}

bool HtmlTextView::linesFitAt(int width) const {
  layOutAt(width);
  // A line too wide for its room is laid out as wide as it is: the lines of a block all have its
  // room, so one wider than another stands out of it.
  for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() < 2) continue;
    qreal least = layout->lineAt(0).width(), most = least;
    for (int i = 1; i < layout->lineCount(); ++i) {
      least = std::min(least, layout->lineAt(i).width());
      most = std::max(most, layout->lineAt(i).width());
    }
    if (most > least + 0.5) return false;
  }
  return true;
}

qreal HtmlTextView::firstBaseline() const {
  layOutForView();
  for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) continue;
    const QTextLine line = layout->lineAt(0);
    const QRectF blockRect = doc_->documentLayout()->blockBoundingRect(block);
    return blockRect.top() + line.y() + line.ascent();
  }
  return -1;
}

int HtmlTextView::heightForWidth(int width) const {
  // Layouts ask at several widths in one pass (a scroll area with and without its bar): each
  // height is kept, so asking again lays nothing out, and the text stays laid out as shown.
  const int at = layoutWidth_ > 0 ? layoutWidth_ : std::max(width, 1);
  if (const auto known = heights_.constFind(at); known != heights_.cend()) return *known;
  // As wide as its natural width or wider, the text wraps nowhere: as high as unwrapped, with
  // nothing laid out (layouts ask so for their size hints, at each text's natural width).
  if (layoutWidth_ <= 0) {
    if (naturalWidth_ < 0 && laidOutWidth_ == kUnwrapped) noteNaturalSize();
    if (naturalWidth_ >= 0 && at >= naturalWidth_) return naturalHeight_;
  }
  layOutAt(at);
  const int height = int(std::ceil(doc_->size().height()));
  if (heights_.size() >= 8) heights_.clear();
  heights_.insert(at, height);
  return height;
}

QSize HtmlTextView::sizeHint() const {
  if (naturalWidth_ < 0) {
    const int before = laidOutWidth_;
    if (laidOutWidth_ != kUnwrapped) {
      doc_->setTextWidth(-1);
      laidOutWidth_ = kUnwrapped;
    }
    noteNaturalSize();
    if (before > 0) layOutAt(before);
  }
  const int w = std::max(naturalWidth_, 1);
  if (layoutWidth_ > 0 || naturalWidth_ < 1) return QSize(w, heightForWidth(w));
  return QSize(w, naturalHeight_);
}

QSize HtmlTextView::minimumSizeHint() const { return QSize(0, 0); }

// Laid out when painted or asked: on the way to its size a view passes through others.
void HtmlTextView::resizeEvent(QResizeEvent*) {}

void HtmlTextView::paintEvent(QPaintEvent* event) {
  layOutForView();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = event->rect();
  ctx.palette = palette();
  ctx.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
  if (selection_.hasSelection()) {
    QAbstractTextDocumentLayout::Selection sel;
    sel.cursor = selection_;
    sel.format.setBackground(palette().highlight());
    sel.format.setForeground(palette().highlightedText());
    ctx.selections.append(sel);
  }
  doc_->documentLayout()->draw(&painter, ctx);
}

std::optional<QRect> HtmlTextView::anchorRect(const QString& id) const {
  const auto it = anchors_.constFind(id);
  if (it == anchors_.cend()) return std::nullopt;
  layOutForView();
  const QTextBlock block = doc_->findBlock(*it);
  if (!block.isValid()) return std::nullopt;
  QRectF r = doc_->documentLayout()->blockBoundingRect(block);
  if (const QTextLayout* layout = block.layout()) {
    const QTextLine line = layout->lineForTextPosition(*it - block.position());
    if (line.isValid()) r = QRectF(r.left(), r.top() + line.y(), r.width(), line.height());
  }
  return r.toAlignedRect();
}

int HtmlTextView::positionAt(const QPointF& point) const {
  layOutForView();
  return doc_->documentLayout()->hitTest(point, Qt::FuzzyHit);
}

void HtmlTextView::setSelectable(bool on) {
  selectable_ = on;
  if (!on) clearSelection();
  if (on) setCursor(Qt::IBeamCursor);
  else unsetCursor();
}

void HtmlTextView::selectAll() {
  selection_.select(QTextCursor::Document);
  update();
}

void HtmlTextView::clearSelection() {
  if (!selection_.hasSelection()) return;
  selection_.clearSelection();
  update();
}

QString HtmlTextView::textBetween(int from, int to) const {
  QString out;
  InlinePieceHandler* pieces = InlinePieceHandler::of(doc_.get());
  bool first = true;
  for (QTextBlock b = doc_->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    if (b.blockFormat().boolProperty(kSpacerBlockProperty)) continue;
    if (!first) out += u'\n';
    first = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const int start = std::max(frag.position(), from);
      const int end = std::min(frag.position() + frag.length(), to);
      if (start >= end) continue;
      QString text = frag.text().mid(start - frag.position(), end - start);
      if (frag.charFormat().objectType() == InlinePieceHandler::kObjectType) {
        const InlinePiece* p = pieces->piece(frag.charFormat());
        text = p ? p->plainText().repeated(text.size()) : QString();
      }
      text.replace(QChar::LineSeparator, u'\n');
      text.replace(QChar::Nbsp, u' ');
      out += text;
    }
  }
  return out;
}

QString HtmlTextView::selectedText() const {
  if (!selection_.hasSelection()) return {};
  return textBetween(selection_.selectionStart(), selection_.selectionEnd());
}

QString HtmlTextView::plainText() const { return textBetween(0, doc_->characterCount()); }

// Presses that neither follow a link nor select go on to the parent, so a tappable row
// around the text still gets them.
void HtmlTextView::mousePressEvent(QMouseEvent* event) {
  pressedHref_ = event->button() == Qt::LeftButton ? doc_->documentLayout()->anchorAt(event->position()) : QString();
  dragging_ = false;
  if (event->button() != Qt::LeftButton || (!selectable_ && pressedHref_.isEmpty())) {
    event->ignore();
    return;
  }
  if (selectable_) {
    emit selectionStarted();
    selection_.setPosition(positionAt(event->position()));
    update();
  }
}

void HtmlTextView::mouseMoveEvent(QMouseEvent* event) {
  if (selectable_ && (event->buttons() & Qt::LeftButton)) {
    const int pos = positionAt(event->position());
    if (pos >= 0 && pos != selection_.position()) {
      selection_.setPosition(pos, QTextCursor::KeepAnchor);
      dragging_ = true;
      update();
    }
    return;
  }
  const bool overLink = !doc_->documentLayout()->anchorAt(event->position()).isEmpty();
  if (overLink) setCursor(Qt::PointingHandCursor);
  else if (selectable_) setCursor(Qt::IBeamCursor);
  else unsetCursor();
  event->ignore();
}

void HtmlTextView::mouseReleaseEvent(QMouseEvent* event) {
  const QString href =
      event->button() == Qt::LeftButton ? doc_->documentLayout()->anchorAt(event->position()) : QString();
  const bool wasLinkPress = !pressedHref_.isEmpty();
  if (!dragging_ && !href.isEmpty() && href == pressedHref_) emit linkActivated(href);
  pressedHref_.clear();
  dragging_ = false;
  if (!selectable_ && !wasLinkPress) event->ignore();
}

void HtmlTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!selectable_) return QWidget::mouseDoubleClickEvent(event);
  emit selectionStarted();
  selection_.setPosition(positionAt(event->position()));
  selection_.select(QTextCursor::WordUnderCursor);
  update();
}

}  // namespace wf::html
