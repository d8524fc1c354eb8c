#include "texmath/layout.h"

#include "texmath/math_font.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace texmath {

namespace {

enum class Style { Display, Text, Script, ScriptScript };

struct Ctx {
  Style style;
  bool cramped;
};

Style scriptStyle(Style s) { return s <= Style::Text ? Style::Script : Style::ScriptScript; }
Style fractionStyle(Style s) {
  switch (s) {
    case Style::Display: return Style::Text;
    case Style::Text: return Style::Script;
    default: return Style::ScriptScript;
  }
}
bool isScript(Style s) { return s >= Style::Script; }

struct Piece {
  AtomType type = AtomType::Ord;
  bool isSpace = false;
  Box box;
};

using M = MathConstant;

class Layouter {
 public:
  Layouter(const MathFont& font, qreal pixelSize) : f_(font), px_(pixelSize) {
    scriptScale_ = f_.constant(M::ScriptPercentScaleDown) / 100.0;
    scriptScriptScale_ = f_.constant(M::ScriptScriptPercentScaleDown) / 100.0;
    if (scriptScale_ <= 0) scriptScale_ = 0.7;
    if (scriptScriptScale_ <= 0) scriptScriptScale_ = 0.5;
  }

  // A list set as a row: each item laid out and placed in turn, so that a long row holds one
  // item's box at a time.
  Box list(const MathList& l, Ctx ctx) {
    return sideBySide(items(l), ctx, [&](const Item& item) { return itemBox(l, item, ctx); });
  }

 private:
  const MathFont& f_;
  qreal px_;
  qreal scriptScale_, scriptScriptScale_;

  // Scripts follow the font's scale-down constants, but never fall below a size whose digits
  // stay legible (about 8 px tall); a formula smaller than that keeps its own size.
  static constexpr qreal kMinScriptPx = 12;
  qreal size(Style s) const {
    const qreal floor = std::min(px_, kMinScriptPx);
    switch (s) {
      case Style::Script: return std::max(px_ * scriptScale_, floor);
      case Style::ScriptScript: return std::max(px_ * scriptScriptScale_, floor);
      default: return px_;
    }
  }
  qreal scale(Style s) const { return size(s) / f_.unitsPerEm(); }
  qreal k(M c, Style s) const { return f_.constant(c) * scale(s); }
  qreal mu(Style s) const { return size(s) / 18.0; }

  // What a list is set from: its atoms, each with its class, but an empty group with scripts
  // and the base after it are one item, the base with pre-scripts.
  struct Item {
    AtomType type = AtomType::Ord;
    bool isSpace = false;
    bool preScripts = false;
    std::size_t at = 0;  // the atom, or the empty group before the base
  };
  static std::vector<Item> items(const MathList& l) {
    std::vector<Item> out;
    out.reserve(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
      const Atom& a = l[i];
      Item item{a.type, a.kind == NucleusKind::Space, false, i};
      if (carriesPreScripts(a) && i + 1 < l.size() && l[i + 1].kind != NucleusKind::Space) {
        item.type = l[i + 1].type;
        item.preScripts = true;
        ++i;
      }
      out.push_back(item);
    }
    ordinaryBinaries(out);
    return out;
  }

  Box itemBox(const MathList& l, const Item& item, Ctx ctx) {
    const Atom& a = l[item.at];
    if (item.isSpace) {
      Box b;
      b.width = a.spaceInEm ? a.space * size(ctx.style) : a.space * mu(ctx.style);
      return b;
    }
    return item.preScripts ? preScripted(a, l[item.at + 1], ctx) : atom(a, ctx);
  }

  // TeX's rule: a binary operator with nothing to operate on is ordinary.
  template <typename Part>
  static void ordinaryBinaries(std::vector<Part>& parts) {
    Part* prev = nullptr;
    for (Part& p : parts) {
      if (p.isSpace) continue;
      const AtomType pt = prev ? prev->type : AtomType::Op;
      if (p.type == AtomType::Bin && (!prev || pt == AtomType::Bin || pt == AtomType::Op || pt == AtomType::Rel ||
                                      pt == AtomType::Open || pt == AtomType::Punct))
        p.type = AtomType::Ord;
      if (prev && prev->type == AtomType::Bin &&
          (p.type == AtomType::Rel || p.type == AtomType::Close || p.type == AtomType::Punct))
        prev->type = AtomType::Ord;
      prev = &p;
    }
    if (prev && prev->type == AtomType::Bin) prev->type = AtomType::Ord;
  }

  // Places a piece at the end of a row, `gapBefore` after what is there.
  static void addToRow(Box& row, const Box& piece, qreal gapBefore) {
    row.width += gapBefore;
    row.place(piece, row.width, 0);
    row.width += piece.width;
    row.ascent = std::max(row.ascent, piece.ascent);
    row.descent = std::max(row.descent, piece.descent);
  }

  // The parts of a row (items or pieces) side by side, each the room its class and the class
  // before it call for after what stands there; a space part has no class of its own.
  template <typename Part, typename BoxOf>
  Box sideBySide(const std::vector<Part>& parts, Ctx ctx, BoxOf&& boxOf) const {
    Box out;
    out.glyphs.reserve(parts.size());  // most parts draw a glyph
    const Part* last = nullptr;
    for (const Part& part : parts) {
      qreal gapBefore = 0;
      if (!part.isSpace) {
        if (last) gapBefore = gap(last->type, part.type, ctx.style);
        last = &part;
      }
      addToRow(out, boxOf(part), gapBefore);
    }
    return out;
  }

  Box join(std::vector<Piece>& ps, Ctx ctx) {
    ordinaryBinaries(ps);
    return sideBySide(ps, ctx, [](const Piece& p) -> const Box& { return p.box; });
  }

  qreal gap(AtomType a, AtomType b, Style s) const {
    const int v = kClassSpacing[int(a)][int(b)];
    if (v == 0 || (v < 0 && isScript(s))) return 0;
    return kClassSpacingMu[std::abs(v)] * mu(s);
  }

