// The one look of a scroll bar: a thin track with a filled thumb and no arrow buttons. Below the
// shell (in wf_look), so the shell's scroll areas and the rich-text view's sideways tables both
// take it; components/scroll_areas.h makes the areas.
#pragma once

class QScrollBar;

namespace wf {

// The dynamic property, set true before the bar is styled, of a bar that keeps its room: while
// it is disabled (nothing to scroll) it shows no thumb. A state, not a property, tells it, as
// a change of state needs no polishing of the bar again (which parses its sheet again).
inline constexpr const char* kScrollBarKeepsRoom = "wfKeepsRoom";

void styleScrollBar(QScrollBar* bar);

}  // namespace wf
