// A small editable HTML tree: what gumbo parses is copied into it, so the cleaner can
// unwrap and replace elements before the tree is rendered.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace wf::html {

class Node {
 public:
  enum class Kind { Document, Element, Text, Comment };
  enum class Space { Html, MathMl, Svg };

  static std::unique_ptr<Node> document();
  static std::unique_ptr<Node> element(const QString& tag, Space space = Space::Html);
  static std::unique_ptr<Node> text(const QString& text);
  static std::unique_ptr<Node> comment(const QString& text);

  Kind kind() const { return kind_; }
  bool isElement() const { return kind_ == Kind::Element; }
  bool isElement(const char* tag) const { return kind_ == Kind::Element && tag_ == QLatin1String(tag); }
  bool isText() const { return kind_ == Kind::Text; }
  const QString& tag() const { return tag_; }  // lower case, elements only
  Space space() const { return space_; }
  const QString& data() const { return data_; }  // text or comment content

  const std::vector<std::pair<QString, QString>>& attributes() const { return attrs_; }
  QString attribute(const QString& name) const;  // "" when absent
  bool hasAttribute(const QString& name) const;
  void setAttribute(const QString& name, const QString& value);

  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // The children that are elements, in order: kept beside the children, as the MathML rules ask
  // for them at every step.
  const std::vector<const Node*>& elementChildren() const { return elementChildren_; }

  Node* append(std::unique_ptr<Node> child);
  // Moves all of `other`'s children to the end of this node's.
  void appendChildrenOf(Node& other);
  // Puts the node's children in its place among its parent's children and drops the node.
  // Returns false (and does nothing) when the parent is not an element.
  bool unwrap();
  // Puts `other` in the node's place; the node is destroyed. Needs a parent.
  void replaceWith(std::unique_ptr<Node> other);

  // The text of all descendants joined, without markup.
  QString textContent() const;
  // The children serialised as HTML.
  QString innerHtml() const;

  // Every descendant element (not this node) in document order.
  std::vector<Node*> descendantElements();
  // The nearest ancestor element with one of the tags (this node excluded).
  const Node* closestAncestor(std::initializer_list<const char*> tags) const;

 private:
  explicit Node(Kind kind) : kind_(kind) {}
  int indexInParent() const;
  void recountElementChildren();
  void appendTextTo(QString& out) const;
  void serialise(QString& out) const;

  Kind kind_;
  Space space_ = Space::Html;
  QString tag_;
  QString data_;
  std::vector<std::pair<QString, QString>> attrs_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<const Node*> elementChildren_;
};

// Elements nested deeper than this stay at this depth, one after another, as browsers keep them:
// everything that walks a tree walks at most this deep.
constexpr int kMaxTreeDepth = 256;

// Parses an HTML fragment (the content of a body element) with the usual error recovery.
std::unique_ptr<Node> parseFragment(const QString& html);

// Plain text (markup already taken out) with its character references ("&amp;", "&#x2061;",
// "&times;") read as the parser reads them; a "<" stays a "<".
QString decodeCharacterReferences(const QString& text);

}  // namespace wf::html
