/*
 * Turns a tree of HTML nodes into a list of segments, flow or table, that own a text document
 * apiece. The walker goes through the tree depth first. Opening or closing an element mostly
 * records formats and margins, and a block is made when text, a piece, an anchor or a break needs
 * one. A table outside any other table ends the running flow and gets a segment of its own;
 * content after it starts a new flow. The same walk can be run at once, or in steps over the
 * root's children, with formulas typeset beforehand and finished segments taken out between steps.
 */
#include "support/html/html_document_builder.h"

#include "components/fixed_colours.h"
#include "support/html/inline_piece.h"
#include "support/html/rules/mathml_to_tex.h"
#include "texmath/texmath.h"
#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <mutex>
#include <optional>

namespace wf::html {

namespace {

const QString kMathFontAsset = QStringLiteral("assets/fonts/latinmodern-math.otf");

// Runs its body once per process. A font that fails to load is logged that one time and is not
// tried again.
void ensureMathFont() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The typesetter opens the file by its name: only once it is known to read as a file.
    const WholeFile file = AssetBundle::read(kMathFontAsset);
    if (!file.read()) {
      log(QStringLiteral("Math font not loaded: ") + kMathFontAsset + QStringLiteral(": the file ") + file.reason);
      return;
    }
    if (!texmath::setMathFont(AssetBundle::filePath(kMathFontAsset)))
      log(QStringLiteral("Math font not loaded: ") + kMathFontAsset);
  });
}

bool isOneOf(const QString& tag, std::initializer_list<const char*> tags) {
  for (const char* t : tags)
    if (tag == QLatin1String(t)) return true;
  return false;
}

// The tags that open a block through block(). Tables, rules, breaks and images are picked out
// earlier in element(), and a tag found in neither place is treated as inline.
bool isBlockTag(const QString& tag) {
  return isOneOf(tag, {"p",          "div",      "h1",      "h2",         "h3",      "h4",     "h5",     "h6",
                       "blockquote", "pre",      "center",  "section",    "article", "header", "footer", "nav",
                       "aside",      "main",     "figure",  "figcaption", "address", "dl",     "dt",     "dd",
                       "form",       "fieldset", "details", "summary",    "caption", "ul",     "ol",     "li"});
}

// Reads a plain number or one with px, and drops the fraction: "12.7px" gives 12. Anything else,
// such as "50%", gives 0, which image() takes as no size given.
int toPixels(const QString& attr) {
  static const QRegularExpression kNumber(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(px)?\\s*$"));
  const auto m = kNumber.match(attr);
  return m.hasMatch() ? int(m.captured(1).toDouble()) : 0;
}

// The state of one open list. It lives on the stack of list(), and its QTextList is made when the
// first item gets a block, so a list without items leaves nothing behind.
struct ListContext {
  QTextListFormat format;
  QTextList* list = nullptr;
};

// A table cell with its top left place in the grid, worked out after the spans of earlier cells
// have been counted.
struct GridCell {
  const Node* node;
  int row, column, rowSpan, columnSpan;
};

}  // namespace

// A formula converted and typeset before the walk reaches it.
struct PreparedMath {
  QString tex;
  QString refusal;  // what shows instead, for a tree the converter refuses
  // The size the formula was typeset at. The walk uses the formula again only at exactly this
  // size; it stays 0 when there was no TeX to typeset.
  qreal px = 0;
  texmath::Formula formula;
};

namespace {

// Holds the state of one walk. The next block to be made is described by the pending fields, and
// materialize() turns them into a real block, so empty elements leave no empty lines and margins
// of nested blocks merge.
class Walker {
 public:
  Walker(const RenderOptions& options, const StyleTable& style, std::vector<HtmlSegment>& out)
      : options_(options), style_(style), out_(out) {
    // The "*" entry sets the base text. Without one it is 19 px at 1.6, so lines are at least 30.4
    // px high.
    const BoxStyle all = style_.value(QStringLiteral("*"));
    fontPx_ = all.fontPx.value_or(19);
    lineHeight_ = all.lineHeight.value_or(1.6);
  }

  void run(const Node& root) {
    walkChildren(root);
    finishSegment();
  }

  // A part at a time: one child of the root, then the end.
  void walkPart(const Node& child) { walk(child); }
  void finish() { finishSegment(); }

  // Ends the flow being built where nothing of it is open: its last block has content and is
  // closed, and no list, table or line break waits (an empty last block would have been taken
  // by the next one). The margin between that block and the next goes above the next flow.
  bool cutBetweenBlocks() {
    if (!current_ || current_->kind != HtmlSegment::Kind::Flow || !needNewBlock_ || !blockHasContent_ ||
        pendingBreak_ || pre_ || tableDepth_ > 0 || !lists_.empty() || pendingList_)
      return false;
    // Read while the closed block is still at hand; materialize() uses it for the first block of
    // the next flow.
    const qreal bottom = cursor_.blockFormat().bottomMargin();
    finishSegment();
    carriedBottom_ = bottom;
    return true;
  }

