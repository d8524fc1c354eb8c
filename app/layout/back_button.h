#pragma once

class QToolButton;
class QWidget;

namespace wf {
// The white arrow of the app bars; pages find it by its object name "BackButton".
QToolButton* createBackButton(QWidget* parent);
}  // namespace wf
