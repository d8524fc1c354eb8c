/*
 * Looks up a subject's icon by its course code, with a fixed glyph for topic rows when none is
 * found.
 */
#include "pages/study/subjects/subject_tiles.h"

#include "pages/select_exam_course/course_row_display.h"

namespace wf {

std::optional<QString> SubjectTiles::icon(const Course& course) {
  return CourseRowDisplay::tableIcon(course.course_code);
}

QString SubjectTiles::topicRowIcon(const Course& course) { return icon(course).value_or(QStringLiteral("menu_book")); }

}  // namespace wf
