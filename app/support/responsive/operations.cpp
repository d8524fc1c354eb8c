#include "support/responsive/operations.h"

#include "support/responsive/drag_scroll.h"

namespace wf {

// A drag filter rather than Qt's flick gesture: the gesture holds every press back until it
// knows whether a drag starts, so a click on an option row would land late.
void Operations::scrollConfig(QAbstractScrollArea* view) { DragScroll::enable(view); }

}  // namespace wf
