// `K`: the app's shared text and button colours, score rounding to 0.05, and two word helpers
// (first letter capital, plural "s").
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace wf {

class K {
 public:
  static QColor textColor() { return QColor::fromRgba(0xFF757575); }
  static QColor forumTextColor() { return QColor::fromRgba(0xFF424242); }
  // primary 200 while pressed, else primary 500.
  static QColor buttonBg(bool pressed);
  static QColor buttonForegroundColor() { return Qt::white; }

  // The first character in upper case, the rest in lower case; "" for none or "".
  static QString ucfirst(const std::optional<QString>& text);
  // n and word, with "s" when n is above 1; no blank between them.
  static QString pluralize(int n, const QString& word);
};

}  // namespace wf