  // Whether the last segment is still being built.
  bool isOpen() const { return current_ != nullptr; }
  // The open segment moved within the list: it is the last one.
  void segmentsMoved() {
    // Erasing from the front of the list shifts its elements, so the old pointer would name the
    // wrong segment or none.
    if (current_) current_ = &out_.back();
  }

 private:
  // --- documents and segments ---

  void newSegment(HtmlSegment::Kind kind) {
    // The earlier segment's edit must end before edit_ is given to a new document.
    finishSegment();
    // A table is a segment of its own however the flow before it ended.
    if (kind != HtmlSegment::Kind::Flow) carriedBottom_.reset();
    HtmlSegment seg;
    seg.kind = kind;
    seg.document = std::make_unique<QTextDocument>();
    QTextDocument* doc = seg.document.get();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    QFont font;
    font.setPixelSize(int(fontPx_));
    doc->setDefaultFont(font);
    if (kind == HtmlSegment::Kind::Table) {
      // A cell breaks its lines between words only: the table grows instead (and scrolls).
      QTextOption option = doc->defaultTextOption();
      option.setWrapMode(QTextOption::WordWrap);
      doc->setDefaultTextOption(option);
    }
    InlinePieceHandler::of(doc)->setTextColour(options_.textColour);
    // Moving the segment moves the pointer to the document and not the document, so doc stays
    // valid. The push may move the list's elements, which is why current_ is taken afterwards.
    out_.push_back(std::move(seg));
    current_ = &out_.back();
    cursor_ = QTextCursor(doc);
    // One edit for the whole segment: the document's layout (made when the piece handler is
    // installed) then runs once, not again for every piece of text as it goes in.
    edit_ = QTextCursor(doc);
    edit_.beginEditBlock();
    // A new document already holds one empty block. With these flags the first materialize()
    // formats that block and does not add a second one.
    blockHasContent_ = false;
    needNewBlock_ = true;
    lastWasSpace_ = true;
  }

  // Also called with nothing open: edit_ is null then and the call changes little. Clearing
  // current_ makes the next content start a new flow.
  void finishSegment() {
    if (!edit_.isNull()) edit_.endEditBlock();
    edit_ = QTextCursor();
    current_ = nullptr;
    needNewBlock_ = true;
  }

  // The surrounding indentation and alignment plus the base line height. It is a minimum, so a
  // tall formula or image can still make its line higher.
  QTextBlockFormat baseBlockFormat() const {
    QTextBlockFormat b = context_;
    b.setLineHeight(fontPx_ * lineHeight_, QTextBlockFormat::MinimumHeight);
    return b;
  }

  // --- the block model: blocks are made only when content arrives ---

  void openBlock(const BoxStyle& s, const QTextBlockFormat& extra = QTextBlockFormat()) {
    // A break still waiting belongs to the block that ends here, so it must go before the new
    // block is described.
    flushBreakAsDropped();
    needNewBlock_ = true;
    // The larger margin wins, they are not added: a div with 4 around a paragraph with 10 gives
    // 10. An element that gets no content leaves its margin to the next block made.
    pendingTop_ = std::max(pendingTop_, s.marginTop + s.padding);
    pendingFormat_ = baseBlockFormat();
    pendingFormat_.merge(extra);
  }

  // Raises the bottom margin of the last block made, so an outer element closing right after its
  // last child widens that child's margin: 8 inside 12 gives 12. An element that produced nothing
  // changes no block.
  void closeBlock(const BoxStyle& s) {
    flushBreakAsDropped();
    if (current_ && blockHasContent_) {
      QTextBlockFormat b = cursor_.blockFormat();
      b.setBottomMargin(std::max(b.bottomMargin(), s.marginBottom + s.padding));
      cursor_.setBlockFormat(b);
    }
    needNewBlock_ = true;
    // Describes text that follows without a tag of its own. It is built from context_, so callers
    // put the outer context back before they close.
    pendingFormat_ = baseBlockFormat();
  }

  // Makes the pending block real. Whatever writes at cursor_ calls this first; it does nothing
  // while a block is already open for more content.
  void materialize() {
    if (!current_) newSegment(HtmlSegment::Kind::Flow);
    if (!needNewBlock_) return;
    QTextBlockFormat b = pendingFormat_.isValid() ? pendingFormat_ : baseBlockFormat();
    // A format nobody has set yet counts as valid but has single line height. That is the case of
    // loose text before any block was opened, and it gets the base height here.
    if (b.lineHeightType() == QTextBlockFormat::SingleHeight)
      b.setLineHeight(fontPx_ * lineHeight_, QTextBlockFormat::MinimumHeight);
    b.setTopMargin(std::max(b.topMargin(), pendingTop_));
    if (carriedBottom_) {
      // A document lays out no margin above its first block: the room the one document had
      // between the two blocks (the larger of their margins) goes above this one's.
      QTextFrame* root = current_->document->rootFrame();
      QTextFrameFormat frame = root->frameFormat();
      frame.setTopMargin(std::max(*carriedBottom_, b.topMargin()));
      root->setFrameFormat(frame);
      carriedBottom_.reset();
    }
    // A block that got no content is given the new format in place; inserting another would leave
    // an empty line above.
    if (blockHasContent_) cursor_.insertBlock(b, fmt_);
    else cursor_.setBlockFormat(b);
    if (pendingList_) {
      // The first block of a list creates it and later items join it. Clearing the pointer
      // afterwards keeps a second paragraph in the same item from getting its own bullet.
      if (!pendingList_->list) pendingList_->list = cursor_.createList(pendingList_->format);
      else pendingList_->list->add(cursor_.block());
      pendingList_ = nullptr;
    }
    pendingTop_ = 0;
    needNewBlock_ = false;
    blockHasContent_ = false;
    lastWasSpace_ = true;
  }

