/*
 * Turns TeX math source into a MathList by recursive descent over one UTF-32 string and a cursor,
 * pos_. parseList gathers atoms until a terminator its Stops allow and leaves that terminator
 * unread; parseItem takes one token and hands control sequences to command, which calls back into
 * parseArgument and parseList for nested parts. The current alphabet and upright flag are Parser
 * state, set before a nested read and put back after it. Errors are thrown as TexError from any
 * depth and become the message of a ParseResult in parseTex, which drops the Parser with them.
 */
#include "texmath/parser.h"

#include "texmath/tex_syntax.h"

#include "texmath/symbols.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace texmath {

namespace {

// Carries the message for the user out of any depth of recursion; parseTex is where it is caught,
// so no method has to pass errors upward by hand.
struct TexError {
  QString message;
};

// Marked noreturn so that functions such as delimiterName may end in a call to it without a return
// value.
[[noreturn]] void fail(const QString& message) { throw TexError{message}; }

// Where a list being read may end.
struct Stops {
  // With no flag set a list runs to the end of the input, and a closing token met on the way is an
  // error. A nested list starts from fresh flags, so an outer terminator does not end it; the rest
  // after a style or size command is the exception and takes over the flags of its list.
  bool brace = false;                // at '}'
  bool right = false;                // at \right
  bool bracket = false;              // at ']'
  // Only the pointer is held, so the text must outlive the parseList call that gets these stops.
  const char* bracketOf = "\\sqrt";  // the command whose optional argument it is
  bool cell = false;                 // at '&', \\ and \end
};

// The size commands, smallest first, with the size each sets against the formula's.
struct SizeCommand {
  const char* name;
  qreal factor;
};
// Used both ways: sizeSwitch looks up a factor by name and sizeCommand a name by factor. Factors
// must stay above 0, because sizeSwitch answers 0 for a name that is no size command.
constexpr SizeCommand kSizeCommands[] = {
    {"tiny", 0.5},  {"scriptsize", 0.7}, {"footnotesize", 0.85}, {"small", 0.9}, {"normalsize", 1},
    {"large", 1.2}, {"Large", 1.44},     {"LARGE", 1.73},        {"huge", 2.07}, {"Huge", 2.49}};

// ASCII only: after a backslash any other character, an accented letter included, makes a control
// symbol of that one character.
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One character as a text; the ASCII ones made once, as most atoms are ASCII.
QString fromCp(char32_t cp) {
  static const std::array<QString, 128> kAscii = [] {
    std::array<QString, 128> texts;
    for (char16_t c = 0; c < 128; ++c) texts[c] = QString(QChar(c));
    return texts;
  }();
  return cp < 128 ? kAscii[cp] : QString::fromUcs4(&cp, 1);
}

// Holds the state of a single parse. A thrown TexError leaves pos_, envs_ and the alphabet as they
// were at that moment, so an instance is not to be used again after a failure.
class Parser {
 public:
  // UTF-32 gives one element to a code point, so a character outside the BMP is one step of pos_
  // and one atom, not two surrogates.
  explicit Parser(const QString& tex) : s_(tex.toStdU32String()) {}

  MathList parseAll() {
    // Without stops parseList returns just at the end of the input, so nothing is left unread
    // here; a stray '}', '&', \right or \end has already thrown.
    MathList list = parseList({});
    return list;
  }

 private:
  std::u32string s_;
  std::size_t pos_ = 0;
  // Letters are mapped to their drawn form as they are read, so this flag and alphabet_ must be
  // set before the argument they apply to is parsed.
  bool upright_ = false;
  std::optional<Alphabet> alphabet_;  // inside \mathbf, \mathbb ...
  // The names of the environments being read, innermost last; the message for a missing \end takes
  // its name from here.
  std::vector<QString> envs_;
  int depth_ = 0;
  // A group costs two levels: the item and the list inside it.
  static constexpr int kMaxDepth = 2 * kMaxNesting;

  bool atEnd() const { return pos_ >= s_.size(); }
  // Gives 0 at the end, so comparing the result with a real character needs no atEnd() test first.
  char32_t peek() const { return atEnd() ? 0 : s_[pos_]; }

