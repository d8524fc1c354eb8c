// The one look of a scroll bar: a thin track with a filled thumb and no arrow buttons. Below the
// shell (in wf_look), so the shell's scroll areas and the rich-text view's sideways tables both
// take it; components/scroll_areas.h makes the areas.
#pragma once

class QScrollBar;

namespace wf {

// The dynamic property that, set true, hides the thumb (a bar keeping its room with nothing to
// scroll).
inline constexpr const char* kScrollBarIdle = "wfIdle";

void styleScrollBar(QScrollBar* bar);

}  // namespace wf
