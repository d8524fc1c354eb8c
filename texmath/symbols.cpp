/*
 * Maps TeX and HTML command names, and single characters, to the code points and atom classes that
 * a math list is built from. Names go through two hashes filled from the literal lists below, one
 * for symbols and one for named functions, while names ending in digits are matched straight
 * against the input text. Characters without a command name are classified by code point, and
 * further functions swap a character for its math alphabet, italic or negated form. Nothing here
 * changes after the hashes are built on first use, so calls may come in any order.
 */
#include "texmath/symbols.h"

#include <QHash>

#include <initializer_list>

namespace texmath {

namespace {

using T = AtomType;

// One row of the literal symbol lists. Several rows may share a code point, because TeX and HTML
// often name the same character differently, as with "leq" and "le".
struct Named {
  // Written without the backslash and read as Latin-1 when the hash is filled.
  const char* name;
  // 0 for the invisible operators, so a 0 here still belongs to a known name.
  char32_t cp;
  // Belongs to the name, not to the character: "perp" and "bot" are both 0x22A5, yet one is Rel
  // and the other Ord. Likewise "vert", "lvert" and "rvert" share 0x7C as Ord, Open and Close.
  T type;
};

// TeX names first; an HTML entity name only where TeX has no command of that name.
const std::initializer_list<Named> kSymbols = {
    // Greek, lower case (TeX and HTML share these names)
    {"alpha", 0x3B1, T::Ord},
    {"beta", 0x3B2, T::Ord},
    {"gamma", 0x3B3, T::Ord},
    {"delta", 0x3B4, T::Ord},
    {"epsilon", 0x3F5, T::Ord},
    {"varepsilon", 0x3B5, T::Ord},
    {"zeta", 0x3B6, T::Ord},
    {"eta", 0x3B7, T::Ord},
    {"theta", 0x3B8, T::Ord},
    {"vartheta", 0x3D1, T::Ord},
    {"iota", 0x3B9, T::Ord},
    {"kappa", 0x3BA, T::Ord},
    {"lambda", 0x3BB, T::Ord},
    {"mu", 0x3BC, T::Ord},
    {"nu", 0x3BD, T::Ord},
    {"xi", 0x3BE, T::Ord},
    {"omicron", 0x3BF, T::Ord},
    {"pi", 0x3C0, T::Ord},
    {"varpi", 0x3D6, T::Ord},
    {"rho", 0x3C1, T::Ord},
    {"varrho", 0x3F1, T::Ord},
    {"sigma", 0x3C3, T::Ord},
    {"varsigma", 0x3C2, T::Ord},
    {"tau", 0x3C4, T::Ord},
    {"upsilon", 0x3C5, T::Ord},
    {"phi", 0x3D5, T::Ord},
    {"varphi", 0x3C6, T::Ord},
    {"chi", 0x3C7, T::Ord},
    {"psi", 0x3C8, T::Ord},
    {"omega", 0x3C9, T::Ord},
    // HTML's spellings of the variants
    {"thetasym", 0x3D1, T::Ord},
    {"piv", 0x3D6, T::Ord},
    {"sigmaf", 0x3C2, T::Ord},
    {"upsih", 0x3D2, T::Ord},
    // Greek, upper case
    {"Alpha", 0x391, T::Ord},
    {"Beta", 0x392, T::Ord},
    {"Gamma", 0x393, T::Ord},
    {"Delta", 0x394, T::Ord},
    {"Epsilon", 0x395, T::Ord},
    {"Zeta", 0x396, T::Ord},
    {"Eta", 0x397, T::Ord},
    {"Theta", 0x398, T::Ord},
    {"Iota", 0x399, T::Ord},
    {"Kappa", 0x39A, T::Ord},
    {"Lambda", 0x39B, T::Ord},
    {"Mu", 0x39C, T::Ord},
    {"Nu", 0x39D, T::Ord},
    {"Xi", 0x39E, T::Ord},
    {"Omicron", 0x39F, T::Ord},
    {"Pi", 0x3A0, T::Ord},
    {"Rho", 0x3A1, T::Ord},
    {"Sigma", 0x3A3, T::Ord},
    {"Tau", 0x3A4, T::Ord},
    {"Upsilon", 0x3A5, T::Ord},
    {"Phi", 0x3A6, T::Ord},
    {"Chi", 0x3A7, T::Ord},
    {"Psi", 0x3A8, T::Ord},
    {"Omega", 0x3A9, T::Ord},
    // Binary operators
    {"pm", 0xB1, T::Bin},
    {"plusmn", 0xB1, T::Bin},
    {"mp", 0x2213, T::Bin},
    {"times", 0xD7, T::Bin},
    {"div", 0xF7, T::Bin},
    {"divide", 0xF7, T::Bin},
    {"cdot", 0x22C5, T::Bin},
    {"sdot", 0x22C5, T::Bin},
    {"middot", 0xB7, T::Bin},
    {"minus", 0x2212, T::Bin},
    {"ast", 0x2217, T::Bin},
    {"lowast", 0x2217, T::Bin},
    {"star", 0x22C6, T::Bin},
    {"circ", 0x2218, T::Bin},
    {"bullet", 0x2219, T::Bin},
    {"bull", 0x2022, T::Bin},
    {"cap", 0x2229, T::Bin},
    {"cup", 0x222A, T::Bin},
    {"wedge", 0x2227, T::Bin},
    {"land", 0x2227, T::Bin},
    {"and", 0x2227, T::Bin},
    {"vee", 0x2228, T::Bin},
    {"lor", 0x2228, T::Bin},
    {"or", 0x2228, T::Bin},
    {"oplus", 0x2295, T::Bin},
    {"ominus", 0x2296, T::Bin},
    {"otimes", 0x2297, T::Bin},
    {"oslash", 0x2298, T::Bin},
    {"odot", 0x2299, T::Bin},
    {"setminus", 0x2216, T::Bin},
    {"uplus", 0x228E, T::Bin},
    {"sqcap", 0x2293, T::Bin},
    {"sqcup", 0x2294, T::Bin},
    {"dagger", 0x2020, T::Bin},
    {"ddagger", 0x2021, T::Bin},
    {"Dagger", 0x2021, T::Bin},
    {"diamond", 0x22C4, T::Bin},
    {"wr", 0x2240, T::Bin},
    {"amalg", 0x2A3F, T::Bin},
    // Relations
    {"leq", 0x2264, T::Rel},
    {"le", 0x2264, T::Rel},
    {"geq", 0x2265, T::Rel},
    {"ge", 0x2265, T::Rel},
    {"neq", 0x2260, T::Rel},
    {"ne", 0x2260, T::Rel},
    {"lt", '<', T::Rel},
    {"gt", '>', T::Rel},
    {"equiv", 0x2261, T::Rel},
    {"approx", 0x2248, T::Rel},
    {"asymp", 0x224D, T::Rel},
    {"sim", 0x223C, T::Rel},
    {"simeq", 0x2243, T::Rel},
    {"cong", 0x2245, T::Rel},
    {"propto", 0x221D, T::Rel},
    {"prop", 0x221D, T::Rel},
    {"ll", 0x226A, T::Rel},
    {"gg", 0x226B, T::Rel},
    {"prec", 0x227A, T::Rel},
    {"succ", 0x227B, T::Rel},
    {"preceq", 0x2AAF, T::Rel},
    {"succeq", 0x2AB0, T::Rel},
    {"subset", 0x2282, T::Rel},
    {"supset", 0x2283, T::Rel},
    {"sub", 0x2282, T::Rel},
    {"nsub", 0x2284, T::Rel},
    {"subseteq", 0x2286, T::Rel},
    {"supseteq", 0x2287, T::Rel},
    {"sube", 0x2286, T::Rel},
    {"supe", 0x2287, T::Rel},
    {"in", 0x2208, T::Rel},
    {"isin", 0x2208, T::Rel},
    {"notin", 0x2209, T::Rel},
    {"ni", 0x220B, T::Rel},
    {"owns", 0x220B, T::Rel},
    {"perp", 0x22A5, T::Rel},
    {"parallel", 0x2225, T::Rel},
    {"mid", 0x2223, T::Rel},
    {"vdash", 0x22A2, T::Rel},
    {"dashv", 0x22A3, T::Rel},
    {"models", 0x22A8, T::Rel},
    {"doteq", 0x2250, T::Rel},
    {"therefore", 0x2234, T::Rel},
    {"because", 0x2235, T::Rel},
    {"colon", ':', T::Punct},
    // Arrows
    {"to", 0x2192, T::Rel},
    {"rightarrow", 0x2192, T::Rel},
    {"rarr", 0x2192, T::Rel},
    {"leftarrow", 0x2190, T::Rel},
    {"gets", 0x2190, T::Rel},
    {"larr", 0x2190, T::Rel},
    {"leftrightarrow", 0x2194, T::Rel},
    {"harr", 0x2194, T::Rel},
    {"uparrow", 0x2191, T::Rel},
    {"uarr", 0x2191, T::Rel},
    {"downarrow", 0x2193, T::Rel},
    {"darr", 0x2193, T::Rel},
    {"updownarrow", 0x2195, T::Rel},
    {"Rightarrow", 0x21D2, T::Rel},
    {"rArr", 0x21D2, T::Rel},
    {"Leftarrow", 0x21D0, T::Rel},
    {"lArr", 0x21D0, T::Rel},
    {"Leftrightarrow", 0x21D4, T::Rel},
    {"hArr", 0x21D4, T::Rel},
    {"Uparrow", 0x21D1, T::Rel},
    {"uArr", 0x21D1, T::Rel},
    {"Downarrow", 0x21D3, T::Rel},
    {"dArr", 0x21D3, T::Rel},
    {"mapsto", 0x21A6, T::Rel},
    {"longrightarrow", 0x27F6, T::Rel},
    {"longleftarrow", 0x27F5, T::Rel},
    {"longleftrightarrow", 0x27F7, T::Rel},
    {"Longrightarrow", 0x27F9, T::Rel},
    {"Longleftarrow", 0x27F8, T::Rel},
    {"Longleftrightarrow", 0x27FA, T::Rel},
    {"implies", 0x27F9, T::Rel},
    {"iff", 0x27FA, T::Rel},
    {"longmapsto", 0x27FC, T::Rel},
    {"rightleftharpoons", 0x21CC, T::Rel},
    {"leftrightharpoons", 0x21CB, T::Rel},
    {"rightharpoonup", 0x21C0, T::Rel},
    {"leftharpoonup", 0x21BC, T::Rel},
    {"nearrow", 0x2197, T::Rel},
    {"searrow", 0x2198, T::Rel},
    {"crarr", 0x21B5, T::Ord},
    // Large operators
    {"sum", 0x2211, T::Op},
    {"prod", 0x220F, T::Op},
    {"coprod", 0x2210, T::Op},
    {"int", 0x222B, T::Op},
    {"iint", 0x222C, T::Op},
    {"iiint", 0x222D, T::Op},
    {"oint", 0x222E, T::Op},
    {"bigcup", 0x22C3, T::Op},
    {"bigcap", 0x22C2, T::Op},
    {"bigvee", 0x22C1, T::Op},
    {"bigwedge", 0x22C0, T::Op},
    {"bigoplus", 0x2A01, T::Op},
    {"bigotimes", 0x2A02, T::Op},
    {"bigodot", 0x2A00, T::Op},
    {"biguplus", 0x2A04, T::Op},
    {"bigsqcup", 0x2A06, T::Op},
    // Delimiters
    {"lbrace", '{', T::Open},
    {"rbrace", '}', T::Close},
    {"lbrack", '[', T::Open},
    {"rbrack", ']', T::Close},
    {"langle", 0x27E8, T::Open},
    {"rangle", 0x27E9, T::Close},
    {"lang", 0x27E8, T::Open},
    {"rang", 0x27E9, T::Close},
    {"lfloor", 0x230A, T::Open},
    {"rfloor", 0x230B, T::Close},
    {"lceil", 0x2308, T::Open},
    {"rceil", 0x2309, T::Close},
    {"vert", 0x7C, T::Ord},
    {"Vert", 0x2016, T::Ord},
    {"lvert", 0x7C, T::Open},
    {"rvert", 0x7C, T::Close},
    {"lVert", 0x2016, T::Open},
    {"rVert", 0x2016, T::Close},
    {"backslash", '\\', T::Ord},
    {"textbackslash", '\\', T::Ord},
    // Ordinary symbols
    {"infty", 0x221E, T::Ord},
    {"infin", 0x221E, T::Ord},
    {"partial", 0x2202, T::Ord},
    {"part", 0x2202, T::Ord},
    {"nabla", 0x2207, T::Ord},
    {"forall", 0x2200, T::Ord},
    {"exists", 0x2203, T::Ord},
    {"exist", 0x2203, T::Ord},
    {"nexists", 0x2204, T::Ord},
    {"emptyset", 0x2205, T::Ord},
    {"varnothing", 0x2205, T::Ord},
    {"empty", 0x2205, T::Ord},
    {"angle", 0x2220, T::Ord},
    {"ang", 0x2220, T::Ord},
    {"measuredangle", 0x2221, T::Ord},
    {"triangle", 0x25B3, T::Ord},
    {"square", 0x25A1, T::Ord},
    {"prime", 0x2032, T::Ord},
    {"Prime", 0x2033, T::Ord},
    {"hbar", 0x210F, T::Ord},
    {"ell", 0x2113, T::Ord},
    {"Re", 0x211C, T::Ord},
    {"real", 0x211C, T::Ord},
    {"Im", 0x2111, T::Ord},
    {"image", 0x2111, T::Ord},
    {"wp", 0x2118, T::Ord},
    {"weierp", 0x2118, T::Ord},
    {"aleph", 0x2135, T::Ord},
    {"alefsym", 0x2135, T::Ord},
    {"neg", 0xAC, T::Ord},
    {"lnot", 0xAC, T::Ord},
    {"surd", 0x221A, T::Ord},
    {"radic", 0x221A, T::Ord},
    {"top", 0x22A4, T::Ord},
    {"bot", 0x22A5, T::Ord},
    {"degree", 0xB0, T::Ord},
    {"ldots", 0x2026, T::Inner},
    {"dots", 0x2026, T::Inner},
    {"hellip", 0x2026, T::Inner},
    {"cdots", 0x22EF, T::Inner},
    {"vdots", 0x22EE, T::Ord},
    {"ddots", 0x22F1, T::Inner},
    {"clubsuit", 0x2663, T::Ord},
    {"clubs", 0x2663, T::Ord},
    {"diamondsuit", 0x2662, T::Ord},
    {"diams", 0x2666, T::Ord},
    {"heartsuit", 0x2661, T::Ord},
    {"hearts", 0x2665, T::Ord},
    {"spadesuit", 0x2660, T::Ord},
    {"spades", 0x2660, T::Ord},
    {"loz", 0x25CA, T::Ord},
    {"oline", 0x203E, T::Ord},
    {"frasl", 0x2044, T::Ord},
    {"micro", 0xB5, T::Ord},
    {"para", 0xB6, T::Ord},
    {"sect", 0xA7, T::Ord},
    {"S", 0xA7, T::Ord},
    {"P", 0xB6, T::Ord},
    {"copy", 0xA9, T::Ord},
    {"copyright", 0xA9, T::Ord},
    {"reg", 0xAE, T::Ord},
    {"trade", 0x2122, T::Ord},
    {"cent", 0xA2, T::Ord},
    {"pound", 0xA3, T::Ord},
    {"yen", 0xA5, T::Ord},
    {"euro", 0x20AC, T::Ord},
    {"curren", 0xA4, T::Ord},
    {"permil", 0x2030, T::Ord},
    {"ordf", 0xAA, T::Ord},
    {"ordm", 0xBA, T::Ord},
    {"laquo", 0xAB, T::Ord},
    {"raquo", 0xBB, T::Ord},
    {"iexcl", 0xA1, T::Ord},
    {"iquest", 0xBF, T::Ord},
    {"ndash", 0x2013, T::Ord},
    {"mdash", 0x2014, T::Ord},
    {"lsquo", 0x2018, T::Ord},
    {"rsquo", 0x2019, T::Ord},
    {"ldquo", 0x201C, T::Ord},
    {"rdquo", 0x201D, T::Ord},
    {"sbquo", 0x201A, T::Ord},
    {"bdquo", 0x201E, T::Ord},
    {"quot", '"', T::Ord},
    {"apos", '\'', T::Ord},
    {"amp", '&', T::Ord},
    {"macr", 0xAF, T::Ord},
    {"acute", 0xB4, T::Ord},
    {"uml", 0xA8, T::Ord},
    {"cedil", 0xB8, T::Ord},
    {"brvbar", 0xA6, T::Ord},
    {"textasciitilde", '~', T::Ord},
    {"textasciicircum", '^', T::Ord},
    {"textbar", '|', T::Ord},
    {"textless", '<', T::Rel},
    {"textgreater", '>', T::Rel},
    // Invisible operators (MathML's entity names)
    {"ApplyFunction", 0, T::Ord},
    {"af", 0, T::Ord},
    {"InvisibleTimes", 0, T::Ord},
    {"it", 0, T::Ord},
    {"InvisibleComma", 0, T::Ord},
    {"ic", 0, T::Ord},
};

// HTML names that end in digits (\frac12 stays TeX's fraction, which shows the same).
const std::initializer_list<Named> kDigitNames = {
    {"sup1", 0xB9, T::Ord},
    {"sup2", 0xB2, T::Ord},
    {"sup3", 0xB3, T::Ord},
    {"there4", 0x2234, T::Rel},
};

// The key is the command and the inner string the text for it, which differ for "liminf" ("lim
// inf") and "limsup" ("lim sup"). The flag is true for the names under which TeX centres a
// subscript in display style, such as lim and max, and false for the likes of sin and log.
const std::initializer_list<std::pair<const char*, FunctionName>> kFunctions = {
    {"sin", {"sin", false}},       {"cos", {"cos", false}},       {"tan", {"tan", false}},
    {"cot", {"cot", false}},       {"sec", {"sec", false}},       {"csc", {"csc", false}},
    {"sinh", {"sinh", false}},     {"cosh", {"cosh", false}},     {"tanh", {"tanh", false}},
    {"coth", {"coth", false}},     {"sech", {"sech", false}},     {"csch", {"csch", false}},
    {"arcsin", {"arcsin", false}}, {"arccos", {"arccos", false}}, {"arctan", {"arctan", false}},
    {"log", {"log", false}},       {"ln", {"ln", false}},         {"lg", {"lg", false}},
    {"exp", {"exp", false}},       {"deg", {"deg", false}},       {"dim", {"dim", false}},
    {"ker", {"ker", false}},       {"arg", {"arg", false}},       {"hom", {"hom", false}},
    {"lim", {"lim", true}},        {"liminf", {"lim inf", true}}, {"limsup", {"lim sup", true}},
    {"max", {"max", true}},        {"min", {"min", true}},        {"sup", {"sup", true}},
    {"inf", {"inf", true}},        {"det", {"det", true}},        {"gcd", {"gcd", true}},
    {"Pr", {"Pr", true}},
};

// Built once, by the initializer of a local static, which C++ runs on the first call even when
// several threads arrive together. QHash::insert replaces an existing key, so if a name is listed
// twice the later row wins.
const QHash<QString, Symbol>& symbolTable() {
  static const QHash<QString, Symbol> table = [] {
    QHash<QString, Symbol> t;
    for (const auto& s : kSymbols) t.insert(QString::fromLatin1(s.name), Symbol{s.cp, s.type});
    return t;
  }();
  return table;
}

// Same scheme as symbolTable(): filled on first use and then only read, which keeps the addresses
// handed out by findFunction() valid.
const QHash<QString, FunctionName>& functionTable() {
  static const QHash<QString, FunctionName> table = [] {
    QHash<QString, FunctionName> t;
    for (const auto& [name, f] : kFunctions) t.insert(QString::fromLatin1(name), f);
    return t;
  }();
  return table;
}

// Linear search, meant for the short literal sets used by the classifiers below. The parameter
// type turns plain characters such as '+' into char32_t, so they can be mixed with hexadecimal
// code points.
bool in(char32_t cp, std::initializer_list<char32_t> set) {
  for (char32_t c : set) {
    if (c == cp) return true;
  }
  return false;
}

}  // namespace

// Returns nullptr for an unknown name. Otherwise the pointer leads into the static table: the
// caller must not delete it, and it stays valid because the table is never modified. Test the
// pointer and not the code point, since the invisible operators are found with code point 0. Case
// matters: "uparrow" and "Uparrow" are different arrows.
const Symbol* findSymbol(const QString& name) {
  const auto& t = symbolTable();
  auto it = t.constFind(name);
  return it == t.constEnd() ? nullptr : &it.value();
}

// Same contract as findSymbol(): nullptr when the name is unknown, otherwise a pointer owned by
// the static table.
const FunctionName* findFunction(const QString& name) {
  const auto& t = functionTable();
  auto it = t.constFind(name);
  return it == t.constEnd() ? nullptr : &it.value();
}

// Completes a name whose letters have been read with the characters that follow in the input,
// starting at digitsAt. Returns how many of them belong to the name, so that the caller can skip
// them, or 0 if there is no match, in which case *out is left untouched. With name "sup" and "2+x"
// at digitsAt, the row "sup2" leaves "2" to match, so the result is 1 and *out gets 0xB2. Pass all
// the letters in name, because whatever remains of a row is compared as it stands.
int digitNameLength(const QString& name, const std::u32string& input, std::size_t digitsAt, Symbol* out) {
  int best = 0;
  for (const auto& s : kDigitNames) {
    const QString full = QString::fromLatin1(s.name);
    // A row equal to name has nothing left to find in the input, so it is skipped along with rows
    // that begin differently.
    if (!full.startsWith(name) || full.size() == name.size()) continue;
    const QString digits = full.mid(name.size());
    bool matches = true;
    for (qsizetype i = 0; i < digits.size(); ++i) {
      // The bounds test comes before the read, so input that ends in the middle of a name counts
      // as a mismatch.
      const std::size_t at = digitsAt + std::size_t(i);
      if (at >= input.size() || input[at] != char32_t(digits[i].unicode())) {
        matches = false;
        break;
      }
    }
    // The digits must not run on: \sup23 is not a name.
    const std::size_t after = digitsAt + std::size_t(digits.size());
    // For "sup23" the row "sup2" matches its digit, but the '3' after it rejects the row and the
    // result stays 0. The end of the input is a valid end of the name. The last condition prefers
    // the longest match, should rows ever differ in their number of digits.
    if (matches && !(after < input.size() && input[after] >= '0' && input[after] <= '9') && int(digits.size()) > best) {
      best = int(digits.size());
      *out = Symbol{s.cp, s.type};
    }
  }
  return best;
}

// Class of a character known only by its code point; anything not listed is Ord, letters and
// digits included. The result can differ from the class a command name carries: ':' is Rel here
// but "colon" is Punct, and 0x22A5 is Rel here although "bot" is Ord. A symbol added to the name
// table must therefore be added here too if its bare character is to get the same class.
AtomType classOf(char32_t cp) {
  if (isLargeOperator(cp)) return T::Op;
  if (in(cp, {'+',    '-',    0x2212, 0xB1,   0x2213, 0xD7,   0xF7,   0xB7,   0x22C5, '*',    0x2217,
              0x2218, 0x2219, 0x2022, 0x2229, 0x222A, 0x2227, 0x2228, 0x2295, 0x2296, 0x2297, 0x2298,
              0x2299, 0x2216, 0x22C6, 0x228E, 0x2293, 0x2294, 0x2020, 0x2021, 0x22C4, 0x2240, 0x2A3F}))
    return T::Bin;
  if (in(cp, {'=',    '<',    '>',    ':',    0x2264, 0x2265, 0x2260, 0x2261, 0x2262, 0x2248, 0x2249, 0x223C,
              0x2241, 0x2243, 0x2245, 0x2247, 0x221D, 0x226A, 0x226B, 0x227A, 0x227B, 0x2AAF, 0x2AB0, 0x2282,
              0x2283, 0x2284, 0x2285, 0x2286, 0x2287, 0x2288, 0x2289, 0x2208, 0x2209, 0x220B, 0x220C, 0x22A5,
              0x2223, 0x2224, 0x2225, 0x2226, 0x22A2, 0x22A3, 0x22A8, 0x224D, 0x2250, 0x2254, 0x2266, 0x2267,
              0x2A7D, 0x2A7E, 0x226E, 0x226F, 0x2270, 0x2271, 0x2234, 0x2235, 0x2259, 0x225C}))
    return T::Rel;
  // Whole arrow blocks count as relations, so arrows without a command name are covered too.
  // 0x21B5 is the one exception and agrees with "crarr" in the table.
  if ((cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x27F0 && cp <= 0x27FF) || (cp >= 0x2900 && cp <= 0x297F))
    return cp == 0x21B5 ? T::Ord : T::Rel;
  if (in(cp, {'(', '[', '{', 0x27E8, 0x2308, 0x230A, 0x27E6, 0x2329})) return T::Open;
  // '!' and '?' are classed as closing, as in plain TeX, so that they sit tight against what they
  // follow, as in n!.
  if (in(cp, {')', ']', '}', 0x27E9, 0x2309, 0x230B, 0x27E7, 0x232A, '!', '?'})) return T::Close;
  if (in(cp, {',', ';'})) return T::Punct;
  if (in(cp, {0x2026, 0x22EF, 0x22F1})) return T::Inner;
  return T::Ord;
}

// classOf() and takesLimitsInDisplay() both rely on this list. A new large operator that is only
// given a name with T::Op would still be Ord to classOf() and take no limits.
bool isLargeOperator(char32_t cp) {
  return in(cp, {0x2211, 0x220F, 0x2210, 0x222B, 0x222C, 0x222D, 0x222E, 0x222F, 0x2230, 0x22C0, 0x22C1, 0x22C2, 0x22C3,
                 0x2A00, 0x2A01, 0x2A02, 0x2A04, 0x2A06});
}

// The excluded range holds the integral signs, whose limits TeX sets beside them even in display
// style. So 0x2211 (sum) gives true and 0x222B (integral) gives false, as does any character that
// is not a large operator.
bool takesLimitsInDisplay(char32_t cp) { return isLargeOperator(cp) && !(cp >= 0x222B && cp <= 0x2230); }

// Covers Unicode's function application, invisible times, invisible separator and invisible plus.
// The 0 that the symbol table holds for names such as "InvisibleTimes" is outside the range and
// gives false.
bool isInvisibleOperator(char32_t cp) { return cp >= 0x2061 && cp <= 0x2064; }

// Tries the exceptions first, then offsets from the start of the alphabet, and finally falls back
// to the character itself or its italic form. Bold 'C' is 0x1D400 + 2 = 0x1D402, while
// double-struck 'C' is an exception and gives 0x2102.
char32_t alphabetCharacter(char32_t cp, Alphabet alphabet) {
  struct Start {
    // Code points of 'A', 'a' and '0' in the alphabet; the others follow in order from there.
    char32_t upper, lower, digit;  // 0: the alphabet has none
  };
  // Indexed by the numeric value of Alphabet without a range check, so the rows must keep the
  // order of the enumerators and a new enumerator needs a row in the same position. The first and
  // third rows share their digits because Unicode has no bold italic ones.
  static constexpr Start kStarts[] = {
      {0x1D400, 0x1D41A, 0x1D7CE}, {0x1D434, 0x1D44E, 0}, {0x1D468, 0x1D482, 0x1D7CE}, {0x1D538, 0x1D552, 0x1D7D8},
      {0x1D49C, 0x1D4B6, 0},       {0x1D504, 0x1D51E, 0}, {0x1D5A0, 0x1D5BA, 0x1D7E2}, {0x1D670, 0x1D68A, 0x1D7F6},
      {0x1D4D0, 0x1D4EA, 0},       {0x1D56C, 0x1D586, 0}, {0x1D5D4, 0x1D5EE, 0x1D7EC}, {0x1D608, 0x1D622, 0},
      {0x1D63C, 0x1D656, 0}};
  // Letters that were in Unicode before the alphabets and left holes in them.
  static const QHash<quint64, char32_t> kHoles = [] {
    QHash<quint64, char32_t> h;
    // The alphabet fills the upper 32 bits of the key and the letter the lower ones, so a letter
    // can have one entry per alphabet: 'H' has one each for Script, Fraktur and DoubleStruck.
    auto add = [&](Alphabet a, char c, char32_t cp) { h.insert((quint64(a) << 32) | quint64(c), cp); };
    add(Alphabet::Italic, 'h', 0x210E);
    // The first element spells out std::pair and so fixes the type as char and int for the rest,
    // which is why the code point is cast to char32_t when added.
    for (auto [c, cp] : {std::pair{'B', 0x212C},
                         {'E', 0x2130},
                         {'F', 0x2131},
                         {'H', 0x210B},
                         {'I', 0x2110},
                         {'L', 0x2112},
                         {'M', 0x2133},
                         {'R', 0x211B},
                         {'e', 0x212F},
                         {'g', 0x210A},
                         {'o', 0x2134}})
      add(Alphabet::Script, c, char32_t(cp));
    for (auto [c, cp] : {std::pair{'C', 0x212D}, {'H', 0x210C}, {'I', 0x2111}, {'R', 0x211C}, {'Z', 0x2128}})
      add(Alphabet::Fraktur, c, char32_t(cp));
    for (auto [c, cp] : {std::pair{'C', 0x2102},
                         {'H', 0x210D},
                         {'N', 0x2115},
                         {'P', 0x2119},
                         {'Q', 0x211A},
                         {'R', 0x211D},
                         {'Z', 0x2124}})
      add(Alphabet::DoubleStruck, c, char32_t(cp));
    return h;
  }();
  const Start& st = kStarts[int(alphabet)];
  // The exceptions are all ASCII letters, so other characters skip the lookup. It must come before
  // the offsets below: for script 'B' they would give 0x1D49C + 1 = 0x1D49D, which Unicode leaves
  // unassigned.
  if (cp < 128) {
    const auto hole = kHoles.constFind((quint64(alphabet) << 32) | quint64(cp));
    if (hole != kHoles.cend()) return *hole;
  }
  if (cp >= 'A' && cp <= 'Z') return st.upper + (cp - 'A');
  if (cp >= 'a' && cp <= 'z') return st.lower + (cp - 'a');
  // Without the check for 0, a digit in an alphabet that has none would become a control
  // character: '5' would turn into code point 5. As it is, such digits reach the last line and
  // come back unchanged.
  if (cp >= '0' && cp <= '9' && st.digit) return st.digit + (cp - '0');
  // Reached by Greek letters, signs and digits without a styled form. The italic alphabets turn
  // 0x3B1 into 0x1D6FC and '-' into 0x2212; the others return both as they are.
  return isItalic(alphabet) ? mathCharacter(cp) : cp;
}

// Decides in alphabetCharacter() whether characters outside the Latin alphabet and digits go
// through mathCharacter().
bool isItalic(Alphabet alphabet) {
  return alphabet == Alphabet::Italic || alphabet == Alphabet::BoldItalic || alphabet == Alphabet::SansItalic ||
         alphabet == Alphabet::SansBoldItalic;
}

// Default look of a character in a formula: Latin and lower-case Greek letters become italic, and
// three ASCII signs become their math forms. 'x' gives 0x1D44E + 23 = 0x1D465. Digits and
// upper-case Greek come back unchanged, which leaves the capitals upright as TeX does.
char32_t mathCharacter(char32_t cp) {
  // The slot for 'h' in the italic run is unassigned, hence the older 0x210E, the same value
  // alphabetCharacter() keeps among its exceptions.
  if (cp >= 'a' && cp <= 'z') return cp == 'h' ? 0x210E : 0x1D44E + (cp - 'a');
  if (cp >= 'A' && cp <= 'Z') return 0x1D434 + (cp - 'A');
  // The 25 code points from alpha to omega, final sigma included, stand in the same order in both
  // blocks, so one offset serves them all. The variant letters lie outside this run and need the
  // single cases below.
  if (cp >= 0x3B1 && cp <= 0x3C9) return 0x1D6FC + (cp - 0x3B1);
  switch (cp) {
    case '-': return 0x2212;
    case '*': return 0x2217;
    case '\'': return 0x2032;
    case 0x3F5: return 0x1D716;
    case 0x3D1: return 0x1D717;
    case 0x3F0: return 0x1D718;
    case 0x3D5: return 0x1D719;
    case 0x3F1: return 0x1D71A;
    case 0x3D6: return 0x1D71B;
    default: return cp;
  }
}

// Returns the ready-made negated character, or 0 if the list has none, so check for 0 before using
// the result. '=' gives 0x2260, while 0x2243 and characters that are already negated give 0. The
// results for relations are listed as Rel in classOf() as well, so negating one keeps its class; a
// new pair should be added in both places.
char32_t negatedRelation(char32_t cp) {
  switch (cp) {
    case '=': return 0x2260;
    case '<': return 0x226E;
    case '>': return 0x226F;
    case 0x2264: return 0x2270;
    case 0x2265: return 0x2271;
    case 0x2261: return 0x2262;
    case 0x2248: return 0x2249;
    case 0x223C: return 0x2241;
    case 0x2245: return 0x2247;
    case 0x2208: return 0x2209;
    case 0x220B: return 0x220C;
    case 0x2282: return 0x2284;
    case 0x2283: return 0x2285;
    case 0x2286: return 0x2288;
    case 0x2287: return 0x2289;
    case 0x2223: return 0x2224;
    case 0x2225: return 0x2226;
    case 0x2203: return 0x2204;
    default: return 0;
  }
}

}  // namespace texmath
