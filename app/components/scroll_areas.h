// Scroll areas the pages share, their bars in the one look of components/look/scroll_bar_look.h:
// a thin track with a filled thumb and no arrows.
#pragma once

#include "components/look/see_through.h"  // makeSeeThrough: an area built elsewhere, see-through

#include <QColor>

#include <optional>

class QAbstractScrollArea;
class QScrollArea;
class QWidget;

namespace wf {

struct ScrollOptions {
  bool transparent = true;  // the area and the content see-through: the page's own fill shows
  bool sideways = false;    // also scroll sideways (never, without it)
  bool framed = false;      // the style's frame around the area
  // The bar's room is kept while nothing scrolls, so the content does not narrow (and its rows
  // do not jump) when the bar appears.
  bool reserveBar = false;
  // The fill behind the area, where it is not the white or the cream of the pages (a dark
  // panel): the thumb takes a grey that stands out from it.
  std::optional<QColor> under{};
};

// An area that scrolls `content` up and down; `content` may be null and set later.
QScrollArea* scrollArea(QWidget* content, QWidget* parent = nullptr, const ScrollOptions& options = {});
// Puts `content` in an area made by scrollArea(), see-through when the area is.
void setScrollContent(QScrollArea* area, QWidget* content);
// A frameless, see-through area that scrolls `content` up and down (never sideways).
QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent = nullptr);
// The bars' look on an area made elsewhere (the views that are scroll areas themselves), and the
// area's focus ring: an area is a stop of Tab (its arrow keys scroll it), so the focus shows there.
void styleScrollBars(QAbstractScrollArea* area, bool reserveBar = false);

}  // namespace wf
