// Scroll areas the pages share.
#pragma once

class QScrollArea;
class QWidget;

namespace wf {

// A frameless area that scrolls `content` up and down (never sideways); the area and the
// content are see-through, so the page's own background shows behind the list.
QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent = nullptr);

}  // namespace wf
