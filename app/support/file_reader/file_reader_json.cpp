/*
 * Gives the synchronous reads of ContentFiles an asynchronous form, and defines the factories that
 * choose the content folder. A read copies its arguments into a task, hands it to Qt's thread pool
 * and returns a future at once. A ContentError thrown in the task is kept in the future and
 * rethrown where the result is asked for. Reads started one after another may finish in either
 * order.
 */
#include "support/file_reader/file_reader_json.h"

#include "util/core/product_type.h"

#include <QtConcurrent/QtConcurrentRun>

namespace wf {

// The base and files_ each get the same name, so contentType() names the folder that is read.
FileReaderJson::FileReaderJson(QString contentType) : FileReader(contentType), files_(contentType) {}

FileReaderJson FileReader::forMain() { return FileReaderJson(ProductType::instance().mainContentFolder); }
FileReaderJson FileReader::forLiterature() { return FileReaderJson(ProductType::instance().literatureContentFolder); }
// A bad type still gives a reader here; it comes to light only when a read builds its path.
FileReaderJson FileReader::contentType(const QString& type) { return FileReaderJson(type); }
FileReaderJson FileReader::examContentId(std::optional<int> id) {
  const auto& product = ProductType::instance();
  return FileReaderJson(id == product.literatureContentId ? product.literatureContentFolder
                                                          : product.mainContentFolder);
}

// Each read works on its own copy of the reader, so the caller's object may go away.
QFuture<std::vector<Course>> FileReaderJson::listCourses() const {
  return QtConcurrent::run([f = files_] { return f.listCourses(); });
}

QFuture<std::vector<CourseSession>> FileReaderJson::listCourseSessions(int courseId) const {
  return QtConcurrent::run([f = files_, courseId] { return f.listCourseSessions(courseId); });
}

QFuture<std::vector<Topic>> FileReaderJson::getTopics(int courseId) const {
  return QtConcurrent::run([f = files_, courseId] { return f.getTopics(courseId); });
}

QFuture<std::vector<Question>> FileReaderJson::listQuestions(int sessionId) const {
  return QtConcurrent::run([f = files_, sessionId] { return f.listQuestions(sessionId); });
}

QFuture<std::vector<Classification>> FileReaderJson::listClasses() const {
  return QtConcurrent::run([f = files_] { return f.listClasses(); });
}

QFuture<std::vector<TopicClassification>> FileReaderJson::listTopicClasses(std::optional<int> classId) const {
  return QtConcurrent::run([f = files_, classId] { return f.listTopicClasses(classId); });
}

QFuture<Course> FileReaderJson::getCourse(int courseId) const {
  return QtConcurrent::run([f = files_, courseId] { return f.getCourse(courseId); });
}

QFuture<CourseSession> FileReaderJson::getCourseSession(int courseId, int sessionId) const {
  return QtConcurrent::run([f = files_, courseId, sessionId] { return f.getCourseSession(courseId, sessionId); });
}

QFuture<std::optional<Question>> FileReaderJson::getQuestion(int sessionId, int questionId) const {
  // ContentFiles::getQuestion catches its own failures, so this future yields none where the other
  // reads would rethrow.
  return QtConcurrent::run([f = files_, sessionId, questionId] { return f.getQuestion(sessionId, questionId); });
}

QFuture<std::vector<Question>> FileReaderJson::getQuestionsForIds(int courseId, const QList<int>& ids) const {
  // ids arrives by reference but is captured by value, as the caller's list may be gone when the
  // task runs.
  return QtConcurrent::run([f = files_, courseId, ids] { return f.getQuestionsForIds(courseId, ids); });
}

QFuture<int> FileReaderJson::getSumQuestionsCountForCourseId(int courseId) const {
  return QtConcurrent::run([f = files_, courseId] { return f.getSumQuestionsCountForCourseId(courseId); });
}

QFuture<CourseListing> FileReaderJson::listCoursesWithSessions() const {
  // A damaged sessions file does not fail this future; its subject is found in leftOut of the
  // result.
  return QtConcurrent::run([f = files_] { return f.listCoursesWithSessions(); });
}

}  // namespace wf
