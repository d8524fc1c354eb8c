/*
 * Turns an HTML fragment into an editable tree and lets callers query, change and serialise it.
 * parseFragment has gumbo parse the text, copies the result into Nodes level by level and frees
 * gumbo's tree before returning. Each node owns its children through children_, while parent_ and
 * elementChildren_ are plain pointers that every edit has to keep in step. unwrap and replaceWith
 * destroy the node they are called on, so pointers to it must not be used afterwards.
 */
#include "support/html/rules/html_node.h"

#include <gumbo.h>

#include <QByteArray>

namespace wf::html {

// The constructor is private, so std::make_unique could not reach it; hence the plain new here and
// in the other factories.
std::unique_ptr<Node> Node::document() { return std::unique_ptr<Node>(new Node(Kind::Document)); }

std::unique_ptr<Node> Node::element(const QString& tag, Space space) {
  auto n = std::unique_ptr<Node>(new Node(Kind::Element));
  // Lower case is a rule of the tree: isElement and closestAncestor compare tags exactly.
  n->tag_ = tag.toLower();
  n->space_ = space;
  return n;
}

std::unique_ptr<Node> Node::text(const QString& text) {
  auto n = std::unique_ptr<Node>(new Node(Kind::Text));
  n->data_ = text;
  return n;
}

std::unique_ptr<Node> Node::comment(const QString& text) {
  auto n = std::unique_ptr<Node>(new Node(Kind::Comment));
  n->data_ = text;
  return n;
}

// An attribute that is present but empty gives the same result as an absent one; hasAttribute
// tells them apart.
QString Node::attribute(const QString& name) const {
  for (const auto& [k, v] : attrs_)
    if (k == name) return v;
  return {};
}

bool Node::hasAttribute(const QString& name) const {
  for (const auto& a : attrs_)
    if (a.first == name) return true;
  return false;
}

void Node::setAttribute(const QString& name, const QString& value) {
  for (auto& a : attrs_) {
    if (a.first == name) {
      a.second = value;
      return;
    }
  }
  attrs_.emplace_back(name, value);
}

// Needed after an edit in the middle of children_. Additions at the end just push onto
// elementChildren_, which keeps its order.
void Node::recountElementChildren() {
  elementChildren_.clear();
  for (const auto& c : children_)
    if (c->isElement()) elementChildren_.push_back(c.get());
}

Node* Node::append(std::unique_ptr<Node> child) {
  child->parent_ = this;
  if (child->isElement()) elementChildren_.push_back(child.get());
  children_.push_back(std::move(child));
  // The pointer stays good when children_ grows later, since the vector moves the owners and not
  // the nodes.
  return children_.back().get();
}

void Node::appendChildrenOf(Node& other) {
  children_.reserve(children_.size() + other.children_.size());
  for (auto& c : other.children_) {
    c->parent_ = this;
    if (c->isElement()) elementChildren_.push_back(c.get());
    children_.push_back(std::move(c));
  }
  // What is left in the vector is null pointers, and the element pointers name nodes that now
  // belong to this one, so both lists are emptied.
  other.children_.clear();
  other.elementChildren_.clear();
}

// Reads parent_ without a check, so the node must have a parent.
int Node::indexInParent() const {
  const auto& sibs = parent_->children_;
  for (size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return int(i);
  return -1;
}

bool Node::unwrap() {
  if (!parent_ || !parent_->isElement()) return false;
  Node* parent = parent_;
  const int at = indexInParent();
  // The children are taken out first; otherwise they would be destroyed along with this node.
  std::vector<std::unique_ptr<Node>> moved = std::move(children_);
  children_.clear();
  elementChildren_.clear();
  for (auto& c : moved) c->parent_ = parent;
  auto& sibs = parent->children_;
  std::unique_ptr<Node> self = std::move(sibs[at]);  // destroyed on return
  sibs.erase(sibs.begin() + at);
  // With siblings a, X, b and X holding c, d, the index is 1: the erase leaves a, b and the insert
  // gives a, c, d, b.
  sibs.insert(sibs.begin() + at, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  parent->recountElementChildren();
  return true;
}

void Node::replaceWith(std::unique_ptr<Node> other) {
  Node* parent = parent_;
  const int at = indexInParent();
  other->parent_ = parent;
  // Holding the old node here keeps `this` alive until the function returns; its remaining
  // descendants go with it.
  std::unique_ptr<Node> self = std::move(parent->children_[at]);
  parent->children_[at] = std::move(other);
  parent->recountElementChildren();
}

void Node::appendTextTo(QString& out) const {
  if (kind_ == Kind::Text) {
    out += data_;
    return;
  }
  if (kind_ == Kind::Comment) return;
  for (const auto& c : children_) c->appendTextTo(out);
}

QString Node::textContent() const {
  QString out;
  appendTextTo(out);
  return out;
}

namespace {

bool isVoidElement(const QString& tag) {
  static const char* const kVoid[] = {"area",  "base", "br",   "col",    "embed", "hr", "img",
                                      "input", "link", "meta", "source", "track", "wbr"};
  for (const char* v : kVoid)
    if (tag == QLatin1String(v)) return true;
  return false;
}

// Works one character at a time, so the "&" of an entity just written is not escaped again. A
// no-break space becomes "&nbsp;", which matters to HtmlCleaner::removePTags: trimmed() would
// strip the raw character, but a paragraph holding only "&nbsp;" does not count as empty.
QString escapeText(const QString& s, bool inAttribute) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    if (c == u'&') out += QLatin1String("&amp;");
    else if (c == QChar(0xA0)) out += QLatin1String("&nbsp;");
    else if (inAttribute && c == u'"') out += QLatin1String("&quot;");
    else if (!inAttribute && c == u'<') out += QLatin1String("&lt;");
    else if (!inAttribute && c == u'>') out += QLatin1String("&gt;");
    else out += c;
  }
  return out;
}

}  // namespace

void Node::serialise(QString& out) const {
  switch (kind_) {
    case Kind::Text: out += escapeText(data_, false); return;
    case Kind::Comment: out += QLatin1String("<!--") + data_ + QLatin1String("-->"); return;
    case Kind::Document:
      for (const auto& c : children_) c->serialise(out);
      return;
    case Kind::Element: break;
  }
  out += u'<' + tag_;
  for (const auto& [k, v] : attrs_) out += u' ' + k + QLatin1String("=\"") + escapeText(v, true) + u'"';
  out += u'>';
  // A void element that was given children still gets them written, with an end tag.
  if (isVoidElement(tag_) && children_.empty()) return;
  for (const auto& c : children_) c->serialise(out);
  out += QLatin1String("</") + tag_ + u'>';
}

QString Node::innerHtml() const {
  QString out;
  for (const auto& c : children_) c->serialise(out);
  return out;
}

// A walk with its own stack. Children are pushed last to first so that the first is popped first:
// for A holding B, followed by C, the result is A, B, C. The list is a snapshot, so a caller can
// collect nodes from it and then edit the tree.
std::vector<Node*> Node::descendantElements() {
  std::vector<Node*> out;
  std::vector<Node*> stack;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->isElement()) continue;
    out.push_back(n);
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

const Node* Node::closestAncestor(std::initializer_list<const char*> tags) const {
  for (const Node* p = parent_; p; p = p->parent_) {
    if (!p->isElement()) continue;
    for (const char* t : tags)
      if (p->tag_ == QLatin1String(t)) return p;
  }
  return nullptr;
}

// --- gumbo ---------------------------------------------------------------------------

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

QString tagName(const GumboElement& el) {
  if (el.tag != GUMBO_TAG_UNKNOWN) return utf8(gumbo_normalized_tagname(el.tag));
  // Gumbo has no name of its own for an unknown tag, so it is cut from the source text. The piece
  // points into the parsed bytes and has no terminator, hence the explicit length.
  GumboStringPiece piece = el.original_tag;
  gumbo_tag_from_original_text(&piece);
  return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

Node::Space spaceOf(GumboNamespaceEnum ns) {
  switch (ns) {
    case GUMBO_NAMESPACE_MATHML: return Node::Space::MathMl;
    case GUMBO_NAMESPACE_SVG: return Node::Space::Svg;
    default: return Node::Space::Html;
  }
}

// Copies the nodes under `top` into `into`, without recursion: a text may nest its elements
// as deeply as it likes.
void copyChildren(const GumboVector& top, Node* into) {
  struct Level {
    const GumboVector* children;
    unsigned next;
    Node* into;
    int depth;  // of the nodes copied into `into`
  };
  std::vector<Level> levels{{&top, 0, into, 1}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next >= level.children->length) {
      levels.pop_back();
      continue;
    }
    // The position moves on before any push, so this level resumes at the next sibling once the
    // element's content is done.
    const auto* g = static_cast<const GumboNode*>(level.children->data[level.next++]);
    switch (g->type) {
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        const GumboElement& el = g->v.element;
        Node* n = level.into->append(Node::element(tagName(el), spaceOf(el.tag_namespace)));
        for (unsigned i = 0; i < el.attributes.length; ++i) {
          const auto* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
          n->setAttribute(utf8(a->name), utf8(a->value));
        }
        // At the deepest level kept, what lies deeper goes in beside the element instead.
        const bool deeper = level.depth < kMaxTreeDepth;
        // At depth 255 the content goes into n at depth 256. At depth 256 it goes into level.into,
        // still at 256, and so lands right after n as its siblings, in source order. This must be
        // worked out before the push, which may move the vector's storage and leave `level`
        // dangling.
        const Level inside{&el.children, 0, deeper ? n : level.into, deeper ? level.depth + 1 : level.depth};
        levels.push_back(inside);
        break;
      }
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: level.into->append(Node::text(utf8(g->v.text.text))); break;
      case GUMBO_NODE_COMMENT: level.into->append(Node::comment(utf8(g->v.text.text))); break;
      case GUMBO_NODE_DOCUMENT: break;
    }
  }
}

}  // namespace

std::unique_ptr<Node> parseFragment(const QString& html) {
  // Must outlive the copying, as tagName reads pieces of this buffer.
  const QByteArray bytes = html.toUtf8();
  GumboOptions options = kGumboDefaultOptions;
  options.fragment_context = GUMBO_TAG_BODY;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* output = gumbo_parse_with_options(&options, bytes.constData(), size_t(bytes.size()));
  auto doc = Node::document();
  // A fragment parse puts the nodes under one html element.
  const GumboNode* root = output->root;
  if (root && root->type == GUMBO_NODE_ELEMENT) copyChildren(root->v.element.children, doc.get());
  // Names, values and texts were copied into QStrings, so nothing in doc refers to gumbo's memory.
  gumbo_destroy_output(&options, output);
  return doc;
}

// "a < b &amp; c" becomes "a &lt; b &amp; c" for the parser, whose text is then "a < b & c". The
// "&" is left alone so that references are still recognised; text without one skips the parse.
QString decodeCharacterReferences(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString escaped = text;
  escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));  // no markup for the parser to find
  return parseFragment(escaped)->textContent();
}

}  // namespace wf::html
