/*
 * Lists the loaded subjects as tappable rows. The constructor queues the load, whose result
 * reaches showCourses or showFailure; both record the outcome before they emit loaded, so a slot
 * can read the flags. The list asks item for each row by its position in courses_, and a tap ends
 * in the action of the page's argument.
 */
#include "pages/study/subjects/list_courses_page.h"

#include "components/status_switch.h"
#include "components/tap_card.h"
#include "pages/select_exam_course/course_row_display.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/study_pages/course_list_loader.h"
#include "support/responsive/platform_widgets.h"
#include "util/partners/partner_params.h"

#include <QTimer>
#include <QVBoxLayout>

namespace wf {

ListCoursesPage::ListCoursesPage(std::shared_ptr<ListCourseDetail> detail, QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = detail->title}, parent), detail_(std::move(detail)) {
  setObjectName("ListCoursesPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  column->addWidget(status_);
  // Deferred to the event loop, so that whoever creates the page can connect to loaded first.
  QTimer::singleShot(0, this, &ListCoursesPage::loadDataList);
}

void ListCoursesPage::loadDataList() {
  CourseListLoader::load(
      this, [this](std::vector<Course> courses) { showCourses(std::move(courses)); },
      [this](const QString&) { showFailure(); });
}

void ListCoursesPage::showCourses(std::vector<Course> courses) {
  // Filled before the list is made, because the list takes its length from here and item reads
  // from it.
  courses_ = std::move(courses);
  loaded_ = true;
  status_->showContent(PlatformWidgets::platformListType([this](int i) { return item(i); }, int(courses_.size()), 3));
  emit loaded();
}

void ListCoursesPage::showFailure() {
  failed_ = true;
  status_->showFailedView(new LoadFailureView(CourseListLoader::kFailureTitle, CourseListLoader::kFailureDetail));
  emit loaded();
}

// The index must lie within courses_. The tap action keeps a copy of the course and does not look
// it up again.
QWidget* ListCoursesPage::item(int index) {
  const Course course = courses_[std::size_t(index)];
  const int radius = PlatformWidgets::platformWidgetParameters(3, 15);
  auto* card = new TapCard({.fill = PartnerParams::instance().primary50(), .radius = radius, .outerMargin = 4},
                           [this, course] { select(course); });
  card->setObjectName("CourseListRow");
  card->setProperty("courseId", course.id);
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(14, 14, 14, 14);
  auto* row = new CourseRowDisplay(course, "chevron_right", card);
  // The row covers the inside of the card, so it lets the mouse through for the card to see the
  // tap.
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->addWidget(row);
  return card;
}

void ListCoursesPage::select(const Course& course) {
  if (detail_->onSelect) detail_->onSelect(this, course);
}

}  // namespace wf
