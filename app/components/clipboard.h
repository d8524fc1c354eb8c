// The system clipboard, as the screens use it.
#pragma once

#include <QString>

namespace wf {

class Clipboard {
 public:
  // Puts the text on the system clipboard as plain text; returns at once and shows nothing.
  static void copyToClipboard(const QString& text);
};

}  // namespace wf