  // --- glyphs ---

  Box glyphBox(quint32 glyph, Style s, const QString& text, qreal* italic = nullptr) {
    const GlyphMetrics m = f_.metrics(glyph);
    const qreal sc = scale(s);
    Box b;
    b.width = m.advance * sc;
    b.ascent = std::max<qreal>(0, m.yMax * sc);
    b.descent = std::max<qreal>(0, -m.yMin * sc);
    b.glyphs.push_back({glyph, 0, 0, size(s), FontId::Math});
    b.text = text;
    if (italic) *italic = m.italic * sc;
    return b;
  }

  Box charBox(char32_t cp, Style s, const QString& text, qreal* italic = nullptr) {
    if (italic) *italic = 0;
    if (const quint32 g = f_.glyphFor(cp)) return glyphBox(g, s, text, italic);
    quint32 g = 0;
    GlyphMetrics m;
    if (f_.fallbackGlyph(cp, &g, &m)) {
      const qreal sc = scale(s);
      Box b;
      b.width = m.advance * sc;
      b.ascent = std::max<qreal>(0, m.yMax * sc);
      b.descent = std::max<qreal>(0, -m.yMin * sc);
      b.glyphs.push_back({g, 0, 0, size(s), FontId::Fallback});
      b.text = text;
      return b;
    }
    return missingCharacter(cp, s, text);
  }

