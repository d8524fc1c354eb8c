// A laid-out piece of a formula: glyphs and rules placed relative to the baseline's left end
// (y grows downwards, as on the screen), with the piece's size.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace texmath {

enum class FontId : unsigned char { Math, Fallback };

struct PlacedGlyph {
  quint32 glyph = 0;
  qreal x = 0, y = 0;
  qreal pixelSize = 0;
  FontId font = FontId::Math;
  // The next part of the assembly the glyph before it belongs to: the parts of one assembly
  // are painted as one shape, so their overlaps neither show seams nor darken.
  bool joinsPrevious = false;
};

// A line that is neither a horizontal nor a vertical rule: a strike or a circle.
struct Stroke {
  enum Kind : unsigned char { Line, Ellipse, RoundedRect } kind = Line;
  QPointF from, to;  // Line: its ends; Ellipse and RoundedRect: opposite corners of the box
  qreal width = 1;
};

struct Box {
  qreal width = 0, ascent = 0, descent = 0;
  std::vector<PlacedGlyph> glyphs;
  std::vector<QRectF> rules;
  std::vector<Stroke> strokes;
  QString text;     // what it shows, in order
  QString missing;  // characters no font has, drawn as a substitute and not part of text

  qreal height() const { return ascent + descent; }

  // Adds other's content with its baseline origin at (dx, dy); sizes are the caller's job.
  void place(const Box& other, qreal dx, qreal dy) {
    // Inserted as a range, the list grows by doubling: a row of pieces costs its length.
    const std::size_t first = glyphs.size();
    glyphs.insert(glyphs.end(), other.glyphs.begin(), other.glyphs.end());
    for (std::size_t i = first; i < glyphs.size(); ++i) {
      glyphs[i].x += dx;
      glyphs[i].y += dy;
    }
    for (const QRectF& r : other.rules) rules.push_back(r.translated(dx, dy));
    for (Stroke s : other.strokes) {
      s.from += QPointF(dx, dy);
      s.to += QPointF(dx, dy);
      strokes.push_back(s);
    }
    text += other.text;
    missing += other.missing;
  }

  // Moves the content down by dy (up when negative), keeping the baseline.
  void lower(qreal dy) {
    for (auto& g : glyphs) g.y += dy;
    for (auto& r : rules) r.translate(0, dy);
    for (auto& s : strokes) {
      s.from.ry() += dy;
      s.to.ry() += dy;
    }
    ascent -= dy;
    descent += dy;
  }
};

}  // namespace texmath
