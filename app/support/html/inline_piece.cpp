#include "support/html/inline_piece.h"

#include "support/html/html_style.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace wf::html {

namespace {

constexpr int kMaxPlacementFontPx = 300;

// Half the x-height of the object character's font at a pixel size. The text layout centres a
// middle-aligned object on that height, so the font picks where the baseline falls. Sizes are
// measured when first needed (loading a font size is not free).
qreal halfXHeight(int px) {
  static std::vector<qreal> known(kMaxPlacementFontPx + 1, -1);
  qreal& h = known[size_t(px)];
  if (h < 0) {
    QFont f;
    f.setPixelSize(px);
    h = QFontMetrics(f).xHeight() / 2.0;
  }
  return h;
}

}  // namespace

// X-heights grow about in proportion to the size: the search starts where the text size's own
// x-height points and steps from there, measuring a few sizes near the answer rather than the
// eight of a halving search over every size (each size measured is a font loaded).
int placementFontPx(qreal ascent, qreal descent) {
  const qreal want = ascent - descent;
  QFont text;
  text.setPixelSize(19);  // the text's own size, loaded already
  const qreal ratio = QFontMetricsF(text).xHeight() / 19;
  // halfXHeight(px) is ratio * px in whole pixels, halved.
  int px = ratio > 0 ? int(std::clamp((2 * want + 0.5) / ratio, 1.0, qreal(kMaxPlacementFontPx))) : 1;
  while (px < kMaxPlacementFontPx && halfXHeight(px + 1) <= want) ++px;
  while (px > 1 && halfXHeight(px) > want) --px;
  return px;
}

namespace {

struct Placement {
  qreal height = 0;
  qreal baseline = 0;  // from the top of the object's box
};

Placement placementFor(const QTextFormat& format, qreal ascent, qreal descent) {
  const qreal halfX = QFontMetrics(format.toCharFormat().font()).xHeight() / 2.0;
  Placement p;
  p.height = std::max(2 * ascent - halfX, 2 * descent + halfX);
  p.baseline = (p.height + halfX) / 2;
  return p;
}

}  // namespace

// --- ScriptPiece ---

ScriptPiece::ScriptPiece(const QString& text, Shift shift, const QFont& base)
    : text_(text), shift_(shift), font_(base) {
  font_.setPixelSize(int(metrics::kScriptFontPx));
  const QFontMetricsF m(font_);
  width_ = m.horizontalAdvance(text_);
  ascent_ = m.ascent();
  descent_ = m.descent();
}

void ScriptPiece::paint(QPainter* painter, QPointF origin, const QTextDocument*, const QColor& colour) const {
  if (text_.isEmpty()) return;
  const qreal dy = shift_ == Shift::Up ? -metrics::kScriptShift : metrics::kScriptShift;
  painter->save();
  painter->setFont(font_);
  painter->setPen(colour);
  painter->drawText(origin + QPointF(0, dy), text_);
  painter->restore();
}

// --- MathPiece ---

MathPiece::MathPiece(texmath::Formula formula, QString tex) : formula_(std::move(formula)), tex_(std::move(tex)) {}

void MathPiece::paint(QPainter* painter, QPointF origin, const QTextDocument*, const QColor& colour) const {
  formula_.paint(painter, origin, colour);
}

// --- ImagePiece ---

ImagePiece::ImagePiece(QByteArray bytes, QSize naturalSize, QString alt)
    : bytes_(std::move(bytes)), natural_(naturalSize), alt_(std::move(alt)) {}

QSizeF ImagePiece::shownSize(const QTextDocument* doc) const {
  QSizeF s = natural_;
  const qreal room = doc && doc->textWidth() > 0 ? doc->textWidth() - 2 * doc->documentMargin() : 0;
  if (room > 0 && s.width() > room) s = QSizeF(room, s.height() * room / s.width());
  return s;
}

void ImagePiece::paint(QPainter* painter, QPointF origin, const QTextDocument* doc, const QColor&) const {
  if (image_.isNull()) image_ = QImage::fromData(bytes_);
  const QSizeF s = shownSize(doc);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(QRectF(origin - QPointF(0, s.height()), s), image_);
  painter->restore();
}

// --- InlinePieceHandler ---

InlinePieceHandler* InlinePieceHandler::of(QTextDocument* doc) {
  if (auto* existing = doc->findChild<InlinePieceHandler*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  auto* handler = new InlinePieceHandler(doc);
  doc->documentLayout()->registerHandler(kObjectType, handler);
  return handler;
}

QTextCharFormat InlinePieceHandler::add(std::shared_ptr<InlinePiece> piece, const QTextCharFormat& surrounding) {
  QTextCharFormat f;
  f.setObjectType(kObjectType);
  f.setProperty(kPieceProperty, int(pieces_.size()));
  if (surrounding.isAnchor()) {
    f.setAnchor(true);
    f.setAnchorHref(surrounding.anchorHref());
  }
  if (surrounding.hasProperty(QTextFormat::ForegroundBrush)) f.setForeground(surrounding.foreground());
  if (piece->hasDepth()) {
    QFont placement;
    placement.setPixelSize(placementFontPx(piece->ascent(nullptr), piece->descent()));
    f.setFont(placement, QTextCharFormat::FontPropertiesSpecifiedOnly);
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  }
  pieces_.push_back(std::move(piece));
  return f;
}

const InlinePiece* InlinePieceHandler::piece(const QTextFormat& format) const {
  if (!format.hasProperty(kPieceProperty)) return nullptr;
  const int i = format.intProperty(kPieceProperty);
  return i >= 0 && size_t(i) < pieces_.size() ? pieces_[size_t(i)].get() : nullptr;
}

QSizeF InlinePieceHandler::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
  const InlinePiece* p = piece(format);
  if (!p) return {};
  if (!p->hasDepth()) return QSizeF(p->width(doc), p->ascent(doc));
  return QSizeF(p->width(doc), placementFor(format, p->ascent(doc), p->descent()).height);
}

void InlinePieceHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                                    const QTextFormat& format) {
  const InlinePiece* p = piece(format);
  if (!p) return;
  const QTextCharFormat cf = format.toCharFormat();
  const QColor colour = cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : textColour_;
  const qreal baseline = p->hasDepth() ? placementFor(format, p->ascent(doc), p->descent()).baseline : rect.height();
  p->paint(painter, QPointF(rect.left(), rect.top() + baseline), doc, colour);
}

}  // namespace wf::html