  // A comment runs from '%' up to its newline, which the next round then skips as a space. Several
  // spaces and comments in a row go in one call.
  void skipSpaces() {
    while (!atEnd()) {
      if (isSpace(s_[pos_])) {
        ++pos_;
      } else if (s_[pos_] == '%') {
        while (!atEnd() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // At a backslash: the name of the control sequence, leaving pos_ after it.
  QString readControlName() {
    // Steps over the backslash without looking at it: the caller must have seen it at pos_. The
    // name returned has at least one character, which is why callers may read name[0].
    ++pos_;
    if (atEnd()) fail(QStringLiteral("Missing control sequence name after \\"));
    // A control symbol is one character and takes no letters after it: "\,x" gives "," and leaves
    // x to be read.
    if (!isLetter(s_[pos_])) return fromCp(s_[pos_++]);
    const std::size_t start = pos_;
    while (!atEnd() && isLetter(s_[pos_])) ++pos_;
    return QString::fromStdU32String(s_.substr(start, pos_ - start));
  }

  // The name at pos_ without consuming it, or empty when pos_ is not at a control sequence.
  QString peekControlName() {
    // Reading and winding back keeps one definition of a name. A lone backslash at the end of the
    // input still throws, even though this is just a look ahead.
    if (peek() != '\\') return {};
    const std::size_t save = pos_;
    QString name = readControlName();
    pos_ = save;
    return name;
  }

  // Each level of nesting costs stack.
  struct Nesting {
    // Counts a level for as long as the object lives, so each return from parseList or parseItem
    // gives it back. Past the limit it throws before the recursion can go deeper and exhaust the
    // stack.
    explicit Nesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth) fail(nestedTooDeeply());
    }
    ~Nesting() { --depth_; }
    int& depth_;
  };

  MathList parseList(Stops stops) {
    const Nesting nesting(depth_);
    MathList list;
    // The formula's own list holds at most an atom a character: room for them at once (up to a
    // bound), so a long row is not moved again and again while it is read.
    if (depth_ == 1) list.reserve(std::min<std::size_t>(s_.size(), 1 << 16));
    for (;;) {
      // Spaces separate tokens and make no atoms; they must go before the end test, or trailing
      // blanks would reach parseItem.
      skipSpaces();
      if (atEnd()) {
        if (stops.brace) fail(QStringLiteral("Unbalanced braces: missing }"));
        if (stops.right) fail(QStringLiteral("Missing \\right"));
        if (stops.bracket) fail(QStringLiteral("Missing ] after %1[").arg(QLatin1String(stops.bracketOf)));
        // envs_ is not empty here: the cell flag comes from environment, which pushes the name
        // before it reads the first cell.
        if (stops.cell) fail(QStringLiteral("Missing \\end{%1}").arg(envs_.back()));
        return list;
      }
      const char32_t c = s_[pos_];
      if (c == '}') {
        if (stops.brace) return list;
        fail(QStringLiteral("Unbalanced braces: extra }"));
      }
      // Outside an optional argument ']' is an ordinary character and falls through to parseItem.
      // Braces hide it: in \sqrt[{]}]{x} the first ']' belongs to the group and the second ends
      // the index.
      if (c == ']' && stops.bracket) return list;
      if (c == '&') {
        if (stops.cell) return list;
        fail(QStringLiteral("Misplaced &"));
      }
      // Scripts are handled here and not in parseItem because they change the atom already at the
      // end of the list.
      if (c == '^' || c == '_') {
        ++pos_;
        attachScript(list, c == '^');
        continue;
      }
      if (c == '\\') {
        // Looked at without consuming, since terminators must stay unread; the branches that do
        // take the command call readControlName themselves.
        const QString name = peekControlName();
        if (name == QLatin1String("\\") || name == QLatin1String("end")) {
          if (stops.cell) return list;
          fail(name == QLatin1String("end") ? QStringLiteral("Extra \\end") : QStringLiteral("Misplaced \\\\"));
        }
        if (name == QLatin1String("right")) {
          if (stops.right) return list;
          fail(QStringLiteral("Extra \\right"));
        }
        if (name == QLatin1String("middle")) {
          readControlName();
          // The flag holds in the list directly between \left and \right and in the rest after a
          // style or size command there. Inside braces it is off, so \left( {a \middle| b} \right)
          // is an error.
          if (!stops.right) fail(QStringLiteral("\\middle outside \\left ... \\right"));
          Atom a;
          a.kind = NucleusKind::Char;
          // The Open row of kClassSpacing is all zeros, so no class spacing follows the delimiter.
          // Before it, a Bin, Rel, Punct or Inner atom still adds its own.
          a.type = AtomType::Open;
          a.cp = delimiter(QStringLiteral("\\middle"));
          // "\middle." gives cp 0, the null delimiter, which has nothing to show as its source.
          a.source = a.cp ? fromCp(a.cp) : QString();
          a.middle = true;
          list.push_back(std::move(a));
          continue;
        }
        const StyleSwitch to = styleSwitch(name);
        const qreal scale = sizeSwitch(name);
        // \normalsize has the factor 1 and so opens a group as well; just the 0 of sizeSwitch
        // means that the name is no size command.
        if (to != StyleSwitch::None || scale > 0) {
          // The rest of the list, up to where it ends, in that style or size.
          readControlName();
          Atom a;
          a.kind = NucleusKind::Group;
          a.style = to;
          if (scale > 0) a.scale = float(scale);
          // The same stops make the inner list end where this one would. In {a \displaystyle b}
          // the inner call stops at '}' with b, this one returns a and the group without moving,
          // and the caller steps over the brace once. Each such command costs one nesting level.
          a.body = parseList(stops);
          list.push_back(std::move(a));
          return list;
        }
        if (name == QLatin1String("limits") || name == QLatin1String("nolimits")) {
          readControlName();
          // The type is what counts, so functions, \operatorname and the overbrace and underbrace
          // atoms take limits too. The control may also come after a script, as scripts hang on
          // the same atom; the last one given wins.
          if (list.empty() || list.back().type != AtomType::Op)
            fail(QStringLiteral("Limit controls must follow a math operator"));
          list.back().limits = name == QLatin1String("limits") ? Limits::Limits : Limits::NoLimits;
          continue;
        }
      }
      parseItem(list);
    }
  }

  // The size a size command sets, against the formula's; 0 when the name is none.
  static qreal sizeSwitch(const QString& name) {
    // Built once on first use, from the same table sizeCommand searches, so the two directions
    // cannot drift apart.
    static const QHash<QString, qreal> kByName = [] {
      QHash<QString, qreal> h;
      for (const SizeCommand& c : kSizeCommands) h.insert(QString::fromLatin1(c.name), c.factor);
      return h;
    }();
    return kByName.value(name, 0);
  }

  static StyleSwitch styleSwitch(const QString& name) {
    if (name == QLatin1String("displaystyle")) return StyleSwitch::Display;
    if (name == QLatin1String("textstyle")) return StyleSwitch::Text;
    if (name == QLatin1String("scriptstyle")) return StyleSwitch::Script;
    if (name == QLatin1String("scriptscriptstyle")) return StyleSwitch::ScriptScript;
    return StyleSwitch::None;
  }

  void attachScript(MathList& list, bool sup) {
    // A script with nothing before it, or just a kern, gets an empty group as its base: "^2" alone
    // yields an empty atom with the superscript 2, and the kern itself stays without scripts.
    if (list.empty() || list.back().kind == NucleusKind::Space) {
      Atom empty;
      empty.kind = NucleusKind::Group;
      list.push_back(std::move(empty));
    }
    Atom& base = list.back();
    // Tested before the argument is read, so the double script is reported ahead of any error
    // inside it. One of each kind is accepted, in either order: x_1^2 and x^2_1 give the same
    // atom.
    if (sup && base.hasSup) fail(QStringLiteral("Double superscript"));
    if (!sup && base.hasSub) fail(QStringLiteral("Double subscript"));
    // The argument is collected in a list of its own; the base stays the last atom of this list
    // while it is read.
    MathList arg = parseArgument(sup ? QStringLiteral("^") : QStringLiteral("_"));
    Atom& target = list.back();
    if (sup) {
      target.hasSup = true;
      target.sup = std::move(arg);
    } else {
      target.hasSub = true;
      target.sub = std::move(arg);
    }
  }

  // One argument: a braced group or a single item.
  MathList parseArgument(const QString& of) {
    skipSpaces();
    const QString missing = QStringLiteral("Missing argument for %1").arg(of);
    if (atEnd()) fail(missing);
    const char32_t c = peek();
    if (c == '{') {
      ++pos_;
      MathList body = parseList(Stops{.brace = true});
      ++pos_;  // the closing brace
      return body;
    }
    // These belong to the surrounding list. Taking one as an argument would swallow the end of a
    // group or cell, as in {x^}.
    if (c == '}' || c == '&' || c == '^' || c == '_') fail(missing);
    if (c == '\\') {
      const QString name = peekControlName();
      // For the same reason the ends of a row, an environment or a \left pair are refused and
      // reported as a missing argument.
      if (name == QLatin1String("\\") || name == QLatin1String("end") || name == QLatin1String("right")) fail(missing);
    }
    MathList one;
    parseItem(one);
    return one;
  }

  void pushChar(MathList& list, char32_t cp, AtomType type, const QString& source) {
    Atom a;
    a.kind = NucleusKind::Char;
    a.type = type;
    a.cp = cp;
    a.source = source;
    // A large operator becomes Op whatever class the caller passed; this is what later lets
    // \limits follow it.
    if (isLargeOperator(cp)) {
      a.type = AtomType::Op;
      a.largeOp = true;
      a.limitsInDisplay = takesLimitsInDisplay(cp);
    }
    list.push_back(std::move(a));
  }

  void pushSpace(MathList& list, qreal amount, bool inEm) {
    Atom a;
    a.kind = NucleusKind::Space;
    a.space = amount;
    a.spaceInEm = inEm;
    list.push_back(std::move(a));
  }

  // One token with its arguments, appended to list.
  void parseItem(MathList& list) {
    const Nesting nesting(depth_);
    const char32_t c = s_[pos_];
    if (c == '{') {
      ++pos_;
      Atom a;
      a.kind = NucleusKind::Group;
      // A braced group is one Ord atom to its neighbours, so operators inside it do not take part
      // in the spacing outside, and a script after the brace applies to the whole group.
      a.body = parseList(Stops{.brace = true});
      ++pos_;
      list.push_back(std::move(a));
      return;
    }
    if (c == '\\') {
      const std::size_t nameEnd = pos_;
      const QString name = readControlName();
      command(list, name, nameEnd);
      return;
    }
    ++pos_;
    if (c == '#') fail(QStringLiteral("Misplaced #"));
    if (c == '$') fail(QStringLiteral("Misplaced $"));
    // 6 mu is a third of an em, the same width as the control space below.
    if (c == '~') return pushSpace(list, 6, false);
    if (isInvisibleOperator(c)) return;
    // '-' and '*' go through mathCharacter even in upright text or an alphabet, so these two are
    // drawn alike everywhere. For the others alphabet_ has the last word over upright_.
    char32_t drawn = upright_ && c != '-' && c != '*' ? c : mathCharacter(c);
    if (alphabet_ && c != '-' && c != '*') drawn = alphabetCharacter(c, *alphabet_);
    // The class and the source come from the character as written, not from the drawn one, so a
    // bold or italic form keeps the spacing and the text of its plain letter.
    pushChar(list, drawn, classOf(c), fromCp(c));
  }

  // The tables are tried in a fixed order: control symbols, names with digits, accents, symbols,
  // functions, then the commands one by one. An earlier match hides a later one, so a command
  // added below is not reached if its name is already a symbol or a function. An unknown name ends
  // in an error.
  void command(MathList& list, const QString& name, std::size_t nameAt) {
    // Control symbols
    if (name.size() == 1 && !isLetter(name[0].unicode())) {
      const char16_t c = name[0].unicode();
      switch (c) {
        // Amounts are in mu: 3, 4 and 5 are the thin, medium and thick spaces of kClassSpacingMu,
        // and "\!" takes a thin space back.
        case ',': return pushSpace(list, 3, false);
        case ':':
        case '>': return pushSpace(list, 4, false);
        case ';': return pushSpace(list, 5, false);
        case '!': return pushSpace(list, -3, false);
        case ' ': return pushSpace(list, 6, false);
        // Escaped braces are delimiters to draw, with the classes Open and Close; plain ones group
        // and are never drawn.
        case '{': return pushChar(list, '{', AtomType::Open, QStringLiteral("{"));
        case '}': return pushChar(list, '}', AtomType::Close, QStringLiteral("}"));
        case '|': return pushChar(list, 0x2016, AtomType::Ord, QStringLiteral("\u2016"));
        case '%':
        case '&':
        case '#':
        case '$':
        case '_':
        case '~':
        case '^': return pushChar(list, c, AtomType::Ord, QString(QChar(c)));
        default: fail(QStringLiteral("Undefined control sequence \\%1").arg(name));
      }
    }
    // readControlName stops at the first digit, so a name that contains digits is completed here.
    // When digitNameLength returns 0 nothing has been consumed and the letters alone are looked up
    // below.
    if (isLetter(name[0].unicode()) && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      Symbol sym;
      if (const int n = digitNameLength(name, s_, pos_, &sym)) {
        pos_ += std::size_t(n);
        return pushChar(list, sym.cp, sym.type, fromCp(sym.cp));
      }
    }
    // TeX's accents before the HTML entity names of the same spelling (acute, tilde).
    static const QHash<QString, std::pair<char32_t, const char*>> kAccents = {
        {"hat", {0x302, "\u02C6"}},       {"widehat", {0x302, "\u02C6"}}, {"tilde", {0x303, "\u02DC"}},
        {"widetilde", {0x303, "\u02DC"}}, {"bar", {0x304, "\u00AF"}},     {"vec", {0x20D7, "\u2192"}},
        {"dot", {0x307, "\u02D9"}},       {"ddot", {0x308, "\u00A8"}},    {"check", {0x30C, "\u02C7"}},
        {"breve", {0x306, "\u02D8"}},     {"acute", {0x301, "\u00B4"}},   {"grave", {0x300, "`"}}};
    if (const auto accent = kAccents.constFind(name); accent != kAccents.cend()) {
      Atom a;
      a.kind = NucleusKind::Accent;
      a.cp = accent->first;
      a.source = QString::fromUtf8(accent->second);
      // \widehat and \hat share the same combining character; this flag is their one difference.
      a.wide = name.startsWith(QLatin1String("wide"));
      a.body = parseArgument(QLatin1Char('\\') + name);
      list.push_back(std::move(a));
      return;
    }
    if (const Symbol* sym = findSymbol(name)) {
      // No atom is added, so a script that follows attaches to whatever came before the operator.
      if (sym->cp == 0) return;  // an invisible operator
      char32_t drawn = sym->cp;
      // Just Ord symbols change form; operators, relations and delimiters are drawn as the table
      // gives them. The alphabet itself is not applied to named symbols, only its upright flag.
      if (sym->type == AtomType::Ord && !upright_) drawn = mathCharacter(sym->cp);
      return pushChar(list, drawn, sym->type, fromCp(sym->cp));
    }
    if (const FunctionName* f = findFunction(name)) {
      Atom a;
      a.kind = NucleusKind::Text;
      // Op gives a thin space between the name and a letter beside it, and lets \limits follow.
      a.type = AtomType::Op;
      a.text = QString::fromLatin1(f->text);
      a.source = a.text;
      a.limitsInDisplay = f->limitsInDisplay;
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("frac")) {
      Atom a;
      a.kind = NucleusKind::Fraction;
      a.type = AtomType::Inner;
      // Numerator first: each call moves pos_ on, so these two statements must keep their order.
      a.body = parseArgument(QStringLiteral("\\frac"));
      a.second = parseArgument(QStringLiteral("\\frac"));
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("binom") || name == QLatin1String("genfrac")) return generalFraction(list, name);
    if (name == QLatin1String("sqrt")) {
      Atom a;
      a.kind = NucleusKind::Radical;
      // Spaces may stand before the optional index. In \sqrt[3]{x} second becomes 3 and body x;
      // without a bracket second stays empty.
      skipSpaces();
      if (peek() == '[') {
        ++pos_;
        a.second = parseList(Stops{.bracket = true});
        ++pos_;
      }
      a.body = parseArgument(QStringLiteral("\\sqrt"));
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("left")) return leftRight(list);
    static const QHash<QString, std::pair<char32_t, bool>> kBraces = {{"overbrace", {0x23DE, false}},
                                                                      {"underbrace", {0x23DF, true}},
                                                                      {"overrightarrow", {0x2192, false}},
                                                                      {"overleftarrow", {0x2190, false}}};
    if (const auto brace = kBraces.constFind(name); brace != kBraces.cend()) {
      Atom a;
      a.kind = NucleusKind::Brace;
      a.cp = brace->first;
      a.under = brace->second;
      a.source = fromCp(a.cp);
      a.body = parseArgument(QLatin1Char('\\') + name);
      if (name.endsWith(QLatin1String("brace"))) {  // its label goes above or below it
        a.type = AtomType::Op;
        // A label written as a script is placed as a limit in any style, not just in display. The
        // two arrows keep Ord and Auto, so their scripts sit at the side.
        a.limits = Limits::Limits;
      }
      list.push_back(std::move(a));
      return;
    }
    // A script of its own: switches nothing.
    if (styleSwitch(name) != StyleSwitch::None || sizeSwitch(name) > 0) return;
    static const QHash<QString, char32_t> kArrows = {
        {"xrightarrow", 0x2192},        {"xleftarrow", 0x2190},         {"xleftrightarrow", 0x2194},
        {"xRightarrow", 0x21D2},        {"xLeftarrow", 0x21D0},         {"xLeftrightarrow", 0x21D4},
        {"xrightleftharpoons", 0x21CC}, {"xleftrightharpoons", 0x21CB}, {"xmapsto", 0x21A6},
        {"xhookrightarrow", 0x21AA},    {"xhookleftarrow", 0x21A9},     {"xrightharpoonup", 0x21C0},
        {"xrightharpoondown", 0x21C1},  {"xleftharpoonup", 0x21BC},     {"xleftharpoondown", 0x21BD}};
    if (const auto arrow = kArrows.constFind(name); arrow != kArrows.cend()) {
      Atom a;
      a.kind = NucleusKind::Stack;
      // As a relation the arrow gets thick spaces beside letters. The body stays empty, since cp
      // is what gets stretched.
      a.type = AtomType::Rel;
      a.cp = *arrow;
      a.source = fromCp(a.cp);
      skipSpaces();
      if (peek() == '[') {
        ++pos_;
        // Kept in a named variable so that the bytes bracketOf points to live until parseList
        // returns; a temporary would leave the error message with a dangling pointer.
        const QByteArray of = (QLatin1Char('\\') + name).toLatin1();
        a.second = parseList(Stops{.bracket = true, .bracketOf = of.constData()});
        ++pos_;
      }
      a.above = parseArgument(QLatin1Char('\\') + name);
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("overset") || name == QLatin1String("stackrel") || name == QLatin1String("underset")) {
      Atom a;
      a.kind = NucleusKind::Stack;
      (name == QLatin1String("underset") ? a.second : a.above) = parseArgument(QLatin1Char('\\') + name);
      a.body = parseArgument(QLatin1Char('\\') + name);
      // A relation or an operator with something over it stays one, in its spacing.
      if (a.body.size() == 1 && (a.body[0].type == AtomType::Rel || a.body[0].type == AtomType::Bin))
        a.type = a.body[0].type;
      list.push_back(std::move(a));
      return;
    }
    static const QHash<QString, unsigned short> kEnclosures = {{"boxed", kNoteBox},
                                                               {"cancel", kNoteUpStrike},
                                                               {"bcancel", kNoteDownStrike},
                                                               {"xcancel", kNoteUpStrike | kNoteDownStrike}};
    if (const auto enclosure = kEnclosures.constFind(name); enclosure != kEnclosures.cend()) {
      Atom a;
      a.kind = NucleusKind::Enclose;
      a.notations = *enclosure;
      a.body = parseArgument(QLatin1Char('\\') + name);
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("enclose")) return enclose(list);
    if (name == QLatin1String("underline")) {
      Atom a;
      a.kind = NucleusKind::Underline;
      a.body = parseArgument(QStringLiteral("\\underline"));
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("overline") || name == QLatin1String("phantom")) {
      Atom a;
      a.kind = name == QLatin1String("overline") ? NucleusKind::Overline : NucleusKind::Phantom;
      a.body = parseArgument(QLatin1Char('\\') + name);
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("text") || name == QLatin1String("textrm") || name == QLatin1String("mbox") ||
        name == QLatin1String("operatorname")) {
      Atom a;
      a.kind = NucleusKind::Text;
      a.text = textArgument(QLatin1Char('\\') + name);
      a.source = a.text;
      // Makes the name a function like \sin in its spacing; \text and its kin stay Ord and touch
      // their neighbours.
      if (name == QLatin1String("operatorname")) a.type = AtomType::Op;
      list.push_back(std::move(a));
      return;
    }
    // These switch state for one argument instead of marking the group, as the letters are
    // converted while they are read. Alphabets do not add up: in \mathbf{\mathit{x}} the inner one
    // replaces the outer.
    static const QHash<QString, Alphabet> kAlphabets = {{"mathbf", Alphabet::Bold},
                                                        {"mathit", Alphabet::Italic},
                                                        {"boldsymbol", Alphabet::BoldItalic},
                                                        {"mathbb", Alphabet::DoubleStruck},
                                                        {"mathcal", Alphabet::Script},
                                                        {"mathscr", Alphabet::Script},
                                                        {"mathfrak", Alphabet::Fraktur},
                                                        {"mathsf", Alphabet::Sans},
                                                        {"mathtt", Alphabet::Mono},
                                                        {"mathbfcal", Alphabet::BoldScript},
                                                        {"mathbffrak", Alphabet::BoldFraktur},
                                                        {"mathbfsf", Alphabet::BoldSans},
                                                        {"mathsfit", Alphabet::SansItalic},
                                                        {"mathbfsfit", Alphabet::SansBoldItalic}};
    if (const auto alphabet = kAlphabets.constFind(name); alphabet != kAlphabets.cend()) {
      // Saved and put back by hand, so a nested alphabet returns to the outer one: in
      // \mathbf{a\mathbb{R}b} the b is bold again.
      const auto was = alphabet_;
      const bool wasUpright = upright_;
      alphabet_ = *alphabet;
      upright_ = !isItalic(*alphabet);
      Atom a;
      a.kind = NucleusKind::Group;
      a.body = parseArgument(QLatin1Char('\\') + name);
      alphabet_ = was;
      upright_ = wasUpright;
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("mathrm")) {
      const auto wasAlphabet = alphabet_;
      // The alphabet must go as well as the flag being set, because parseItem lets an alphabet
      // override upright_: in \mathbf{a\mathrm{b}} the b is plain upright.
      alphabet_.reset();
      const bool was = upright_;
      upright_ = true;
      Atom a;
      a.kind = NucleusKind::Group;
      a.body = parseArgument(QStringLiteral("\\mathrm"));
      upright_ = was;
      alphabet_ = wasAlphabet;
      list.push_back(std::move(a));
      return;
    }
    if (name == QLatin1String("hspace")) {
      const QString length = bracedRaw(QStringLiteral("\\hspace"));
      // Takes a signed decimal, optional spaces and one of four units: "-.5em", "3 mu" and "2.pt"
      // match, while "2" and "1cm" are errors.
      static const QRegularExpression kLength(QStringLiteral("^([-+]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*(em|ex|mu|pt)$"));
      const auto m = kLength.match(length);
      if (!m.hasMatch()) fail(QStringLiteral("Illegal unit of measure in \\hspace{%1}").arg(length));
      const qreal n = m.captured(1).toDouble();
      const QString unit = m.captured(2);
      if (unit == QLatin1String("mu")) return pushSpace(list, n, false);
      // The units other than mu are stored in em, with 1ex counted as 0.43em and 10pt as 1em: 5pt
      // becomes 0.5 and 2ex 0.86.
      return pushSpace(list, unit == QLatin1String("em") ? n : unit == QLatin1String("ex") ? n * 0.43 : n / 10, true);
    }
    if (name == QLatin1String("quad")) return pushSpace(list, 1, true);
    if (name == QLatin1String("qquad")) return pushSpace(list, 2, true);
    if (name == QLatin1String("not")) return negation(list);
    if (name == QLatin1String("begin")) return environment(list);
    pos_ = nameAt;
    fail(QStringLiteral("Undefined control sequence \\%1").arg(name));
  }

  // \not before a relation gives the negated relation; before anything else it is the
  // negation sign (the HTML entity of that name).
  void negation(MathList& list) {
    skipSpaces();
    MathList next;
    // What ends the list or starts a script is left unread, so "\not^2" gives the negation sign
    // with a superscript.
    if (!atEnd() && peek() != '}' && peek() != '&' && peek() != '^' && peek() != '_') {
      const QString name = peekControlName();
      if (name != QLatin1String("\\") && name != QLatin1String("end") && name != QLatin1String("right"))
        parseItem(next);
    }
    // A braced operand is a Group, not a Char, so \not{=} takes the path below: the sign, then the
    // group as it was parsed.
    if (next.size() == 1 && next[0].kind == NucleusKind::Char) {
      if (const char32_t neg = negatedRelation(next[0].cp)) {
        return pushChar(list, neg, AtomType::Rel, fromCp(neg));
      }
    }
    pushChar(list, 0xAC, AtomType::Ord, QStringLiteral("\u00AC"));
    for (auto& a : next) list.push_back(std::move(a));
  }

  // Reads one delimiter for \left, \right or \middle and moves past it. 0 stands for the null
  // delimiter written '.', while a missing one is an error.
  char32_t delimiter(const QString& after) {
    skipSpaces();
    const QString missing = QStringLiteral("Missing delimiter after %1").arg(after);
    if (atEnd()) fail(missing);
    const char32_t c = peek();
    if (c == '\\') {
      const QString name = readControlName();
      if (name == QLatin1String("{")) return '{';
      if (name == QLatin1String("}")) return '}';
      if (name == QLatin1String("|")) return 0x2016;
      const Symbol* sym = findSymbol(name);
      // Opening, closing and ordinary symbols qualify, and code points from 0x2191 to 0x21D5 do
      // whatever their class, which admits vertical arrows. An invisible operator has cp 0 and is
      // refused, since 0 would be taken for the null delimiter.
      if (sym && sym->cp != 0 &&
          (sym->type == AtomType::Open || sym->type == AtomType::Close || sym->type == AtomType::Ord ||
           (sym->cp >= 0x2191 && sym->cp <= 0x21D5)))
        return sym->cp;
      fail(missing);
    }
    // A bare brace would upset the grouping, so \left{ is an error and \left\{ the accepted form.
    if (c == '{' || c == '}' || c == '&' || c == '^' || c == '_' || c == '%' || c == '#' || c == '$' || c == '~')
      fail(missing);
    ++pos_;
    if (c == '.') return 0;
    // The keyboard signs stand for angle brackets here, not for the relations they are elsewhere.
    if (c == '<') return 0x27E8;
    if (c == '>') return 0x27E9;
    return c;
  }

  // \enclose{notations}[attributes]{body}: MathML's menclose, the notations separated by
  // commas or spaces; names it does not draw are passed over, and so are the attributes.
  void enclose(MathList& list) {
    static const QHash<QString, unsigned short> kNotations = {{"box", kNoteBox},
                                                              {"roundedbox", kNoteRoundedBox},
                                                              {"circle", kNoteCircle},
                                                              {"updiagonalstrike", kNoteUpStrike},
                                                              {"downdiagonalstrike", kNoteDownStrike},
                                                              {"horizontalstrike", kNoteHorizontalStrike},
                                                              {"verticalstrike", kNoteVerticalStrike},
                                                              {"top", kNoteTop},
                                                              {"bottom", kNoteBottom},
                                                              {"left", kNoteLeft},
                                                              {"right", kNoteRight},
                                                              {"actuarial", kNoteTop | kNoteRight},
                                                              {"madruwb", kNoteBottom | kNoteRight},
                                                              {"longdiv", kNoteLongDiv},
                                                              {"radical", kNoteRadical},
                                                              {"updiagonalarrow", kNoteUpArrow},
                                                              {"northeastarrow", kNoteUpArrow}};
    static const QRegularExpression kSeparators(QStringLiteral("[\\s,]+"));
    Atom a;
    a.kind = NucleusKind::Enclose;
    // Names add up in one mask: "top, right" gives the same bits as "actuarial". An unknown name
    // looks up as 0 and adds nothing, and a list without a known name still makes an Enclose atom
    // with an empty mask.
    for (const QString& notation : bracedRaw(QStringLiteral("\\enclose")).split(kSeparators, Qt::SkipEmptyParts))
      a.notations |= kNotations.value(notation);
    skipSpaces();
    if (peek() == '[') skipOptionalLength();
    a.body = parseArgument(QStringLiteral("\\enclose"));
    list.push_back(std::move(a));
  }

  // \binom{n}{k}, or \genfrac{left}{right}{thickness}{style}{num}{den}: a fraction with its own
  // delimiters and rule; the style argument is read and not used.
  void generalFraction(MathList& list, const QString& name) {
    // For example \genfrac{[}{]}{0pt}{}{n}{k} gives a Delimited atom with square brackets around a
    // fraction without a bar.
    const QString of = QLatin1Char('\\') + name;
    char32_t left = '(', right = ')';
    bool noRule = true;
    if (name == QLatin1String("genfrac")) {
      left = delimiterName(bracedRaw(of), of);
      right = delimiterName(bracedRaw(of), of);
      const QString thickness = bracedRaw(of);
      static const QRegularExpression kZero(QStringLiteral("^0*(\\.0*)?\\s*(pt|em|ex|mu|px|)$"));
      // An empty thickness means the normal rule. "0pt" and "0.0em" remove the bar; "0.4pt" does
      // not match and keeps it, without its thickness being stored.
      noRule = !thickness.isEmpty() && kZero.match(thickness).hasMatch();
      // Must be read even though its value is dropped, or the style would be taken for the
      // numerator.
      bracedName(of);
    }
    Atom f;
    f.kind = NucleusKind::Fraction;
    f.type = AtomType::Inner;
    f.noRule = noRule;
    f.body = parseArgument(of);
    f.second = parseArgument(of);
    // With no delimiters the fraction goes in directly; one delimiter is enough to need the
    // Delimited wrapper, whose other side stays null.
    if (left == 0 && right == 0) {
      list.push_back(std::move(f));
      return;
    }
    Atom a;
    a.kind = NucleusKind::Delimited;
    a.type = AtomType::Inner;
    a.left = left;
    a.right = right;
    a.body.push_back(std::move(f));
    list.push_back(std::move(a));
  }

  // A braced argument as written, with \\} and \\{ kept inside it.
  QString bracedRaw(const QString& of) {
    skipSpaces();
    if (peek() != '{') fail(QStringLiteral("Missing argument for %1").arg(of));
    ++pos_;
    // The scan ends at the first brace without a backslash before it, so nested groups are not
    // matched. A backslash takes the next character along, but not past the end of the input: that
    // keeps atEnd() and the substr length valid.
    const std::size_t start = pos_;
    while (!atEnd() && s_[pos_] != '}') pos_ += s_[pos_] == '\\' && pos_ + 1 < s_.size() ? 2 : 1;
    if (atEnd()) fail(QStringLiteral("Unbalanced braces: missing }"));
    QString text = QString::fromStdU32String(s_.substr(start, pos_ - start)).trimmed();
    ++pos_;
    return text;
  }

  // A delimiter written out in an argument ("(", "\\{", "\\langle", "" for none).
  char32_t delimiterName(const QString& text, const QString& of) {
    if (text.isEmpty() || text == QLatin1String(".")) return 0;
    if (text == QLatin1String("\\{")) return '{';
    if (text == QLatin1String("\\}")) return '}';
    if (text == QLatin1String("\\|")) return 0x2016;
    if (text.startsWith(u'\\')) {
      const Symbol* sym = findSymbol(text.mid(1));
      if (sym && sym->cp != 0) return sym->cp;
    } else if (text.toUcs4().size() == 1) {
      return text.toUcs4()[0];
    }
    fail(QStringLiteral("Missing delimiter after %1").arg(of));
  }

  // Nested pairs match by recursion: an inner \left reads its own \right before the outer list
  // goes on.
  void leftRight(MathList& list) {
    Atom a;
    a.kind = NucleusKind::Delimited;
    a.type = AtomType::Inner;
    a.left = delimiter(QStringLiteral("\\left"));
    a.body = parseList(Stops{.right = true});
    // The list ends at \right or throws, so the name at pos_ is known and needs no test.
    readControlName();  // \right
    a.right = delimiter(QStringLiteral("\\right"));
    list.push_back(std::move(a));
  }

  // For names and options without escapes: a backslash gets no special treatment, so the first '}'
  // ends the argument.
  QString bracedName(const QString& of) {
    skipSpaces();
    if (peek() != '{') fail(QStringLiteral("Missing argument for %1").arg(of));
    ++pos_;
    const std::size_t start = pos_;
    while (!atEnd() && s_[pos_] != '}') ++pos_;
    if (atEnd()) fail(QStringLiteral("Unbalanced braces: missing }"));
    QString name = QString::fromStdU32String(s_.substr(start, pos_ - start)).trimmed();
    ++pos_;
    return name;
  }

  void environment(MathList& list) {
    const QString env = bracedName(QStringLiteral("\\begin"));
    static const struct {
      const char* name;
      char32_t left, right;
    } kEnvs[] = {{"matrix", 0, 0},      {"pmatrix", '(', ')'},       {"bmatrix", '[', ']'}, {"Bmatrix", '{', '}'},
                 {"vmatrix", '|', '|'}, {"Vmatrix", 0x2016, 0x2016}, {"array", 0, 0}};
    Atom a;
    a.kind = NucleusKind::Matrix;
    bool known = false;
    for (const auto& e : kEnvs) {
      if (env == QLatin1String(e.name)) {
        known = true;
        a.left = e.left;
        a.right = e.right;
      }
    }
    if (!known) fail(QStringLiteral("Unknown environment %1").arg(env));
    // The column spec follows the name directly and must be consumed before the first cell is
    // read.
    if (env == QLatin1String("array")) arraySpec(a);
    // A fenced matrix is spaced like a \left ... \right formula; one without fences stays Ord.
    if (a.left != 0) a.type = AtomType::Inner;
    envs_.push_back(env);
    MatrixRow row;
    for (;;) {
      row.push_back(parseList(Stops{.cell = true}));
      if (peek() == '&') {
        ++pos_;
        continue;
      }
      const QString name = readControlName();
      a.rows.push_back(std::move(row));
      row.clear();
      if (name == QLatin1String("\\")) {
        skipOptionalLength();
        continue;
      }
      const QString ended = bracedName(QStringLiteral("\\end"));
      if (ended != env) fail(QStringLiteral("\\begin{%1} ended by \\end{%2}").arg(env, ended));
      break;
    }
    envs_.pop_back();
    tidyMatrix(a.rows);
    list.push_back(std::move(a));
  }

  // The columns of an array: l, c and r, with @{} at either end taking away the padding there.
  void arraySpec(Atom& a) {
    skipSpaces();
    if (peek() != '{') fail(QStringLiteral("Missing argument for \\begin{array}"));
    ++pos_;
    bool bareEnd = false;
    for (;;) {
      skipSpaces();
      if (atEnd()) fail(QStringLiteral("Unbalanced braces: missing }"));
      const char32_t c = s_[pos_++];
      if (c == '}') break;
      if (c == '@') {
        skipSpaces();
        if (peek() != '{') fail(QStringLiteral("Missing argument for @ in array"));
        ++pos_;
        skipSpaces();
        if (peek() != '}') fail(QStringLiteral("Only @{} is supported in array"));
        ++pos_;
        // Whether a column has been seen yet tells the two ends apart.
        if (a.columns.isEmpty()) a.bareLeft = true;
        else bareEnd = true;
        continue;
      }
      if (c != 'l' && c != 'c' && c != 'r') fail(QStringLiteral("Unknown column type %1 in array").arg(fromCp(c)));
      // A column after a later @{} means that it stood between columns, which the two flags cannot
      // express.
      if (bareEnd) fail(QStringLiteral("@{} stands only at either end of an array's columns"));
      a.columns += QChar(char16_t(c));
    }
    a.bareRight = bareEnd;
  }

  // A row break may carry extra space ("\\[2pt]"); it is read and not used.
  void skipOptionalLength() {
    skipSpaces();
    if (peek() != '[') return;
    while (!atEnd() && s_[pos_] != ']') ++pos_;
    if (!atEnd()) ++pos_;
  }

  // A last "\\" leaves an empty row and a last "&" in every row an empty column: neither is
  // shown, as in TeX's own matrices.
  static void tidyMatrix(std::vector<MatrixRow>& rows) {
    // Needs more than one row, so an empty matrix keeps its single empty cell.
    if (rows.size() > 1 && rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    for (;;) {
      std::size_t width = 0;
      for (const auto& r : rows) width = std::max(width, r.size());
      if (width <= 1) return;
      bool lastEmpty = true;
      for (const auto& r : rows) {
        // Just the widest rows have a cell in the last column; shorter ones neither keep it nor
        // lose anything below.
        if (r.size() == width && !r.back().empty()) lastEmpty = false;
      }
      if (!lastEmpty) return;
      for (auto& r : rows) {
        if (r.size() == width) r.pop_back();
      }
    }
  }

  // The argument of \text: characters shown as they are, TeX's escapes undone.
  QString textArgument(const QString& of) {
    skipSpaces();
    if (atEnd()) fail(QStringLiteral("Missing argument for %1").arg(of));
    // Without braces one character is the whole argument: \text ab shows a as text and leaves b to
    // the math.
    if (peek() != '{') {
      const char32_t c = peek();
      if (c == '}' || c == '\\' || c == '&' || c == '^' || c == '_')
        fail(QStringLiteral("Missing argument for %1").arg(of));
      ++pos_;
      return fromCp(c);
    }
    ++pos_;
    QString out;
    int depth = 0;
    // Set by a plain space and cleared by anything added, so a run of blanks and newlines shows as
    // one space. Comments leave it alone: blanks on both sides of one still make one space.
    bool lastSpace = false;
    auto add = [&](const QString& t) {
      out += t;
      lastSpace = false;
    };
    for (;;) {
      if (atEnd()) fail(QStringLiteral("Unbalanced braces: missing }"));
      const char32_t c = s_[pos_];
      if (isSpace(c)) {
        ++pos_;
        if (!lastSpace) out += QLatin1Char(' ');
        lastSpace = true;
        continue;
      }
      if (c == '%') {
        while (!atEnd() && s_[pos_] != '\n') ++pos_;
        continue;
      }
      // Inner braces are counted to find the closing one but not shown: "a{b}c" gives "abc".
      if (c == '{') {
        ++pos_;
        ++depth;
        continue;
      }
      if (c == '}') {
        ++pos_;
        if (depth == 0) break;
        --depth;
        continue;
      }
      if (c == '&') fail(QStringLiteral("Misplaced &"));
      if (c == '#') fail(QStringLiteral("Misplaced #"));
      // These need math mode in TeX, so they are refused here instead of being shown; the escaped
      // forms are handled below.
      if (c == '^' || c == '_' || c == '$')
        fail(QStringLiteral("Missing $ inserted before %1 in %2").arg(fromCp(c), of));
      if (c == '~') {
        ++pos_;
        add(QStringLiteral("\u00A0"));
        continue;
      }
      if (c != '\\') {
        ++pos_;
        add(fromCp(c));
        continue;
      }
      const std::size_t at = pos_;
      const QString name = readControlName();
      // A one-character name that stands for itself. The size test matters because contains()
      // would also match longer pieces of the list.
      if (name.size() == 1 && QStringLiteral("{}%&#$_").contains(name)) {
        add(name);
      } else if (name == QLatin1String(" ")) {
        add(QStringLiteral(" "));
      } else if (name == QLatin1String(",")) {
        add(QStringLiteral("\u2009"));
      } else if (name == QLatin1String("quad")) {
        add(QStringLiteral("\u2003"));
      } else if (name == QLatin1String("qquad")) {
        add(QStringLiteral("\u2003\u2003"));
      } else if (name == QLatin1String("textbackslash") || name == QLatin1String("backslash")) {
        add(QStringLiteral("\\"));
      } else if (name == QLatin1String("textasciitilde") || name == QLatin1String("~")) {
        add(QStringLiteral("~"));
      } else if (name == QLatin1String("textasciicircum") || name == QLatin1String("^")) {
        add(QStringLiteral("^"));
      } else if (name == QLatin1String("textbar")) {
        add(QStringLiteral("|"));
      } else if (name == QLatin1String("textless")) {
        add(QStringLiteral("<"));
      } else if (name == QLatin1String("textgreater")) {
        add(QStringLiteral(">"));
      } else {
        pos_ = at;
        fail(QStringLiteral("Undefined control sequence \\%1").arg(name));
      }
      // So \textbar x gives "|x", while a control symbol such as \% keeps the space after it.
      if (isLetter(name[0].unicode())) {  // a control word swallows the spaces after it
        while (!atEnd() && isSpace(s_[pos_])) ++pos_;
      }
    }
    return out;
  }
};

}  // namespace

// Does not throw for bad TeX: the error text is set and the list is empty. An empty error means
// success, also for an empty formula, whose list is empty too. Other exceptions, such as running
// out of memory, pass through.
ParseResult parseTex(const QString& tex) {
  ParseResult result;
  try {
    Parser parser(tex);
    result.list = parser.parseAll();
  } catch (const TexError& e) {
    result.list.clear();
    result.error = e.message;
  }
  return result;
}

// Does a full parse and throws the list away; a caller that needs the list as well should use
// parseTex once.
bool parses(const QString& tex) { return parseTex(tex).error.isEmpty(); }

QString nestedTooDeeply() { return QStringLiteral("Formula nested too deeply"); }

QString sizeCommand(qreal factor) {
  // Written as a negation so that NaN is turned away together with zero and negative factors.
  if (!(factor > 0)) return {};
  const SizeCommand* best = &kSizeCommands[0];
  for (const SizeCommand& c : kSizeCommands)
    if (std::abs(std::log(factor / c.factor)) < std::abs(std::log(factor / best->factor))) best = &c;
  // The normal size needs no command, so a factor near 1, such as 1.05, gives an empty string.
  if (best->factor == 1) return {};
  return QLatin1Char('\\') + QLatin1String(best->name);
}

// Gives the space in mu before and after a symbol that stands between two ordinary letters.
// Anything but exactly one atom, a parse error or a bare kern gives the default value.
SpaceAround spaceBetweenLetters(const QString& tex) {
  const ParseResult parsed = parseTex(tex);
  if (!parsed.error.isEmpty() || parsed.list.size() != 1 || parsed.list[0].kind == NucleusKind::Space) return {};
  const int type = int(parsed.list[0].type), ord = int(AtomType::Ord);
  // The sign in the table just marks entries dropped in script styles, so it is removed before
  // indexing. A Rel atom has -3 on both sides, giving 5 and 5; a Punct atom has 0 before and -1
  // after, giving 0 and 3.
  return {kClassSpacingMu[std::abs(kClassSpacing[ord][type])], kClassSpacingMu[std::abs(kClassSpacing[type][ord])]};
}

}  // namespace texmath
