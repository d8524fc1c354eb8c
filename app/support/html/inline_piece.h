// Inline pieces of an HTML view that the text layout treats as one character each:
// raised and lowered scripts, typeset formulas and images. A piece keeps its own depth
// below the baseline, so formulas sit on the line like text does.
#pragma once

#include "texmath/texmath.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QTextCharFormat>
#include <QTextObjectInterface>
#include <memory>
#include <vector>

class QTextDocument;

namespace wf::html {

class InlinePiece {
 public:
  virtual ~InlinePiece() = default;
  // Size for a document of the given text width; ascent above, descent below the baseline.
  virtual qreal width(const QTextDocument* doc) const = 0;
  virtual qreal ascent(const QTextDocument* doc) const = 0;
  virtual qreal descent() const { return 0; }
  virtual void paint(QPainter* painter, QPointF baselineOrigin, const QTextDocument* doc,
                     const QColor& colour) const = 0;
  // What the piece stands for when text is copied.
  virtual QString plainText() const = 0;
  // Pieces with depth are placed by the text layout's middle alignment; those without sit on the baseline.
  bool hasDepth() const { return descent() > 0; }
};

// The size of the font that places a piece with depth: the text layout centres a middle-aligned
// object on half that font's x-height, and this is the largest size whose half x-height does not
// pass ascent - descent (1 when none is that small).
int placementFontPx(qreal ascent, qreal descent);

// "sup" and "sub": the text in the small font, painted shifted; the line keeps the unshifted height.
class ScriptPiece : public InlinePiece {
 public:
  enum class Shift { Up, Down };
  ScriptPiece(const QString& text, Shift shift, const QFont& base);
  qreal width(const QTextDocument*) const override { return width_; }
  qreal ascent(const QTextDocument*) const override { return ascent_; }
  qreal descent() const override { return descent_; }
  void paint(QPainter* painter, QPointF origin, const QTextDocument*, const QColor& colour) const override;
  QString plainText() const override { return text_; }

 private:
  QString text_;
  Shift shift_;
  QFont font_;
  qreal width_ = 0, ascent_ = 0, descent_ = 0;
};

class MathPiece : public InlinePiece {
 public:
  MathPiece(texmath::Formula formula, QString tex);
  qreal width(const QTextDocument*) const override { return formula_.width(); }
  qreal ascent(const QTextDocument*) const override { return formula_.ascent(); }
  qreal descent() const override { return formula_.descent(); }
  void paint(QPainter* painter, QPointF origin, const QTextDocument*, const QColor& colour) const override;
  QString plainText() const override { return tex_; }

 private:
  texmath::Formula formula_;
  QString tex_;
};

// An image, scaled down to the text width when it is wider.
class ImagePiece : public InlinePiece {
 public:
  ImagePiece(QByteArray bytes, QSize naturalSize, QString alt);
  qreal width(const QTextDocument* doc) const override { return shownSize(doc).width(); }
  qreal ascent(const QTextDocument* doc) const override { return shownSize(doc).height(); }
  void paint(QPainter* painter, QPointF origin, const QTextDocument* doc, const QColor& colour) const override;
  QString plainText() const override { return alt_; }

 private:
  QSizeF shownSize(const QTextDocument* doc) const;
  QByteArray bytes_;
  QSize natural_;
  QString alt_;
  mutable QImage image_;  // decoded on first paint
};

// Holds a document's pieces and draws them for the text layout.
class InlinePieceHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  static constexpr int kObjectType = QTextFormat::UserObject + 1;
  static constexpr int kPieceProperty = QTextFormat::UserProperty + 1;

  // Installs a handler on the document (owned by it); returns the one already there if any.
  static InlinePieceHandler* of(QTextDocument* doc);

  // The format of the one character that stands for a piece.
  QTextCharFormat add(std::shared_ptr<InlinePiece> piece, const QTextCharFormat& surrounding);
  const InlinePiece* piece(const QTextFormat& format) const;
  void setTextColour(const QColor& colour) { textColour_ = colour; }

  QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                  const QTextFormat& format) override;

 private:
  explicit InlinePieceHandler(QObject* parent) : QObject(parent) {}
  std::vector<std::shared_ptr<InlinePiece>> pieces_;
  QColor textColour_ = Qt::black;
};

}  // namespace wf::html