  // A character neither font has. A space keeps a space's width and a format character takes
  // none; anything else is reported missing and drawn as a look-alike the math font has (the
  // plain letter of a styled one), or else as its code in a small frame.
  Box missingCharacter(char32_t cp, Style s, const QString& text) {
    Box b;
    if (QChar::isSpace(cp)) {
      b.width = 0.25 * size(s);
      b.text = text;
      return b;
    }
    const QChar::Category category = QChar::category(cp);
    if (category == QChar::Other_Format || category == QChar::Other_Control) return b;
    static constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
        {0x29B5, 0x2296},  // the standard-state mark: a circled bar
    };
    char32_t lookAlike = 0;
    for (const auto& [from, to] : kLookAlikes)
      if (from == cp) lookAlike = to;
    if (!lookAlike) {
      const QList<uint> plain = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_KC).toUcs4();
      if (plain.size() == 1 && plain[0] != cp) lookAlike = plain[0];
    }
    if (const quint32 g = lookAlike ? f_.glyphFor(lookAlike) : 0) b = glyphBox(g, s, QString());
    else b = codePointBox(cp, s);
    b.missing = QString::fromUcs4(&cp, 1);
    return b;
  }

  // The character's code in hexadecimal, in two rows of small digits inside a frame standing
  // on the baseline, as tall as a capital letter or a little more.
  Box codePointBox(char32_t cp, Style s) {
    const QString hex = QString::number(uint(cp), 16).toUpper().rightJustified(cp > 0xFFFF ? 6 : 4, u'0');
    const qreal em = size(s);
    const qreal digitPx = 0.36 * em;
    const qreal sc = digitPx / f_.unitsPerEm();
    const qreal digitHeight = f_.metrics(f_.glyphFor('0')).yMax * sc;
    const qreal rule = std::max<qreal>(k(M::OverbarRuleThickness, s), 0.03 * em);
    const qreal pad = 0.06 * em, side = 0.05 * em, lineGap = 0.25 * digitHeight;
    const QString rows[2] = {hex.left(hex.size() / 2), hex.mid(hex.size() / 2)};
    qreal rowWidths[2] = {0, 0};
    for (int r = 0; r < 2; ++r)
      for (QChar c : rows[r]) rowWidths[r] += f_.metrics(f_.glyphFor(c.unicode())).advance * sc;
    const qreal inner = std::max(rowWidths[0], rowWidths[1]);
    const qreal frameWidth = inner + 2 * (pad + rule);
    const qreal frameHeight = 2 * digitHeight + lineGap + 2 * (pad + rule);
    Box b;
    const qreal top = -frameHeight;
    for (int r = 0; r < 2; ++r) {
      qreal x = side + rule + pad + (inner - rowWidths[r]) / 2;
      const qreal baseline = top + rule + pad + digitHeight + r * (lineGap + digitHeight);
      for (QChar c : rows[r]) {
        const quint32 g = f_.glyphFor(c.unicode());
        b.glyphs.push_back({g, x, baseline, digitPx, FontId::Math});
        x += f_.metrics(g).advance * sc;
      }
    }
    b.rules.push_back(QRectF(side, top, frameWidth, rule));
    b.rules.push_back(QRectF(side, -rule, frameWidth, rule));
    b.rules.push_back(QRectF(side, top, rule, frameHeight));
    b.rules.push_back(QRectF(side + frameWidth - rule, top, rule, frameHeight));
    b.width = frameWidth + 2 * side;
    b.ascent = frameHeight;
    return b;
  }

  Box textBox(const QString& text, Style s) {
    Box out;
    for (char32_t cp : text.toUcs4()) {
      const Box c = charBox(cp, s, QString::fromUcs4(&cp, 1));
      out.place(c, out.width, 0);
      out.width += c.width;
      out.ascent = std::max(out.ascent, c.ascent);
      out.descent = std::max(out.descent, c.descent);
    }
    return out;
  }

  // A form of cp at least `target` pixels tall: a larger variant or an assembly of parts.
  Box stretched(char32_t cp, qreal target, Style s, const QString& text) {
    const quint32 glyph = f_.glyphFor(cp);
    if (glyph == 0) return charBox(cp, s, text);
    const qreal sc = scale(s);
    const std::vector<GlyphVariant> variants = f_.verticalVariants(glyph);
    for (const GlyphVariant& v : variants) {
      if (v.advance * sc >= target) return glyphBox(v.glyph, s, text);
    }
    const std::vector<AssemblyPart> parts = f_.verticalAssembly(glyph);
    if (parts.empty()) return glyphBox(variants.empty() ? glyph : variants.back().glyph, s, text);
    return assembly(parts, target / sc, s, text, false);
  }

  // The parts of an assembly at least `goal` font units long: the fewest repeats of the
  // extenders, then one overlap at every joint, spread so the whole comes out at the goal but
  // never less than the font's minimum nor more than the connectors on both sides allow (a
  // longer whole then).
  struct AssemblyPlan {
    std::vector<const AssemblyPart*> parts;
    qreal overlap = 0;
  };
  AssemblyPlan planAssembly(const std::vector<AssemblyPart>& parts, qreal goal) const {
    const qreal minOverlap = f_.minConnectorOverlap();
    qreal fixed = 0, extenders = 0;
    int fixedCount = 0, extenderCount = 0;
    for (const auto& p : parts) {
      (p.extender ? extenders : fixed) += p.fullAdvance;
      ++(p.extender ? extenderCount : fixedCount);
    }
    // Each repeat of the extenders adds their length less one overlap per part added.
    int repeats = 0;
    const qreal perRepeat = extenders - extenderCount * minOverlap;
    const qreal shortBy = goal - (fixed - qreal(fixedCount - 1) * minOverlap);
    if (perRepeat > 0 && shortBy > 0) repeats = int(std::min(200.0, std::ceil(shortBy / perRepeat - 1e-9)));
    if (fixedCount == 0) repeats = std::max(repeats, 1);
    AssemblyPlan plan;
    qreal total = 0;
    for (const auto& p : parts) {
      for (int i = 0, n = p.extender ? repeats : 1; i < n; ++i) {
        plan.parts.push_back(&p);
        total += p.fullAdvance;
      }
    }
    if (plan.parts.size() < 2) return plan;
    qreal maxOverlap = std::numeric_limits<qreal>::max();
    for (std::size_t i = 1; i < plan.parts.size(); ++i)
      maxOverlap = std::min({maxOverlap, plan.parts[i - 1]->endConnector, plan.parts[i]->startConnector});
    plan.overlap =
        std::clamp((total - goal) / qreal(plan.parts.size() - 1), minOverlap, std::max(minOverlap, maxOverlap));
    return plan;
  }

  // An assembly of parts at least `goal` font units long: bottom to top when vertical, left to
  // right when sideways; painted as one shape.
  Box assembly(const std::vector<AssemblyPart>& parts, qreal goal, Style s, const QString& text, bool sideways) {
    const AssemblyPlan plan = planAssembly(parts, goal);
    const qreal sc = scale(s);
    Box b;
    qreal at = 0;  // font units: from the baseline upwards, or from the left
    for (const AssemblyPart* p : plan.parts) {
      const GlyphMetrics m = f_.metrics(p->glyph);
      PlacedGlyph g{p->glyph, 0, 0, size(s), FontId::Math, !b.glyphs.empty()};
      if (sideways) {
        g.x = at * sc;
        b.ascent = std::max(b.ascent, m.yMax * sc);
        b.descent = std::max(b.descent, -m.yMin * sc);
      } else {
        g.y = -(at - m.yMin) * sc;
        b.width = std::max(b.width, m.advance * sc);
      }
      b.glyphs.push_back(g);
      at += p->fullAdvance - plan.overlap;
    }
    const qreal length = (at + plan.overlap) * sc;
    if (sideways) b.width = length;
    else b.ascent = length;
    b.text = text;
    return b;
  }

  Box delimiter(char32_t cp, qreal target, Style s) {
    if (cp == 0) {
      Box b;
      b.width = 0.12 * size(s);
      return b;
    }
    Box b = stretched(cp, target, s, QString::fromUcs4(&cp, 1));
    b.lower((b.ascent - b.descent) / 2 - k(M::AxisHeight, s));
    return b;
  }

  // TeX's rule: delimiters cover at least 90% of the content, short of it by at most 0.5em.
  qreal delimiterTarget(qreal ascent, qreal descent, Style s) const {
    const qreal axis = k(M::AxisHeight, s);
    const qreal delta = std::max(ascent - axis, descent + axis);
    return std::max(delta * 2 * 0.901, 2 * delta - 0.5 * size(s));
  }

  Box fenced(char32_t left, Piece inner, AtomType innerType, char32_t right, Ctx ctx) {
    const qreal target = delimiterTarget(inner.box.ascent, inner.box.descent, ctx.style);
    std::vector<Piece> ps;
    ps.push_back({AtomType::Open, false, delimiter(left, target, ctx.style)});
    inner.type = innerType;
    ps.push_back(std::move(inner));
    ps.push_back({AtomType::Close, false, delimiter(right, target, ctx.style)});
    return join(ps, ctx);
  }

  // --- atoms ---

  Box atom(const Atom& a, Ctx ctx) {
    if (a.kind == NucleusKind::Accent && (a.hasSub || a.hasSup) && singleCharacter(a.body))
      return accentOverScriptedLetter(a, ctx);
    qreal italic = 0;
    Box base = nucleus(a, ctx, &italic);
    const bool isOp = a.type == AtomType::Op;
    const bool limits = isOp && (a.limits == Limits::Limits ||
                                 (a.limits == Limits::Auto && a.limitsInDisplay && ctx.style == Style::Display));
    if (limits && (a.hasSub || a.hasSup)) return withLimits(a, std::move(base), italic, ctx);
    if (a.hasSub || a.hasSup)
      return withScripts(a, std::move(base), italic, a.kind == NucleusKind::Char && !a.largeOp, isOp, ctx);
    if (!isOp) base.width += italic;
    return base;
  }

  // The atom's nucleus, without its scripts; `italic` is its italic correction.
  Box nucleus(const Atom& a, Ctx ctx, qreal* italicOut) {
    const Style st = ctx.style;
    qreal italic = 0;
    Box base;
    switch (a.kind) {
      case NucleusKind::Char:
        if (a.middle) {
          base = delimiter(a.cp, 0, st);
        } else if (a.largeOp) {
          base = largeOperator(a, st, &italic);
        } else {
          base = charBox(a.cp, st, a.source, &italic);
        }
        break;
      case NucleusKind::Text: base = textBox(a.text, st); break;
      case NucleusKind::Group:
        if (a.scale != 1 && a.scale > 0) {
          Layouter resized(f_, px_ * a.scale);
          base = resized.list(a.body, switched(a.style, ctx));
        } else {
          base = list(a.body, switched(a.style, ctx));
        }
        break;
      case NucleusKind::Fraction: base = fraction(a, ctx); break;
      case NucleusKind::Radical: base = radical(a, ctx); break;
      case NucleusKind::Delimited: {
        const std::vector<Item> row = items(a.body);
        std::vector<Piece> ps;
        ps.reserve(row.size() + 2);
        for (const Item& item : row) ps.push_back({item.type, item.isSpace, itemBox(a.body, item, ctx)});
        Piece inner;
        inner.box = join(ps, ctx);
        // The delimiters take part in the spacing of the list inside them.
        const qreal target = delimiterTarget(inner.box.ascent, inner.box.descent, st);
        for (std::size_t i = 0; i < row.size(); ++i)
          if (!row[i].isSpace && !row[i].preScripts && a.body[row[i].at].middle)
            ps[i].box = delimiter(a.body[row[i].at].cp, target, st);
        ps.insert(ps.begin(), Piece{AtomType::Open, false, delimiter(a.left, target, st)});
        ps.push_back(Piece{AtomType::Close, false, delimiter(a.right, target, st)});
        base = join(ps, ctx);
        break;
      }
      case NucleusKind::Matrix: base = matrix(a, ctx); break;
      case NucleusKind::Overline: base = overline(a, ctx); break;
      case NucleusKind::Phantom: {
        const Box body = list(a.body, ctx);
        base.width = body.width;
        base.ascent = body.ascent;
        base.descent = body.descent;
        break;
      }
      case NucleusKind::Accent: base = accent(a, ctx); break;
      case NucleusKind::Underline: base = underline(a, ctx); break;
      case NucleusKind::Brace: base = brace(a, ctx); break;
      case NucleusKind::Stack: base = stack(a, ctx); break;
      case NucleusKind::Enclose: base = enclose(a, ctx); break;
      case NucleusKind::Space: break;
    }
    *italicOut = italic;
    return base;
  }

  Box largeOperator(const Atom& a, Style st, qreal* italic) {
    quint32 glyph = f_.glyphFor(a.cp);
    if (st == Style::Display && glyph) {
      const qreal minHeight = k(M::DisplayOperatorMinHeight, st);
      const auto variants = f_.verticalVariants(glyph);
      for (const auto& v : variants) {
        glyph = v.glyph;
        if (v.advance * scale(st) >= minHeight) break;
      }
    }
    Box b = glyph ? glyphBox(glyph, st, a.source, italic) : charBox(a.cp, st, a.source, italic);
    b.lower((b.ascent - b.descent) / 2 - k(M::AxisHeight, st));
    return b;
  }

  // An atom's scripts, set and raised or lowered for its nucleus.
  struct Scripts {
    Box sub, sup;
    qreal up = 0, down = 0;
  };
  Scripts scripts(const Atom& a, const Box& base, bool charBase, Ctx ctx) {
    const Style st = ctx.style;
    const Style ss = scriptStyle(st);
    Scripts s;
    Box& sup = s.sup;
    Box& sub = s.sub;
    if (a.hasSup) sup = list(a.sup, {ss, ctx.cramped});
    if (a.hasSub) sub = list(a.sub, {ss, true});
    const qreal u = charBase ? 0 : base.ascent - k(M::SuperscriptBaselineDropMax, ss);
    const qreal v = charBase ? 0 : base.descent + k(M::SubscriptBaselineDropMin, ss);
    qreal shiftUp = 0, shiftDown = 0;
    if (a.hasSup) {
      shiftUp = std::max({u, k(ctx.cramped ? M::SuperscriptShiftUpCramped : M::SuperscriptShiftUp, st),
                          sup.descent + k(M::SuperscriptBottomMin, st)});
    }
    if (a.hasSub && !a.hasSup) {
      shiftDown = std::max({v, k(M::SubscriptShiftDown, st), sub.ascent - k(M::SubscriptTopMax, st)});
    } else if (a.hasSub) {
      shiftDown = std::max(v, k(M::SubscriptShiftDown, st));
      const qreal gapMin = k(M::SubSuperscriptGapMin, st);
      const qreal gapNow = (shiftUp - sup.descent) - (sub.ascent - shiftDown);
      if (gapNow < gapMin) {
        const qreal need = gapMin - gapNow;
        const qreal lift =
            std::clamp(k(M::SuperscriptBottomMaxWithSubscript, st) - (shiftUp - sup.descent), qreal(0), need);
        shiftUp += lift;
        shiftDown += need - lift;
      }
    }
    s.up = shiftUp;
    s.down = shiftDown;
    return s;
  }

  Box withScripts(const Atom& a, Box base, qreal italic, bool charBase, bool isOp, Ctx ctx) {
    const Style st = ctx.style;
    const Scripts s = scripts(a, base, charBase, ctx);
    const Box &sub = s.sub, &sup = s.sup;
    const qreal shiftUp = s.up, shiftDown = s.down;
    Box out = std::move(base);
    const qreal baseWidth = out.width;
    // A letter's slant pushes its superscript right; an operator's advance already covers its
    // slant, so its subscript tucks in under it instead.
    const qreal supX = baseWidth + (isOp ? 0 : italic);
    const qreal subX = baseWidth - (isOp ? italic : 0);
    qreal right = subX;  // the italic correction only makes room for a superscript
    if (a.hasSub) {
      out.place(sub, subX, shiftDown);
      right = std::max(right, subX + sub.width);
      out.ascent = std::max(out.ascent, sub.ascent - shiftDown);
      out.descent = std::max(out.descent, sub.descent + shiftDown);
    }
    if (a.hasSup) {
      out.place(sup, supX, -shiftUp);
      right = std::max(right, supX + sup.width);
      out.ascent = std::max(out.ascent, sup.ascent + shiftUp);
      out.descent = std::max(out.descent, sup.descent - shiftUp);
    }
    out.width = right + k(M::SpaceAfterScript, st);
    return out;
  }

  // An empty group that carries scripts: the pre-scripts of what follows it.
  static bool carriesPreScripts(const Atom& a) {
    return a.kind == NucleusKind::Group && a.body.empty() && a.style == StyleSwitch::None && a.scale == 1 &&
           (a.hasSub || a.hasSup);
  }

  // The base with the scripts of `pre` before it, both right-aligned against it at the heights
  // its own scripts would stand at, as isotopes are written (235 over 92 before U).
  Box preScripted(const Atom& pre, const Atom& base, Ctx ctx) {
    qreal italic = 0;
    const bool charBase = (base.kind == NucleusKind::Char && !base.largeOp) ||
                          (base.kind == NucleusKind::Accent && singleCharacter(base.body));
    const Scripts s = scripts(pre, nucleus(base, ctx, &italic), charBase, ctx);
    const qreal w = std::max(s.sub.width, s.sup.width);
    Box out;
    if (pre.hasSub) {
      out.place(s.sub, w - s.sub.width, s.down);
      out.ascent = std::max(out.ascent, s.sub.ascent - s.down);
      out.descent = std::max(out.descent, s.sub.descent + s.down);
    }
    if (pre.hasSup) {
      out.place(s.sup, w - s.sup.width, -s.up);
      out.ascent = std::max(out.ascent, s.sup.ascent + s.up);
      out.descent = std::max(out.descent, s.sup.descent - s.up);
    }
    const Box whole = atom(base, ctx);
    out.place(whole, w, 0);
    out.width = w + whole.width;
    out.ascent = std::max(out.ascent, whole.ascent);
    out.descent = std::max(out.descent, whole.descent);
    return out;
  }

  Box withLimits(const Atom& a, Box base, qreal italic, Ctx ctx) {
    const Style st = ctx.style;
    const Style ss = scriptStyle(st);
    Box sup, sub;
    if (a.hasSup) sup = list(a.sup, {ss, ctx.cramped});
    if (a.hasSub) sub = list(a.sub, {ss, true});
    const qreal w = std::max({base.width, sup.width, sub.width});
    Box out;
    out.width = w;
    out.ascent = base.ascent;
    out.descent = base.descent;
    out.place(base, (w - base.width) / 2, 0);
    if (a.hasSub) {
      const qreal drop =
          base.descent + std::max(k(M::LowerLimitBaselineDropMin, st), k(M::LowerLimitGapMin, st) + sub.ascent);
      out.place(sub, (w - sub.width) / 2 - italic / 2, drop);
      out.descent = drop + sub.descent;
    }
    if (a.hasSup) {
      const qreal rise =
          base.ascent + std::max(k(M::UpperLimitBaselineRiseMin, st), k(M::UpperLimitGapMin, st) + sup.descent);
      out.place(sup, (w - sup.width) / 2 + italic / 2, -rise);
      out.ascent = rise + sup.ascent;
    }
    // The text reads base, then lower limit, then upper limit.
    out.text = base.text + sub.text + sup.text;
    return out;
  }

  Box fraction(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const bool display = st == Style::Display;
    const Style inner = fractionStyle(st);
    const Box num = list(a.body, {inner, ctx.cramped});
    const Box den = list(a.second, {inner, true});
    const qreal axis = k(M::AxisHeight, st);
    const qreal rule = a.noRule ? 0 : k(M::FractionRuleThickness, st);
    qreal up = k(display ? M::FractionNumeratorDisplayStyleShiftUp : M::FractionNumeratorShiftUp, st);
    qreal down = k(display ? M::FractionDenominatorDisplayStyleShiftDown : M::FractionDenominatorShiftDown, st);
    const qreal numGap = k(display ? M::FractionNumDisplayStyleGapMin : M::FractionNumeratorGapMin, st);
    const qreal denGap = k(display ? M::FractionDenomDisplayStyleGapMin : M::FractionDenominatorGapMin, st);
    up = std::max(up, axis + rule / 2 + numGap + num.descent);
    down = std::max(down, den.ascent + denGap - (axis - rule / 2));
    const qreal pad = 0.12 * size(st);
    const qreal w = std::max(num.width, den.width);
    Box out;
    out.width = w + 2 * pad;
    out.place(num, pad + (w - num.width) / 2, -up);
    out.place(den, pad + (w - den.width) / 2, down);
    if (!a.noRule) out.rules.push_back(QRectF(pad, -(axis + rule / 2), w, rule));
    out.ascent = std::max(up + num.ascent, axis + rule / 2);
    out.descent = std::max(down + den.descent, rule / 2 - axis);
    return out;
  }

  Box radical(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    if (a.second.empty()) return radicalOver(list(a.body, {st, true}), nullptr, st);
    const Box index = list(a.second, {Style::ScriptScript, false});
    return radicalOver(list(a.body, {st, true}), &index, st);
  }

  // The body under a radical sign, with the index (or none) in its crook.
  Box radicalOver(const Box& body, const Box* index, Style st) {
    const qreal rule = k(M::RadicalRuleThickness, st);
    qreal gap = k(st == Style::Display ? M::RadicalDisplayStyleVerticalGap : M::RadicalVerticalGap, st);
    const qreal extra = k(M::RadicalExtraAscender, st);
    const qreal target = body.height() + gap + rule;
    Box surd = stretched(0x221A, target, st, QStringLiteral("\u221A"));
    if (surd.height() > target) gap += (surd.height() - target) / 2;
    const qreal ruleTop = body.ascent + gap + rule;
    surd.lower(surd.ascent - ruleTop);

    Box out;
    qreal x = 0;
    if (index) {
      const qreal before = k(M::RadicalKernBeforeDegree, st);
      const qreal after = k(M::RadicalKernAfterDegree, st);
      const qreal raise = f_.constant(M::RadicalDegreeBottomRaisePercent) / 100.0 * surd.height();
      const qreal baseline = -(raise - surd.descent + index->descent);
      out.place(*index, before, baseline);
      out.ascent = std::max(out.ascent, index->ascent - baseline);
      x = std::max<qreal>(0, before + index->width + after);
    }
    out.place(surd, x, 0);
    x += surd.width;
    out.rules.push_back(QRectF(x, -ruleTop, body.width, rule));
    out.place(body, x, 0);
    out.width = x + body.width;
    out.ascent = std::max(out.ascent, ruleTop + extra);
    out.descent = std::max({body.descent, surd.descent, qreal(0)});
    return out;
  }

  Box overline(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const Box body = list(a.body, {st, true});
    const qreal gap = k(M::OverbarVerticalGap, st);
    const qreal rule = k(M::OverbarRuleThickness, st);
    Box out = body;
    const qreal top = body.ascent + gap + rule;
    out.rules.push_back(QRectF(0, -top, body.width, rule));
    out.ascent = top + k(M::OverbarExtraAscender, st);
    return out;
  }

  // A form of cp about `target` pixels wide: the widest variant that fits when `fit`, else the
  // first that is wide enough, or an assembly of parts.
  Box stretchedWide(char32_t cp, qreal target, Style s, const QString& text, bool fit) {
    const quint32 glyph = f_.glyphFor(cp);
    if (glyph == 0) return charBox(cp, s, text);
    const qreal sc = scale(s);
    const std::vector<GlyphVariant> variants = f_.horizontalVariants(glyph);
    quint32 chosen = glyph;
    for (const GlyphVariant& v : variants) {
      if (fit) {
        if (v.advance * sc > target) break;
        chosen = v.glyph;
      } else {
        chosen = v.glyph;
        if (v.advance * sc >= target) return glyphBox(chosen, s, text);
      }
    }
    const std::vector<AssemblyPart> parts = fit ? std::vector<AssemblyPart>{} : f_.horizontalAssembly(glyph);
    if (parts.empty()) return glyphBox(chosen, s, text);
    return assembly(parts, target / sc, s, text, true);
  }

  // The one character a list consists of, braced or not, when it carries no scripts.
  static const Atom* singleCharacter(const MathList& l) {
    if (l.size() != 1) return nullptr;
    const Atom& a = l[0];
    if (a.hasSub || a.hasSup) return nullptr;
    if (a.kind == NucleusKind::Group && a.style == StyleSwitch::None && a.scale == 1) return singleCharacter(a.body);
    return a.kind == NucleusKind::Char && !a.largeOp && !a.middle ? &a : nullptr;
  }

  // The accent mark of `a` and where it goes from the origin of `body`, its nucleus.
  struct AccentMark {
    Box mark;
    qreal x = 0, y = 0;
  };
  AccentMark accentMark(const Atom& a, const Box& body, Style st) {
    AccentMark m;
    m.mark = a.wide ? stretchedWide(a.cp, body.width, st, a.source, true) : charBox(a.cp, st, a.source);
    // The accent's point over the base's: a slanted letter carries its accent to the right.
    qreal baseAttach = body.width / 2;
    if (singleCharacter(a.body) && body.glyphs.size() == 1)
      baseAttach = f_.topAccentAttachment(body.glyphs[0].glyph) * scale(st);
    const qreal markAttach =
        m.mark.glyphs.size() == 1 ? f_.topAccentAttachment(m.mark.glyphs[0].glyph) * scale(st) : m.mark.width / 2;
    m.x = baseAttach - markAttach;
    m.y = -std::max<qreal>(0, body.ascent - k(M::AccentBaseHeight, st));
    return m;
  }

  // An accented character keeps its own width (and so its italic correction), as in TeX: the
  // accent may reach out on either side. Over more, the box takes in the accent.
  Box accent(const Atom& a, Ctx ctx) {
    const Box body = list(a.body, {ctx.style, true});
    const AccentMark m = accentMark(a, body, ctx.style);
    if (singleCharacter(a.body)) return overhung(body, m.mark, m.x, m.y);
    return overlay(body, m.mark, m.x, m.y);
  }

  // TeX hands the scripts of an accented letter to the letter: they sit where they sit on the
  // bare letter, and the accent keeps its place over the letter alone.
  Box accentOverScriptedLetter(const Atom& a, Ctx ctx) {
    const Box bare = list(a.body, {ctx.style, true});
    const AccentMark m = accentMark(a, bare, ctx.style);
    Atom letter = *singleCharacter(a.body);
    letter.hasSub = a.hasSub;
    letter.hasSup = a.hasSup;
    letter.sub = a.sub;
    letter.sup = a.sup;
    Box out = overhung(atom(letter, ctx), m.mark, m.x, m.y);
    // It reads letter, accent, scripts.
    out.text = bare.text + m.mark.text +
               out.text.mid(bare.text.size(), out.text.size() - bare.text.size() - m.mark.text.size());
    return out;
  }

  Box underline(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const Box body = list(a.body, {st, ctx.cramped});
    const qreal gap = k(M::UnderbarVerticalGap, st);
    const qreal rule = k(M::UnderbarRuleThickness, st);
    Box out = body;
    out.rules.push_back(QRectF(0, body.descent + gap, body.width, rule));
    out.descent = body.descent + gap + rule + k(M::UnderbarExtraDescender, st);
    return out;
  }

  Box brace(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const Box body = list(a.body, {st, a.under || ctx.cramped});
    Box mark = stretchedWide(a.cp, body.width, st, a.source, false);
    const qreal gap = 0.1 * size(st);
    const qreal x = (body.width - mark.width) / 2;
    if (a.under) return overlay(body, mark, x, body.descent + gap + mark.ascent);
    return overlay(body, mark, x, -(body.ascent + gap + mark.descent));
  }

  static Ctx switched(StyleSwitch to, Ctx ctx) {
    switch (to) {
      case StyleSwitch::None: return ctx;
      case StyleSwitch::Display: return {Style::Display, ctx.cramped};
      case StyleSwitch::Text: return {Style::Text, ctx.cramped};
      case StyleSwitch::Script: return {Style::Script, ctx.cramped};
      case StyleSwitch::ScriptScript: return {Style::ScriptScript, ctx.cramped};
    }
    return ctx;
  }

  // Over and under stacked on a base, centred. An arrow (cp) stretches to their width with
  // some room at its ends and takes the gaps of the MATH table's stretch stacks; any other base
  // keeps its size and takes the gaps of its over and under bars, as a browser's mover does.
  Box stack(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const Style ss = scriptStyle(st);
    const bool hasOver = !a.above.empty(), hasUnder = !a.second.empty();
    const Box over = hasOver ? list(a.above, {ss, ctx.cramped}) : Box();
    const Box under = hasUnder ? list(a.second, {ss, true}) : Box();
    Box base;
    qreal gapAbove = 0, gapBelow = 0, riseMin = 0, dropMin = 0, extraAbove = 0, extraBelow = 0;
    if (a.cp) {
      const qreal room = 0.25 * size(st);
      base = stretchedWide(a.cp, std::max(over.width, under.width) + 2 * room, st, a.source, false);
      gapAbove = k(M::StretchStackGapAboveMin, st);
      gapBelow = k(M::StretchStackGapBelowMin, st);
      riseMin = k(M::StretchStackTopShiftUp, st);
      dropMin = k(M::StretchStackBottomShiftDown, st);
    } else {
      base = list(a.body, ctx);
      gapAbove = k(M::OverbarVerticalGap, st);
      gapBelow = k(M::UnderbarVerticalGap, st);
      extraAbove = k(M::OverbarExtraAscender, st);
      extraBelow = k(M::UnderbarExtraDescender, st);
    }
    const qreal w = std::max({base.width, over.width, under.width});
    Box out;
    out.width = w;
    out.ascent = base.ascent;
    out.descent = base.descent;
    out.place(base, (w - base.width) / 2, 0);
    if (hasOver) {
      const qreal rise = base.ascent + std::max(riseMin, gapAbove + over.descent);
      out.place(over, (w - over.width) / 2, -rise);
      out.ascent = rise + over.ascent + extraAbove;
    }
    if (hasUnder) {
      const qreal drop = base.descent + std::max(dropMin, gapBelow + under.ascent);
      out.place(under, (w - under.width) / 2, drop);
      out.descent = drop + under.descent + extraBelow;
    }
    return out;
  }

  // The body inside the lines of its notations. A frame or a circle keeps some room around
  // the body; strikes run across the body itself.
  Box enclose(const Atom& a, Ctx ctx) {
    const Style st = ctx.style;
    const Box body =
        a.notations & kNoteRadical ? radicalOver(list(a.body, {st, true}), nullptr, st) : list(a.body, ctx);
    const bool longDivision = a.notations & kNoteLongDiv;
    // A long division's bracket stands left of the padding, its line on top.
    const unsigned n = a.notations | (longDivision ? kNoteTop : 0);
    const qreal rule = k(M::OverbarRuleThickness, st);
    const qreal pad = 0.25 * size(st);
    const bool frame = n & (kNoteBox | kNoteRoundedBox);
    const bool round = n & kNoteCircle;
    const auto padded = [&](unsigned side) {
      return frame || round || (n & side) || (longDivision && side == kNoteLeft) ? pad : 0;
    };
    // The padded body, in the body's coordinates (y down, baseline at 0).
    const QRectF inner(-padded(kNoteLeft), -(body.ascent + padded(kNoteTop)),
                       body.width + padded(kNoteLeft) + padded(kNoteRight),
                       body.height() + padded(kNoteTop) + padded(kNoteBottom));
    Box lines;
    if (frame && !(n & kNoteBox)) {
      lines.strokes.push_back({Stroke::RoundedRect, inner.topLeft() - QPointF(rule, rule) / 2,
                               inner.bottomRight() + QPointF(rule, rule) / 2, rule});
    } else {
      const QRectF out = inner.adjusted(-rule, -rule, rule, rule);
      if (n & (kNoteBox | kNoteTop)) lines.rules.push_back(QRectF(out.left(), out.top(), out.width(), rule));
      if (n & (kNoteBox | kNoteBottom)) lines.rules.push_back(QRectF(out.left(), inner.bottom(), out.width(), rule));
      if (n & (kNoteBox | kNoteLeft)) lines.rules.push_back(QRectF(out.left(), out.top(), rule, out.height()));
      if (n & (kNoteBox | kNoteRight)) lines.rules.push_back(QRectF(inner.right(), out.top(), rule, out.height()));
    }
    QRectF bounds = inner;
    if (round) {
      // The ellipse through the corners of the padded body.
      const qreal grow = std::sqrt(2.0);
      QRectF oval(0, 0, inner.width() * grow, inner.height() * grow);
      oval.moveCenter(inner.center());
      lines.strokes.push_back({Stroke::Ellipse, oval.topLeft(), oval.bottomRight(), rule});
      bounds = bounds.united(oval.adjusted(-rule / 2, -rule / 2, rule / 2, rule / 2));
    }
    if (frame || (n & (kNoteTop | kNoteBottom | kNoteLeft | kNoteRight)))
      bounds = bounds.united(inner.adjusted(-rule, -rule, rule, rule));
    if (longDivision) {
      // The bracket reaches from the line on top to the padded body's bottom; the line starts
      // at the bracket's upper end.
      const QRectF out = inner.adjusted(-rule, -rule, rule, rule);
      const Box bracket = stretched(')', out.height(), st, QString());
      const qreal x = inner.left() - bracket.width;
      lines.place(bracket, x, out.top() + bracket.ascent);
      qreal inkLeft = bracket.width;
      for (const PlacedGlyph& g : bracket.glyphs)
        inkLeft = std::min(inkLeft, f_.metrics(g.glyph).xMin * g.pixelSize / f_.unitsPerEm());
      lines.rules.push_back(QRectF(x + inkLeft, out.top(), out.left() - x - inkLeft, rule));
      bounds = bounds.united(QRectF(x, out.top(), bracket.width, bracket.height()));
    }
    const QRectF ink(0, -body.ascent, body.width, body.height());
    if (n & kNoteUpArrow) {
      // From the bottom left corner past the top right one, with a head at its tip.
      QLineF shaft(ink.bottomLeft(), ink.topRight());
      shaft.setLength(shaft.length() + 0.2 * size(st));
      const QPointF tip = shaft.p2();
      lines.strokes.push_back({Stroke::Line, shaft.p1(), tip, rule});
      bounds = bounds.united(QRectF(tip, QSizeF(0, 0)));
      for (const qreal turn : {150.0, -150.0}) {
        const QPointF end = tip + QLineF::fromPolar(0.3 * size(st), shaft.angle() + turn).p2();
        lines.strokes.push_back({Stroke::Line, tip, end, rule});
        bounds = bounds.united(QRectF(tip, end).normalized());
      }
    }
    if (n & kNoteUpStrike) lines.strokes.push_back({Stroke::Line, ink.bottomLeft(), ink.topRight(), rule});
    if (n & kNoteDownStrike) lines.strokes.push_back({Stroke::Line, ink.topLeft(), ink.bottomRight(), rule});
    if (n & kNoteHorizontalStrike) lines.rules.push_back(QRectF(0, ink.center().y() - rule / 2, body.width, rule));
    if (n & kNoteVerticalStrike)
      lines.rules.push_back(QRectF(ink.center().x() - rule / 2, ink.top(), rule, ink.height()));
    bounds = bounds.united(ink);

    Box out;
    const qreal shift = -bounds.left();
    out.place(body, shift, 0);
    out.place(lines, shift, 0);
    out.width = bounds.width();
    out.ascent = std::max<qreal>(0, -bounds.top());
    out.descent = std::max<qreal>(0, bounds.bottom());
    return out;
  }

  // The body with a mark placed at (x, y) from the body's origin, in the body's width.
  static Box overhung(const Box& body, const Box& mark, qreal x, qreal y) {
    Box out = body;
    out.place(mark, x, y);
    out.ascent = std::max(body.ascent, mark.ascent - y);
    out.descent = std::max(body.descent, mark.descent + y);
    return out;
  }

  // The body with a mark placed at (x, y) from the body's origin; a mark reaching out on the
  // left moves both right.
  static Box overlay(const Box& body, const Box& mark, qreal x, qreal y) {
    const qreal shift = std::max<qreal>(0, -x);
    Box out;
    out.place(body, shift, 0);
    out.place(mark, x + shift, y);
    out.width = std::max(body.width + shift, x + shift + mark.width);
    out.ascent = std::max(body.ascent, mark.ascent - y);
    out.descent = std::max(body.descent, mark.descent + y);
    return out;
  }

  Box matrix(const Atom& a, Ctx ctx) {
    const Style cell = ctx.style == Style::Display ? Style::Text : ctx.style;
    const qreal em = size(cell);
    const qreal strutAscent = 0.84 * em, strutDescent = 0.36 * em;
    const qreal columnGap = 1.0 * em;
    // An array keeps its outer padding but where @{} takes it away.
    const qreal outer = a.columns.isEmpty() ? 0 : 0.5 * em;
    const qreal outerLeft = a.bareLeft ? 0 : outer, outerRight = a.bareRight ? 0 : outer;

    std::size_t columns = 0;
    for (const auto& r : a.rows) columns = std::max(columns, r.size());
    std::vector<std::vector<Box>> boxes(a.rows.size());
    std::vector<qreal> widths(columns, 0), ascents(a.rows.size(), strutAscent), descents(a.rows.size(), strutDescent);
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
      for (std::size_t c = 0; c < a.rows[r].size(); ++c) {
        Box b = list(a.rows[r][c], {cell, false});
        widths[c] = std::max(widths[c], b.width);
        ascents[r] = std::max(ascents[r], b.ascent);
        descents[r] = std::max(descents[r], b.descent);
        boxes[r].push_back(std::move(b));
      }
    }
    qreal height = 0;
    for (std::size_t r = 0; r < a.rows.size(); ++r) height += ascents[r] + descents[r];
    const qreal top = k(M::AxisHeight, ctx.style) + height / 2;

    Box grid;
    std::vector<qreal> xs(columns, 0);
    qreal x = outerLeft;
    for (std::size_t c = 0; c < columns; ++c) {
      xs[c] = x;
      x += widths[c] + (c + 1 < columns ? columnGap : 0);
    }
    grid.width = x + outerRight;
    qreal y = -top;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
      y += ascents[r];
      for (std::size_t c = 0; c < boxes[r].size(); ++c) {
        const Box& b = boxes[r][c];
        const QChar align = c < std::size_t(a.columns.size()) ? a.columns[qsizetype(c)] : QChar('c');
        qreal dx = (widths[c] - b.width) / 2;
        if (align == 'l') dx = 0;
        if (align == 'r') dx = widths[c] - b.width;
        grid.place(b, xs[c] + dx, y);
      }
      y += descents[r];
    }
    grid.ascent = top;
    grid.descent = height - top;
    if (a.left == 0 && a.right == 0) return grid;
    Piece inner;
    inner.box = std::move(grid);
    return fenced(a.left, std::move(inner), AtomType::Ord, a.right, ctx);
  }
};

}  // namespace

Box layoutFormula(const MathList& list, const MathFont& font, qreal pixelSize, bool display) {
  Layouter layouter(font, pixelSize);
  return layouter.list(list, {display ? Style::Display : Style::Text, false});
}

}  // namespace texmath
