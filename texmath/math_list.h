// The math list a parsed formula becomes: atoms of TeX's classes with their scripts.
#pragma once

#include <QString>

#include <vector>

namespace texmath {

enum class AtomType : unsigned char { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// Inter-atom spacing by class (TeX's table): 0 none, 1 thin, 2 medium, 3 thick; a negative
// entry applies only outside script styles.
inline constexpr int kClassSpacing[8][8] = {
    //  Ord Op Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1},      // Ord
    {1, 1, 0, -3, 0, 0, 0, -1},       // Op
    {-2, -2, 0, 0, -2, 0, 0, -2},     // Bin
    {-3, -3, 0, 0, -3, 0, 0, -3},     // Rel
    {0, 0, 0, 0, 0, 0, 0, 0},         // Open
    {0, 1, -2, -3, 0, 0, 0, -1},      // Close
    {-1, -1, 0, -1, -1, -1, -1, -1},  // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1},   // Inner
};
// The widths of the entries above, in mu.
inline constexpr int kClassSpacingMu[4] = {0, 3, 4, 5};

enum class NucleusKind : unsigned char {
  Char,       // one character of the math font
  Text,       // upright text (\text, function names, \operatorname)
  Group,      // a braced sub-list
  Fraction,   // body over second
  Radical,    // body under a radical sign, second = index (may be empty)
  Delimited,  // \left delim body \right delim
  Matrix,     // rows of cells, optionally fenced
  Overline,   // body with a rule above
  Phantom,    // invisible box of body's size
  Accent,     // body with the accent cp above (wide: grown to the body's width)
  Underline,  // body with a rule below
  Brace,      // body with a horizontal brace (or arrow) cp above, or below when `under`
  Stack,      // over and under stacked on the body, or on cp stretched to their width
  Enclose,    // body inside the lines of `notations` (a box, strikes, a circle)
  Space       // a kern; not an atom for spacing purposes
};

// What a group sets for its content (\displaystyle ... up to the group's end).
enum class StyleSwitch : unsigned char { None, Display, Text, Script, ScriptScript };

// The lines an Enclose draws, as a mask.
enum Notation : unsigned short {
  kNoteBox = 1 << 0,
  kNoteRoundedBox = 1 << 1,
  kNoteCircle = 1 << 2,
  kNoteUpStrike = 1 << 3,    // bottom left to top right
  kNoteDownStrike = 1 << 4,  // top left to bottom right
  kNoteHorizontalStrike = 1 << 5,
  kNoteVerticalStrike = 1 << 6,
  kNoteTop = 1 << 7,
  kNoteBottom = 1 << 8,
  kNoteLeft = 1 << 9,
  kNoteRight = 1 << 10,
  kNoteLongDiv = 1 << 11,  // a long division's bracket on the left and a line on top
  kNoteRadical = 1 << 12,  // a radical sign
  kNoteUpArrow = 1 << 13,  // an arrow from bottom left to top right
};

enum class Limits : unsigned char { Auto, Limits, NoLimits };

struct Atom;
using MathList = std::vector<Atom>;
using MatrixRow = std::vector<MathList>;

// Small members sit together: atoms are moved about a lot while lists grow.
struct Atom {
  AtomType type = AtomType::Ord;
  NucleusKind kind = NucleusKind::Char;
  unsigned short notations = 0;  // Enclose: Notation bits

  char32_t cp = 0;       // Char: the character drawn; Stack: the arrow stretched, or 0
  QString source;        // Char and Text: what it shows, as written
  QString text;          // Text: the characters drawn upright
  bool largeOp = false;  // Char: grows in display style
  bool middle = false;   // Char: a \middle delimiter, as tall as its \left ... \right
  bool wide = false;     // Accent: grows to the body's width
  bool under = false;    // Brace: below the body
  bool noRule = false;   // Fraction: no bar (binomials, \genfrac with 0pt)
  bool limitsInDisplay = false;
  Limits limits = Limits::Auto;
  StyleSwitch style = StyleSwitch::None;  // Group: the style of its content

  // Fraction: numerator and denominator; Radical: body and index; Stack: base and what stands
  // under it.
  MathList body, second;
  MathList above;  // Stack: what stands over the base

  char32_t left = 0, right = 0;  // Delimited and fenced Matrix; 0 = null delimiter
  std::vector<MatrixRow> rows;
  QString columns;  // Matrix: one of l, c, r per column; empty = all centred

  qreal space = 0;  // Space: width in mu (1/18 em), or in em when spaceInEm
  bool spaceInEm = false;
  // In the room left after the flag above.
  bool bareLeft = false, bareRight = false;  // Matrix (array): no outer padding on that side
  float scale = 1;                           // Group: the size of its content against the formula's

  bool hasSub = false, hasSup = false;
  MathList sub, sup;
};

}  // namespace texmath
