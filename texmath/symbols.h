// The symbol table: TeX's names (and HTML entity names as aliases) for characters, the
// function names, and the TeX class of every character.
#pragma once

#include "texmath/math_list.h"

#include <QString>

namespace texmath {

struct Symbol {
  char32_t cp = 0;  // 0: shows nothing (invisible operators)
  AtomType type = AtomType::Ord;
};

struct FunctionName {
  const char* text;
  bool limitsInDisplay;  // \lim, \max ... take their scripts above and below in display style
};

// A named symbol (\alpha, \times, \rarr ...), or nullptr.
const Symbol* findSymbol(const QString& name);
// A function name (\sin, \lim ...), or nullptr.
const FunctionName* findFunction(const QString& name);
// Names that end in digits (\frac12, \there4 ...): the longest one that starts at the letters
// `name` followed by `digits`; returns how many digits it takes (0 when none).
int digitNameLength(const QString& name, const std::u32string& input, std::size_t digitsAt, Symbol* out);

AtomType classOf(char32_t cp);
bool isLargeOperator(char32_t cp);
bool takesLimitsInDisplay(char32_t cp);  // sums and products, not integrals
bool isInvisibleOperator(char32_t cp);
// The character drawn for a character typed in math mode: letters become math italic,
// '-' the minus sign, '*' the asterisk operator ...
char32_t mathCharacter(char32_t cp);
// The letter or digit cp in one of the mathematical alphabets (bold, double-struck ...), or cp
// itself when the alphabet has no such character.
enum class Alphabet : unsigned char {
  Bold,
  Italic,
  BoldItalic,
  DoubleStruck,
  Script,
  Fraktur,
  Sans,
  Mono,
  BoldScript,
  BoldFraktur,
  BoldSans,
  SansItalic,
  SansBoldItalic
};
char32_t alphabetCharacter(char32_t cp, Alphabet alphabet);
// Whether the alphabet slants: its Greek letters and symbols stay math italic.
bool isItalic(Alphabet alphabet);
// The negated relation for \not followed by cp, or 0.
char32_t negatedRelation(char32_t cp);

}  // namespace texmath