  // A break that ends a block shows no empty line, as in a browser.
  void flushBreakAsDropped() { pendingBreak_ = false; }

  // Writes the waiting break once something follows it in the same block: "a<br>b" becomes a, a
  // line separator, b. If the block closes first, the break is gone.
  void flushBreak() {
    if (!pendingBreak_) return;
    pendingBreak_ = false;
    cursor_.insertText(QString(QChar::LineSeparator), fmt_);
    lastWasSpace_ = true;
  }

  // --- inline content ---

  void insertText(QString text) {
    if (pre_) {
      // Line ends become line separators so that preformatted text stays in one block. The pair is
      // replaced first, otherwise a carriage return would stay in the text.
      text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      text.replace(u'\n', QChar::LineSeparator);
    } else {
      static const QRegularExpression kSpaces(QStringLiteral("[ \\t\\n\\r\\f]+"));
      text.replace(kSpaces, QStringLiteral(" "));
      // White space between two block tags must not make a block of its own.
      if (text == QLatin1String(" ") && (needNewBlock_ || !current_)) return;
      // With a break waiting the space is left for now. flushBreak() sets lastWasSpace_ and the
      // check after it removes the space, so "a<br> b" starts its second line with b.
      if (lastWasSpace_ && !needNewBlock_ && !pendingBreak_ && text.startsWith(u' ')) text.remove(0, 1);
      if (needNewBlock_ && text.startsWith(u' ')) text.remove(0, 1);
    }
    // Has to come before materialize(), which would otherwise open a block for no text.
    if (text.isEmpty()) return;
    materialize();
    flushBreak();
    if (lastWasSpace_ && !pre_ && text.startsWith(u' ')) text.remove(0, 1);
    if (text.isEmpty()) return;
    cursor_.insertText(text, fmt_);
    blockHasContent_ = true;
    lastWasSpace_ = text.endsWith(u' ') || text.endsWith(QChar::LineSeparator);
  }

  // A piece stands in the text as a single object replacement character whose format leads the
  // handler to it. lastWasSpace_ is cleared so that a space after the piece is kept.
  void insertPiece(std::shared_ptr<InlinePiece> piece) {
    materialize();
    flushBreak();
    QTextCharFormat f = InlinePieceHandler::of(current_->document.get())->add(std::move(piece), fmt_);
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
    blockHasContent_ = true;
    lastWasSpace_ = false;
  }

  void lineBreak() {
    materialize();
    if (!blockHasContent_) {
      // A break on its own keeps one empty line.
      blockHasContent_ = true;
      // The block counts as filled and closed, so following text goes into a new block below the
      // empty line.
      needNewBlock_ = true;
      pendingFormat_ = baseBlockFormat();
      return;
    }
    // Writes an earlier break before noting this one: "a<br><br>b" gets two separators and so one
    // empty line.
    flushBreak();
    pendingBreak_ = true;
  }

  // An anchor is a position in the document, so the block must exist first. A block made for an
  // anchor alone still counts as empty and is reused by the next one. The first element with an id
  // in a segment keeps it.
  void markAnchor(const Node& n) {
    QString id = n.attribute(QStringLiteral("id"));
    if (id.isEmpty() && n.isElement("a")) id = n.attribute(QStringLiteral("name"));
    if (id.isEmpty()) return;
    materialize();
    if (!current_->anchors.contains(id)) current_->anchors.insert(id, cursor_.position());
  }

  // --- walking ---

  void walkChildren(const Node& n) {
    for (const auto& c : n.children()) walk(*c);
  }

  void walk(const Node& n) {
    switch (n.kind()) {
      case Node::Kind::Text: insertText(n.data()); return;
      case Node::Kind::Comment: return;
      case Node::Kind::Document: walkChildren(n); return;
      case Node::Kind::Element: element(n); return;
    }
  }

  // Puts the whole format back after the body, so in "<b>a<i>b</i>c</b>" the c is bold and no
  // longer italic.
  template <typename F>
  void withFormat(const QTextCharFormat& change, F&& body) {
    const QTextCharFormat saved = fmt_;
    fmt_.merge(change);
    body();
    fmt_ = saved;
  }

