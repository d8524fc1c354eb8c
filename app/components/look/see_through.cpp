/*
 * Turns off the fills of a scroll area's viewport and content, and marks the area with a property
 * that `isSeeThrough` reads back.
 */
#include "components/look/see_through.h"

#include <QScrollArea>

namespace wf {
namespace {

constexpr const char* kSeeThrough = "wfTransparent";

}  // namespace

void makeSeeThrough(QScrollArea* area) {
  area->setProperty(kSeeThrough, true);
  area->viewport()->setAutoFillBackground(false);
  if (QWidget* content = area->widget()) content->setAutoFillBackground(false);
}

bool isSeeThrough(const QScrollArea* area) { return area->property(kSeeThrough).toBool(); }

}  // namespace wf
