#pragma once

class QColor;
class QToolButton;
class QWidget;

namespace wf {
// The white arrow of the app bars; pages find it by its object name "BackButton". `bar` is the
// bar's fill, which its focus ring stands out from.
QToolButton* createBackButton(QWidget* parent, const QColor& bar);
}  // namespace wf
