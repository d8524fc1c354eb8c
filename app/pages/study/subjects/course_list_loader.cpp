/*
 * Reads the course list in the background and hands the courses, or the logged reason for a
 * failure, to the page's callbacks.
 */
#include "pages/study/subjects/course_list_loader.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "util/core/log.h"

namespace wf {

// The page is the context of both handlers, so they are dropped if it is destroyed first.
void CourseListLoader::load(QObject* page, std::function<void(std::vector<Course>)> onLoaded,
                            std::function<void(const QString& reason)> onFailed) {
  // Always the main folder, whatever content type the page's argument carries.
  FileReader::forMain()
      .listCourses()
      .then(page, [onLoaded](std::vector<Course> courses) { onLoaded(std::move(courses)); })
      .onFailed(page, [onFailed](const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        log("Subject list could not be loaded: " + reason);
        onFailed(reason);
      });
}

}  // namespace wf