  // Sends an element to the method that handles it. The contents of script, style and the like are
  // dropped, while an unknown tag falls through to inlineElement(), which keeps its text.
  void element(const Node& n) {
    const QString& tag = n.tag();
    if (isOneOf(tag, {"script", "style", "head", "title", "template", "noscript"})) return;
    if (tag == QLatin1String("math")) return math(n);
    if (tag == QLatin1String("table")) return table(n);
    if (tag == QLatin1String("br")) return lineBreak();
    if (tag == QLatin1String("img")) return image(n);
    if (tag == QLatin1String("sup") || tag == QLatin1String("sub")) return script(n, tag == QLatin1String("sup"));
    if (tag == QLatin1String("hr")) return rule();
    if (isBlockTag(tag)) return block(n);
    inlineElement(n);
  }

  void inlineElement(const Node& n) {
    const QString& tag = n.tag();
    QTextCharFormat change;
    if (isOneOf(tag, {"b", "strong"})) change.setFontWeight(QFont::Bold);
    else if (isOneOf(tag, {"i", "em", "cite", "var", "dfn"})) change.setFontItalic(true);
    else if (isOneOf(tag, {"u", "ins"})) change.setFontUnderline(true);
    else if (isOneOf(tag, {"s", "strike", "del"})) change.setFontStrikeOut(true);
    else if (isOneOf(tag, {"code", "tt", "kbd", "samp"}))
      change.setFontFixedPitch(true), change.setFontFamilies({QStringLiteral("monospace")});
    else if (tag == QLatin1String("mark")) change.setBackground(fixed::markYellow());
    else if (tag == QLatin1String("a") && n.hasAttribute(QStringLiteral("href"))) {
      change.setAnchor(true);
      change.setAnchorHref(n.attribute(QStringLiteral("href")));
      change.setForeground(options_.linkColour);
      change.setFontUnderline(true);
    }
    // Marked before the children are walked, so the position is the start of the element's text.
    if (n.hasAttribute(QStringLiteral("id")) || (tag == QLatin1String("a") && n.hasAttribute(QStringLiteral("name"))))
      markAnchor(n);
    withFormat(change, [&] { walkChildren(n); });
  }

  // Changes context_ and pre_ for the element's children. The old values are handed on, since
  // finishBlock() or list() has to restore them on the way out.
  void block(const Node& n) {
    const QString& tag = n.tag();
    const BoxStyle s = style_.value(tag);
    QTextBlockFormat extra;
    QTextCharFormat change;
    const QTextBlockFormat savedContext = context_;
    const bool savedPre = pre_;
    if (tag.size() == 2 && tag[0] == u'h' && tag[1].isDigit()) {
      change.setFontWeight(QFont::Bold);
      BoxStyle h = s;
      // Headings keep at least this much room above and below even when the style table gives them
      // less or nothing.
      h.marginTop = std::max(h.marginTop, 6.0);
      h.marginBottom = std::max(h.marginBottom, 4.0);
      return finishBlock(n, h, extra, change, savedContext, savedPre);
    }
    if (tag == QLatin1String("blockquote") || tag == QLatin1String("dd")) {
      // Added to the indentation already in force: a quote inside a quote starts at 60.
      context_.setLeftMargin(context_.leftMargin() + 30);
    } else if (tag == QLatin1String("center")) {
      context_.setAlignment(Qt::AlignHCenter);
    } else if (tag == QLatin1String("pre")) {
      pre_ = true;
      change.setFontFixedPitch(true);
      change.setFontFamilies({QStringLiteral("monospace")});
    } else if (tag == QLatin1String("ul") || tag == QLatin1String("ol")) {
      return list(n, s, savedContext);
    } else if (tag == QLatin1String("li")) {
      return listItem(n, s);
    }
    // Set on the context, so blocks inside this element inherit the alignment unless they name
    // their own.
    const QString align = n.attribute(QStringLiteral("align")).toLower();
    if (align == QLatin1String("center")) context_.setAlignment(Qt::AlignHCenter);
    else if (align == QLatin1String("right")) context_.setAlignment(Qt::AlignRight);
    else if (align == QLatin1String("justify")) context_.setAlignment(Qt::AlignJustify);
    finishBlock(n, s, extra, change, savedContext, savedPre);
  }

  void finishBlock(const Node& n, const BoxStyle& s, const QTextBlockFormat& extra, const QTextCharFormat& change,
                   const QTextBlockFormat& savedContext, bool savedPre) {
    // The order matters: the block is opened with the element's own context, and the outer context
    // is back before closeBlock() describes the text that follows.
    openBlock(s, extra);
    if (n.hasAttribute(QStringLiteral("id"))) markAnchor(n);
    withFormat(change, [&] { walkChildren(n); });
    context_ = savedContext;
    pre_ = savedPre;
    closeBlock(s);
  }

