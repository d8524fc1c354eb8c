// TeX mathematics typesetter: typesets a TeX formula with the OpenType MATH table of one
// math font and paints it with the painter's glyph runs.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;

namespace texmath {

// Loads the math font once per process (thread-safe); returns false when the file is unusable.
// Once a font is loaded, later calls keep it and return true.
bool setMathFont(const QString& otfPath);

struct FormulaData;

// A typeset formula: immutable, cheap to copy (shared data).
class Formula {
 public:
  Formula();  // an empty formula: ok, nothing to paint

  // Never throws. On a TeX error, ok() is false and error() holds the message.
  static Formula typeset(const QString& tex, qreal pixelSize, bool displayStyle = false);

  bool ok() const;
  QString error() const;
  qreal width() const;    // in pixels
  qreal ascent() const;   // above the baseline
  qreal descent() const;  // below the baseline (positive)
  // Paints with the baseline's left end at origin.
  void paint(QPainter* painter, QPointF baselineOrigin, const QColor& colour) const;
  // The characters of the typeset result, in order (for tests that check nothing visible is
  // lost). The content of \phantom is invisible and not part of it, nor is a character that no
  // font has.
  QString visibleText() const;
  // The characters that no font has, in order: each is drawn as a substitute (a look-alike,
  // or its code in a frame) in its place.
  QString missingCharacters() const;

 private:
  explicit Formula(std::shared_ptr<const FormulaData> data);
  std::shared_ptr<const FormulaData> d;
};

}  // namespace texmath
