// The title line a dialog opens with.
#pragma once

#include <QFont>

class QLabel;
class QString;
class QWidget;

namespace wf {

// 20 px text in `weight`, named "DialogTitle".
QLabel* dialogTitle(const QString& text, QFont::Weight weight, QWidget* parent);

}  // namespace wf