  void list(const Node& n, const BoxStyle& s, const QTextBlockFormat& savedContext) {
    ListContext ctx;
    const bool ordered = n.isElement("ol");
    QTextListFormat::Style style = ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    const QString type = n.attribute(QStringLiteral("type"));
    if (ordered && type == QLatin1String("a")) style = QTextListFormat::ListLowerAlpha;
    else if (ordered && type == QLatin1String("A")) style = QTextListFormat::ListUpperAlpha;
    else if (ordered && type == QLatin1String("i")) style = QTextListFormat::ListLowerRoman;
    else if (ordered && type == QLatin1String("I")) style = QTextListFormat::ListUpperRoman;
    else if (!ordered && lists_.size() % 3 == 1) style = QTextListFormat::ListCircle;
    else if (!ordered && lists_.size() % 3 == 2) style = QTextListFormat::ListSquare;
    ctx.format.setStyle(style);
    ctx.format.setIndent(int(lists_.size()) + 1);
    lists_.push_back(&ctx);
    context_.setIndent(int(lists_.size()));
    openBlock(s);
    if (n.hasAttribute(QStringLiteral("id"))) markAnchor(n);
    for (const auto& c : n.children()) {
      // Children that are not items are walked as ordinary content at the list's indentation,
      // without a bullet.
      if (c->isElement("li")) listItem(*c, style_.value(QStringLiteral("li")));
      else walk(*c);
    }
    lists_.pop_back();
    // ctx ends with this call, so no pointer to it may stay behind.
    if (pendingList_ == &ctx) pendingList_ = nullptr;
    context_ = savedContext;
    closeBlock(s);
  }

  void listItem(const Node& n, const BoxStyle& s) {
    openBlock(s);
    // Asks for the bullet on the next block made, whichever child makes it. An item outside any
    // list becomes a plain block.
    if (!lists_.empty()) pendingList_ = lists_.back();
    if (n.hasAttribute(QStringLiteral("id"))) markAnchor(n);
    walkChildren(n);
    if (!lists_.empty() && pendingList_ == lists_.back()) {
      // An empty item still shows its bullet.
      materialize();
    }
    closeBlock(s);
  }

  void rule() {
    QTextBlockFormat extra;
    // The line is a property of an otherwise empty block, as wide as the text area.
    extra.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    BoxStyle s;
    s.marginTop = 4;
    s.marginBottom = 4;
    openBlock(s, extra);
    materialize();
    // Without this the block would count as empty and the next one would overwrite it, line and
    // all.
    blockHasContent_ = true;
    closeBlock(s);
  }

  void script(const Node& n, bool up) {
    // Markup inside the element is reduced to its text; an empty element leaves no piece.
    const QString text = n.textContent();
    if (text.isEmpty()) return;
    insertPiece(
        std::make_shared<ScriptPiece>(text, up ? ScriptPiece::Shift::Up : ScriptPiece::Shift::Down, currentFont()));
  }

  // The maths size whose x-height matches the surrounding text's: the math font's x is small
  // for its size, so formulas at the text's own size read like subscripts.
  qreal mathPx() const { return mathPxFor(currentFont(), fontPx_); }

 public:
  // The maths size at the text's own font: what most formulas are set at.
  qreal baseMathPx() const {
    QFont f;
    f.setPixelSize(int(fontPx_));
    return mathPxFor(f, fontPx_);
  }

  // Formulas typeset ahead of the walk: taken when the walk reaches them at the same size.
  void usePrepared(QHash<const Node*, PreparedMath>* prepared) { prepared_ = prepared; }

 private:
  // Scales the text size by the ratio of the two x-heights, both measured per pixel of font size.
  // With 0.52 for the text and 0.43 for the maths the ratio is about 1.21, so 19 px gives about
  // 23. It is held between 1 and 1.5, and is 1 when either height can't be measured.
  static qreal mathPxFor(const QFont& text, qreal fontPx) {
    static QHash<QString, qreal> ratios;  // per text font, measured once (UI thread only)
    const QString key = text.key();
    auto it = ratios.find(key);
    if (it == ratios.end()) {
      constexpr qreal kProbePx = 100;
      const qreal mathX = texmath::Formula::typeset(QStringLiteral("x"), kProbePx).ascent() / kProbePx;
      const qreal textX = QFontMetricsF(text).xHeight() / std::max<qreal>(1, text.pixelSize());
      const qreal ratio = mathX > 0 && textX > 0 ? std::clamp(textX / mathX, 1.0, 1.5) : 1.0;
      it = ratios.insert(key, ratio);
    }
    return fontPx * it.value();
  }

  QFont currentFont() const {
    QFont f;
    f.setPixelSize(int(fontPx_));
    // What the current format sets wins and the base font fills in the rest. The size is then set
    // again, so it is the base size whatever the format says.
    QFont resolved = fmt_.font().resolve(f);
    resolved.setPixelSize(int(fontPx_));
    return resolved;
  }

