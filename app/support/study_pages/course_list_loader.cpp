/*
 * Starts the subject read on the main content folder and ties its outcome to the page through
 * BackgroundOp::follow.
 */
#include "support/study_pages/course_list_loader.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "util/helpers/background_op.h"

namespace wf {

// Both callbacks are copied into the lambdas, so the caller need not keep them. The failure lambda
// drops its first argument and passes on the reason alone; the page supplies its own wording, such
// as kFailureTitle.
void CourseListLoader::load(QObject* page, std::function<void(std::vector<Course>)> onLoaded,
                            std::function<void(const QString& reason)> onFailed) {
  // Always the main folder, whatever content type the page's argument carries.
  BackgroundOp::follow(
      page, FileReader::forMain().listCourses(),
      [onLoaded](std::vector<Course> courses) { onLoaded(std::move(courses)); },
      {"Subject list could not be loaded", [onFailed](const QString&, const QString& reason) { onFailed(reason); }});
}

}  // namespace wf
