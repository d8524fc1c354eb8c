// A scroll area that lets the page's own fill show: its viewport and its content paint no
// background of their own. Below the shell (in wf_look), so the rich-text view's sideways
// tables take it too; components/scroll_areas.h makes the areas and hands this on to the pages.
#pragma once

class QScrollArea;

namespace wf {

// Makes an area built elsewhere see-through (a class that is a scroll area itself, or one made
// opaque). The content it holds now, and content set later through setScrollContent, see
// through too; setWidget turns the content's fill on again, so content set that way is set first.
void makeSeeThrough(QScrollArea* area);
bool isSeeThrough(const QScrollArea* area);

}  // namespace wf