  // Uses the prepared conversion if there is one and converts here if not, so the result does not
  // depend on whether preparing got this far. A refusal or a typesetting error is shown as text in
  // the formula's place.
  void math(const Node& n) {
    std::optional<PreparedMath> known;
    if (prepared_) {
      if (auto it = prepared_->find(&n); it != prepared_->end()) {
        known = std::move(*it);
        prepared_->erase(it);
      }
    }
    QString refusal;
    const QString tex = known ? known->tex : MathmlToTex::convert(n, &refusal);
    if (known) refusal = known->refusal;
    if (!refusal.isEmpty()) {
      insertText(refusal);
      return;
    }
    if (tex.trimmed().isEmpty()) return;
    // Must come before mathPx(): the ratio measured there is cached, and one measured without the
    // font would stay.
    ensureMathFont();
    const qreal px = mathPx();
    // A formula prepared at the base size does not fit where the surrounding font, bold for
    // example, has another ratio; it is then typeset again from the same TeX.
    texmath::Formula formula = known && known->px == px ? known->formula : texmath::Formula::typeset(tex, px, true);
    if (!formula.ok()) {
      insertText(formula.error());
      return;
    }
    insertPiece(std::make_shared<MathPiece>(std::move(formula), tex));
  }

  // The picture is kept as its encoded bytes with the size to show it at. When it can't be read or
  // has no size, the alt text stands in, if there is any.
  void image(const Node& n) {
    const QString src = n.attribute(QStringLiteral("src"));
    const QString alt = n.attribute(QStringLiteral("alt"));
    const QString path = options_.imageResolver ? options_.imageResolver(src, alt) : src;
    std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : AssetBundle::readBytes(path);
    QSize size;
    if (bytes) {
      QBuffer buffer(&*bytes);
      QImageReader reader(&buffer);
      // Asks for the size without decoding the picture. Formats that don't tell it are decoded
      // from the start of the buffer.
      size = reader.size();
      if (!size.isValid()) {
        buffer.seek(0);
        size = reader.read().size();
      }
    }
    if (!size.isValid() || size.isEmpty()) {
      if (!alt.isEmpty()) insertText(alt);
      return;
    }
    const int w = toPixels(n.attribute(QStringLiteral("width")));
    const int h = toPixels(n.attribute(QStringLiteral("height")));
    if (w > 0 && h > 0) size = QSize(w, h);
    else if (w > 0) size = QSize(w, size.height() * w / size.width());
    else if (h > 0) size = QSize(size.width() * h / size.height(), h);
    insertPiece(std::make_shared<ImagePiece>(std::move(*bytes), size, alt));
  }

  // --- tables ---

  static std::vector<const Node*> tableRows(const Node& table) {
    // Rows in the order they stand in the source, from the table itself and its direct sections.
    // Rows of a table nested in a cell are not among them.
    std::vector<const Node*> rows;
    for (const Node* c : table.elementChildren()) {
      if (c->isElement("tr")) rows.push_back(c);
      else if (c->isElement("thead") || c->isElement("tbody") || c->isElement("tfoot"))
        for (const Node* r : c->elementChildren())
          if (r->isElement("tr")) rows.push_back(r);
    }
    return rows;
  }

  void table(const Node& n) {
    // A table inside a cell goes into the document of the outer one, at the cursor.
    const bool ownSegment = tableDepth_ == 0;
    if (ownSegment) newSegment(HtmlSegment::Kind::Table);
    ++tableDepth_;
    // Captions are written as ordinary blocks ahead of the grid, wherever they stand in the table.
    for (const Node* c : n.elementChildren())
      if (c->isElement("caption")) block(*c);

    const std::vector<const Node*> rows = tableRows(n);
    std::vector<GridCell> cells;
    // Marks the grid places in use, also those a cell reaches in later rows. If the first row is A
    // with rowspan 2 and then B, the only cell of the second row finds column 0 taken and lands in
    // column 1.
    std::vector<std::vector<bool>> taken(rows.size());
    int columns = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      int col = 0;
      for (const Node* cell : rows[r]->elementChildren()) {
        if (!cell->isElement("td") && !cell->isElement("th")) continue;
        while (size_t(col) < taken[r].size() && taken[r][size_t(col)]) ++col;
        // A missing or unreadable span counts as 1, and one that runs past the last row is cut:
        // rowspan 5 in the first of two rows becomes 2.
        const int rowSpan = std::clamp(cell->attribute(QStringLiteral("rowspan")).toInt(), 1, int(rows.size() - r));
        // The upper limit keeps one attribute from making a huge grid.
        const int colSpan = std::clamp(cell->attribute(QStringLiteral("colspan")).toInt(), 1, 100);
        for (int dr = 0; dr < rowSpan; ++dr) {
          auto& line = taken[r + size_t(dr)];
          if (line.size() < size_t(col + colSpan)) line.resize(size_t(col + colSpan), false);
          for (int dc = 0; dc < colSpan; ++dc) line[size_t(col + dc)] = true;
        }
        cells.push_back({cell, int(r), col, rowSpan, colSpan});
        col += colSpan;
        columns = std::max(columns, col);
      }
    }
    if (!cells.empty() && columns > 0) buildTable(cells, int(rows.size()), columns);
    --tableDepth_;
    if (ownSegment) {
      squashSpacer(current_->document->firstBlock());
      squashSpacer(current_->document->lastBlock());
      finishSegment();
    }
  }

