// The one look of a scroll bar: a thin track with a filled thumb and no arrow buttons. Below the
// shell (in wf_look), so the shell's scroll areas and the rich-text view's sideways tables both
// take it; components/scroll_areas.h makes the areas.
#pragma once

class QColor;
class QScrollBar;

namespace wf {

// The dynamic property, set true before the bar is styled, of a bar that keeps its room: while
// it is disabled (nothing to scroll) it shows no thumb. A state, not a property, tells it, as
// a change of state needs no polishing of the bar again (which parses its sheet again).
inline constexpr const char* kScrollBarKeepsRoom = "wfKeepsRoom";
// The dynamic property of a bar styled for a fill other than white: that fill (a QColor).
inline constexpr const char* kScrollBarUnder = "wfUnder";

void styleScrollBar(QScrollBar* bar);
// The look on a fill that the grey thumb does not stand out from (a dark panel): the thumb in
// `thumb`, a shade that does; `under` is that fill.
void styleScrollBar(QScrollBar* bar, const QColor& thumb, const QColor& under);

}  // namespace wf
