/*
 * Both tile classes hand their fill, border and tap action to TapCard, then pass a new icon circle
 * and code label to one shared helper that lays them out. They differ in fill, fixed size, icon
 * gap and text colour. Each keeps its own copy of the course, so the reference passed in need not
 * outlive construction.
 */
#include "pages/study/subjects/course_grid_row_display.h"

#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/readable_colour.h"
#include "components/text_label.h"
#include "pages/study/subjects/subject_tiles.h"

#include <QVBoxLayout>

namespace wf {
namespace {

// Equal stretches above and below keep the icon and code in the middle of the tile. The label lets
// mouse events through, so a press on the code reaches the card.
QWidget* tileColumn(TapCard* tile, IconCircle* circle, ElidedLabel* code, int gap) {
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(circle, 0, Qt::AlignHCenter);
  column->addSpacing(gap);
  code->setObjectName("CourseCode");
  code->setAlignment(Qt::AlignHCenter);
  code->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(code);
  column->addStretch(1);
  circle->setObjectName("CourseIcon");
  return tile;
}

}  // namespace

CourseGridRowDisplay::CourseGridRowDisplay(const QColor& colour, const Course& course, std::function<void()> onTap,
                                           QWidget* parent)
    : TapCard({.fill = Qt::white, .border = colour, .radius = 20, .outerMargin = 1}, std::move(onTap), parent),
      course_(course) {
  setObjectName("CourseGridTile");
  setFixedSize(kSize, kSize);
  auto* code = new ElidedLabel(course.course_code, this);
  applyTextStyle(code, {.px = 14, .colour = fixed::ink()});
  // A course without an icon in the table gives an empty glyph name here, not a substitute icon.
  tileColumn(this, new IconCircle(colour, SubjectTiles::icon(course).value_or(QString()), 35, 35, this), code, 5);
}

CourseGridRowDisplayExt::CourseGridRowDisplayExt(const QColor& colour, const Course& course,
                                                 std::function<void()> onTap, QWidget* parent)
    : TapCard({.fill = fixed::tileGrey(), .border = colour, .radius = 20, .outerMargin = 1}, std::move(onTap), parent),
      course_(course) {
  setObjectName("CourseGridTileExt");
  // Only the height is fixed, which leaves the width to the grid's column.
  setFixedHeight(kHeight);
  // Read back from the card's own style, so a new fill in the initialiser carries over to the text
  // shade.
  const QColor fill = style().fill.color();
  auto* code = new ElidedLabel(course.course_code, this);
  // The subject's colour stays on the border and icon; its name takes the shade that reads.
  applyTextStyle(code, {.px = 16, .colour = ReadableColour::readable(colour, fill)});
  tileColumn(this, new IconCircle(colour, SubjectTiles::icon(course).value_or(QString()), 30, 35, this), code, 15);
}

}  // namespace wf