  // An empty block outside the table (the document has one before and after it) takes no room.
  static void squashSpacer(const QTextBlock& block) {
    // A block's length counts its end mark, so more than 1 means it has text. Such blocks, list
    // items and blocks inside a table keep their height.
    if (block.length() > 1 || block.textList() || QTextCursor(block).currentTable()) return;
    QTextBlockFormat f;
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    f.setProperty(kSpacerBlockProperty, true);
    QTextCursor c(block);
    c.setBlockFormat(f);
    // An empty block still takes its height from its font, so that is made tiny as well.
    QTextCharFormat tiny;
    tiny.setProperty(QTextFormat::FontPixelSize, 1);
    c.setBlockCharFormat(tiny);
  }

  void buildTable(const std::vector<GridCell>& cells, int rows, int columns) {
    // The table needs a block to be inserted at, and this also uses up a pending margin.
    materialize();
    const BoxStyle td = style_.value(QStringLiteral("td"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderBrush(td.border.value_or(fixed::grey500()));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(td.padding);
    tf.setAlignment(Qt::AlignLeft);
    tf.setTopMargin(0);
    tf.setBottomMargin(0);
    QTextTable* t = cursor_.insertTable(rows, columns, tf);
    // Merging comes before filling: it changes positions in the document, and the anchors noted
    // while cells are filled must stay right.
    for (const GridCell& c : cells)
      if (c.rowSpan > 1 || c.columnSpan > 1) t->mergeCells(c.row, c.column, c.rowSpan, c.columnSpan);

    // Cells are filled row by row from the left, so new text goes in after the anchors already
    // noted and does not shift them.
    for (const GridCell& c : cells) {
      const bool header = c.node->isElement("th");
      const BoxStyle s = style_.value(header ? QStringLiteral("th") : QStringLiteral("td"));
      QTextTableCell cell = t->cellAt(c.row, c.column);
      QTextTableCellFormat cf = cell.format().toTableCellFormat();
      cf.setPadding(s.padding);
      if (s.alignTopLeft) cf.setVerticalAlignment(QTextCharFormat::AlignTop);
      cell.setFormat(cf);
      fillCell(*c.node, cell, s);
      keepPiecesWhole(cell);
    }
    // One past the table's last position is the block after the table. It is empty, so the next
    // content takes it over.
    cursor_.setPosition(t->lastPosition() + 1);
    blockHasContent_ = false;
    needNewBlock_ = true;
    pendingFormat_ = baseBlockFormat();
  }

  // A cell's line of inline pieces alone (a formula) is not broken: text layout counts no inline
  // piece in a column's least width, but an unbroken line it counts whole.
  static void keepPiecesWhole(const QTextTableCell& cell) {
    for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
         b = b.next()) {
      const QString text = b.text().trimmed();
      // Goes on only for blocks made of pieces and nothing else. Two pieces with a space between
      // them have length 3 and count 2, so that line may still break.
      if (text.isEmpty() || text.count(QChar::ObjectReplacementCharacter) != text.size()) continue;
      QTextBlockFormat whole;
      whole.setNonBreakableLines(true);
      QTextCursor(b).mergeBlockFormat(whole);
    }
  }

  // Walks a cell as a small document of its own: lists, indentation and alignment from around the
  // table don't reach in. What the outer walk needs again is saved and restored; the block flags
  // are not, and buildTable() sets those once all cells are done.
  void fillCell(const Node& node, const QTextTableCell& cell, const BoxStyle& s) {
    const QTextCursor savedCursor = cursor_;
    const QTextCharFormat savedFmt = fmt_;
    const QTextBlockFormat savedContext = context_;
    const auto savedLists = lists_;
    ListContext* savedPending = pendingList_;
    lists_.clear();
    pendingList_ = nullptr;
    context_ = QTextBlockFormat();
    cursor_ = cell.firstCursorPosition();
    blockHasContent_ = false;
    needNewBlock_ = true;
    lastWasSpace_ = true;
    pendingBreak_ = false;
    pendingTop_ = 0;
    pendingFormat_ = baseBlockFormat();
    if (s.bold) fmt_.setFontWeight(QFont::Bold);
    if (node.hasAttribute(QStringLiteral("id"))) markAnchor(node);
    walkChildren(node);
    pendingBreak_ = false;
    cursor_ = savedCursor;
    fmt_ = savedFmt;
    context_ = savedContext;
    lists_ = savedLists;
    pendingList_ = savedPending;
  }

  // The options, the style table and the output list are held by reference and must outlive the
  // walker.
  const RenderOptions& options_;
  QHash<const Node*, PreparedMath>* prepared_ = nullptr;
  const StyleTable& style_;
  std::vector<HtmlSegment>& out_;
  qreal fontPx_ = 19;
  qreal lineHeight_ = 1.6;

  // Points into out_ and is null between segments. Code that adds or removes elements there has to
  // set it again.
  HtmlSegment* current_ = nullptr;
  // A cursor kept apart from cursor_, which moves into cells and back, so the edit is ended on the
  // document it was begun on.
  QTextCursor edit_;
  QTextCursor cursor_;
  QTextCharFormat fmt_;
  QTextBlockFormat context_;        // what new blocks inherit: indentation, alignment
  QTextBlockFormat pendingFormat_;  // the format of the next block to be made
  qreal pendingTop_ = 0;
  std::optional<qreal> carriedBottom_;  // the bottom margin of the flow's last block before a cut
  // Read together with needNewBlock_: a block without content is reformatted by the next one, a
  // block with content is followed by a new one.
  bool blockHasContent_ = false;
  bool needNewBlock_ = true;
  bool lastWasSpace_ = true;
  bool pendingBreak_ = false;
  bool pre_ = false;
  int tableDepth_ = 0;
  std::vector<ListContext*> lists_;
  ListContext* pendingList_ = nullptr;
};

}  // namespace

