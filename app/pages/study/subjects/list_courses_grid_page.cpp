/*
 * Shows the subjects as tiles in one of two forms and sends the taps of both through select. The
 * constructor puts up a status switch and queues the load; the answer arrives in showCourses or
 * showFailure, which set a flag, fill the switch and emit loaded. On success a PlatformView
 * receives one builder for each form. Both builders read courses_, so it must be filled before the
 * view is made.
 */
#include "pages/study/subjects/list_courses_grid_page.h"

#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "support/study_pages/choice_heading.h"
#include "pages/study/shared/even_wrap_layout.h"
#include "pages/study/shared/load_failure_view.h"
#include "pages/study/subjects/course_grid_row_display.h"
#include "support/study_pages/course_list_loader.h"
#include "pages/study/subjects/subject_tiles.h"
#include "support/responsive/operations.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/responsive_layout.h"
#include "util/helpers/helpers.h"
#include "util/core/product_type.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace wf {
ListCoursesGridExt::ListCoursesGridExt(const std::vector<Course>& courses, std::function<void(const Course&)> onSelect,
                                       std::pair<QColor, QColor> colours, QWidget* parent)
    : QWidget(parent) {
  setObjectName("ListCoursesGridExt");
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(50, 0, 50, 0);
  // The tile builder shares ownership of this copy, so it does not depend on the caller's vector
  // outliving the constructor.
  const auto shown = std::make_shared<std::vector<Course>>(courses);
  grid_ = new PlatformGrid(
      [shown, onSelect, colours](int i) -> QWidget* {
        const Course& course = (*shown)[std::size_t(i)];
        // With five columns the colours alternate down as well as across: tile 0 takes the first
        // colour and tile 5, right below it, the second. With four columns, tiles 0 and 4 would
        // match.
        const QColor colour = SubjectTiles::wideUsesFirstColour(i) ? colours.first : colours.second;
        // The tap action holds its own copy of the course, not the reference into the shared list.
        auto* tile = new CourseGridRowDisplayExt(colour, course, [onSelect, course] { onSelect(course); });
        tile->setContentsMargins(6, 6, 6, 6);
        return tile;
      },
      int(shown->size()), kColumns, this);
  grid_->setMinColumnWidth(kMinTileWidth);
  box->addWidget(grid_);
}

// The title is read for the base class before detail_ takes over the pointer, so detail must not
// be null.
ListCoursesGridPage::ListCoursesGridPage(std::shared_ptr<ListCourseDetail> detail, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = detail->title, .backgroundColour = QColor(Qt::white)}, parent),
      detail_(std::move(detail)),
      colours_{PartnerParams::instance().primary500(), PartnerParams::instance().accent500()} {
  setObjectName("ListCoursesGridPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_);
  // Runs once control is back in the event loop, which leaves the creator time to connect to
  // loaded. The call is dropped if the page is gone by then.
  QTimer::singleShot(0, this, &ListCoursesGridPage::loadDataList);
}

void ListCoursesGridPage::loadDataList() {
  CourseListLoader::load(
      this, [this](std::vector<Course> courses) { showCourses(std::move(courses)); },
      [this](const QString&) { showFailure(); });
}

void ListCoursesGridPage::showCourses(std::vector<Course> courses) {
  courses_ = std::move(courses);
  loaded_ = true;
  status_->showContent(new PlatformView([this] { return narrowGrid(); }, [this] { return wideGrid(); }));
  emit loaded();
}

// Emits loaded as success does: the signal means that loading has ended, and hasFailed tells the
// outcome. The reason is not shown here, as the loader has already logged it.
void ListCoursesGridPage::showFailure() {
  failed_ = true;
  status_->showFailedView(new LoadFailureView(CourseListLoader::kFailureTitle, CourseListLoader::kFailureDetail));
  emit loaded();
}

QWidget* ListCoursesGridPage::narrowGrid() {
  QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false});
  scroll->setObjectName("CourseWrap");
  auto* sheet = new QWidget;
  sheet->setStyleSheet(QStringLiteral("background: white;"));
  auto* wrap = new EvenWrapLayout(QSize(CourseGridRowDisplay::kSize, CourseGridRowDisplay::kSize), 10, 10, sheet);
  wrap->setContentsMargins(0, 10, 0, 10);
  for (int i = 0; i < int(courses_.size()); ++i) {
    const Course& course = courses_[std::size_t(i)];
    // For i = 3, (3 + 1) / 2 = 2 is even and gives the first colour; for i = 5 the result is 3,
    // which gives the second.
    const QColor colour = SubjectTiles::narrowUsesFirstColour(i) ? colours_.first : colours_.second;
    wrap->addWidget(new CourseGridRowDisplay(colour, course, [this, course] { select(course); }));
  }
  setScrollContent(scroll, sheet);
  Operations::scrollConfig(scroll);
  return scroll;
}

QWidget* ListCoursesGridPage::wideGrid() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Wrapping: "Kindly select a subject" goes under the lead rather than widen the page.
  QLabel* heading = textLabel(
      choiceHeadingText(ProductType::instance().examBody + " Study Materials   -", " Kindly select a subject"),
      {.colour = Qt::black, .wrap = true, .name = "GridHeading"}, box);
  heading->setTextFormat(Qt::RichText);
  auto* headingRoom = new QVBoxLayout;
  headingRoom->setContentsMargins(50, 20, 50, 20);
  headingRoom->addWidget(heading);
  column->addLayout(headingRoom);
  // The stretch of 1 gives the grid the height that the heading leaves over.
  column->addWidget(new ListCoursesGridExt(
                        courses_, [this](const Course& c) { select(c); }, colours_),
                    1);
  return box;
}

void ListCoursesGridPage::select(const Course& course) {
  if (!SubjectTiles::opensFromGrid(course)) {
    Helpers::showMessage(this, SubjectTiles::kNoTopicsMessage);
    return;
  }
  // The action is optional: without one, a tap on a subject with topics does nothing.
  if (detail_->onSelect) detail_->onSelect(this, course);
}

}  // namespace wf
