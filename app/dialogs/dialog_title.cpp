/*
 * Builds the title line by handing textLabel a fixed 20 px size and the caller's weight.
 */
#include "dialogs/dialog_title.h"

#include "components/text_label.h"

namespace wf {

QLabel* dialogTitle(const QString& text, QFont::Weight weight, QWidget* parent) {
  return textLabel(text, {.px = 20, .weight = weight, .name = QStringLiteral("DialogTitle")}, parent);
}

}  // namespace wf