void HtmlDocumentBuilder::prepareMathFont() { ensureMathFont(); }

// Builds the whole tree in one call, and the last segment is closed on return.
std::vector<HtmlSegment> HtmlDocumentBuilder::build(const Node& root, const RenderOptions& options,
                                                    const StyleTable& style) {
  std::vector<HtmlSegment> segments;
  segments.reserve(4);
  Walker(options, style, segments).run(root);
  return segments;
}

// Gives the walker, which sits in this file's unnamed namespace, a name that the declaration of
// Steps can use.
class HtmlDocumentBuilder::Steps::Walker : public wf::html::Walker {
  using wf::html::Walker::Walker;
};

// The walker refers to this object's options, style table and segment list, and reads the style
// table in its constructor, so they have to be set before it.
HtmlDocumentBuilder::Steps::Steps(const Node& root, RenderOptions options, std::function<bool()> more, StyleTable style)
    : root_(root),
      more_(std::move(more)),
      options_(std::move(options)),
      style_(std::move(style)),
      walker_(std::make_unique<Walker>(options_, style_, built_)),
      prepared_(std::make_unique<QHash<const Node*, PreparedMath>>()) {
  walker_->usePrepared(prepared_.get());
}

// Defined here because destroying the owned walker and formulas needs their full types.
HtmlDocumentBuilder::Steps::~Steps() = default;

bool HtmlDocumentBuilder::Steps::done() const { return ended_; }

// Walks one child of the root per call. With three children, the fourth call asks for more and, if
// there is none, closes the last segment.
void HtmlDocumentBuilder::Steps::step() {
  if (ended_) return;
  if (next_ < root_.children().size()) {
    walker_->walkPart(*root_.children()[next_++]);
    return;
  }
  // True leaves the flow open and ends this step; the next call looks at the number of children
  // again.
  if (more_ && more_()) return;
  walker_->finish();
  ended_ = true;
}

// Typesets at most one formula of the child that step() will walk next, and tells whether it did.
// False means that child has none left; step() may also be called earlier, and the walk then
// converts the rest itself.
bool HtmlDocumentBuilder::Steps::prepare() {
  if (ended_ || next_ >= root_.children().size()) return false;
  // After a step the stack belongs to a child already walked, so it is started afresh.
  if (preparing_ != next_) {
    preparing_ = next_;
    toPrepare_.assign(1, root_.children()[next_].get());
  }
  while (!toPrepare_.empty()) {
    const Node* n = toPrepare_.back();
    toPrepare_.pop_back();
    if (!n->isElement()) continue;
    if (!n->isElement("math")) {
      // Pushed in reverse so that the first child is popped first and formulas come in reading
      // order.
      for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) toPrepare_.push_back(it->get());
      continue;
    }
    PreparedMath m;
    m.tex = MathmlToTex::convert(*n, &m.refusal);
    if (!m.tex.trimmed().isEmpty()) {
      // Needed before baseMathPx() for the same reason as in the walk: the measured ratio is
      // cached.
      ensureMathFont();
      m.px = walker_->baseMathPx();
      m.formula = texmath::Formula::typeset(m.tex, m.px, true);
      if (m.formula.ok()) (void)placementFontPx(m.formula.ascent(), m.formula.descent());
    }
    // Stored for refused and blank formulas too, so the walk does not convert them a second time.
    prepared_->insert(n, std::move(m));
    return true;
  }
  return false;
}

// Hands over the finished segments and forgets them here. It first tries to end the open flow
// between two blocks; where that can't be done, the open segment stays: of three with the last one
// open, two are returned.
std::vector<HtmlSegment> HtmlDocumentBuilder::Steps::take() {
  if (!done()) walker_->cutBetweenBlocks();
  const std::size_t finished = built_.size() - (walker_->isOpen() ? 1 : 0);
  std::vector<HtmlSegment> out(std::make_move_iterator(built_.begin()),
                               std::make_move_iterator(built_.begin() + std::ptrdiff_t(finished)));
  built_.erase(built_.begin(), built_.begin() + std::ptrdiff_t(finished));
  // The open segment, if any, has just moved to the front of the list, so the walker must find it
  // again before the next step writes to it.
  walker_->segmentsMoved();
  return out;
}

}  // namespace wf::html
