#include "dialogs/dialog_title.h"

#include <QLabel>

namespace wf {

QLabel* dialogTitle(const QString& text, QFont::Weight weight, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("DialogTitle"));
  QFont font = title->font();
  font.setPixelSize(20);
  font.setWeight(weight);
  title->setFont(font);
  return title;
}

}  // namespace wf
