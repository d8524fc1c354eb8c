// Texts received from outside, cut to what a screen can show. A service that sends a title of
// millions of characters would otherwise hold the window while the text is laid out.
#pragma once

#include <QString>

namespace wf::ShownText {

// A title, a name, a date or a label: a few lines at most.
constexpr int kShortChars = 300;
// A message or a post: several screens of reading.
constexpr int kBodyChars = 6000;

// `text` when it has at most `maxChars` characters; otherwise its start and "…", together
// `maxChars` long, never splitting a character written as two UTF-16 units.
inline QString capped(const QString& text, int maxChars) {
  if (text.size() <= maxChars || maxChars < 1) return text;
  qsizetype keep = maxChars - 1;
  if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
  return text.left(keep) + QChar(0x2026);
}

inline QString shortText(const QString& text) { return capped(text, kShortChars); }
inline QString bodyText(const QString& text) { return capped(text, kBodyChars); }

}  // namespace wf::ShownText
