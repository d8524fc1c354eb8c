#include "support/file_reader/content_files.h"

#include "support/file_reader/content_error.h"
#include "support/file_reader/content_type_guard.h"
#include "support/file_reader/mcrypt.h"
#include "util/core/asset_bundle.h"
#include "util/core/json.h"
#include "util/core/log.h"

#include <QSet>

namespace wf {
namespace {

// The load result is required: a file that cannot be loaded fails the read.
QByteArray requireFile(const QString& path, bool decrypt) {
  auto bytes = ContentFiles::loadFileBytes(path, decrypt);
  if (!bytes) throw ContentError("Content file could not be loaded: " + path);
  return std::move(*bytes);
}

template <class T>
std::vector<T> readArray(const QString& path, const QByteArray& text) {
  Json doc;
  try {
    doc = parseJson(text);
  } catch (const JsonError& e) {
    throw ContentError(path + ": " + e.what());
  }
  if (!doc.is_array()) throw ContentError(path + ": expected a JSON array, got " + QString::fromStdString(jsonKind(doc)));
  std::vector<T> out;
  out.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    try {
      out.push_back(T::fromJson(doc[i]));
    } catch (const std::exception& e) {
      throw ContentError(path + ": element " + QString::number(i) + ": " + e.what());
    }
  }
  return out;
}

}  // namespace

QString ContentFiles::path(const QString& rest) const {
  requireContentFolder(contentType_);
  return kBaseFolder + contentType_ + rest;
}

std::optional<QByteArray> ContentFiles::loadFileBytes(const QString& path, bool decrypt) {
  try {
    auto bytes = AssetBundle::readBytes(path);
    if (!bytes) throw ContentError("Unable to load asset");
    if (decrypt) bytes = MCrypt::instance().decryptFileBytes(*bytes);
    // Plaintext is read as UTF-8 with malformed sequences replaced, never refused.
    if (!QByteArrayView(*bytes).isValidUtf8()) bytes = QString::fromUtf8(*bytes).toUtf8();
    return bytes;
  } catch (const std::exception& e) {
    log("Error loading file, " + path + ": " + e.what());
    return std::nullopt;
  }
}

std::vector<Course> ContentFiles::listCourses() const {
  const QString file = path("/questions/courses.json");
  return readArray<Course>(file, requireFile(file, true));
}

std::vector<CourseSession> ContentFiles::listCourseSessions(int courseId) const {
  const QString file = path("/questions/course_" + QString::number(courseId) + "_sessions.json");
  return readArray<CourseSession>(file, requireFile(file, true));
}

std::vector<Topic> ContentFiles::getTopics(int courseId) const {
  const QString file = path("/questions/course_" + QString::number(courseId) + "_topics.json");
  auto text = loadFileBytes(file, true);
  if (!text) return {};
  return readArray<Topic>(file, *text);
}

std::vector<Question> ContentFiles::listQuestions(int sessionId) const {
  const QString file = path("/questions/course_session_" + QString::number(sessionId) + "_questions.json");
  return readArray<Question>(file, requireFile(file, true));
}

std::vector<Classification> ContentFiles::listClasses() const {
  const QString file = path("/questions/classes.json");
  return readArray<Classification>(file, requireFile(file, false));
}

std::vector<TopicClassification> ContentFiles::listTopicClasses(std::optional<int> classId) const {
  const QString file = path("/questions/topic_classes.json");
  auto links = readArray<TopicClassification>(file, requireFile(file, false));
  if (classId)
    std::erase_if(links, [&](const TopicClassification& l) { return l.classification_id != *classId; });
  return links;
}

Course ContentFiles::getCourse(int courseId) const {
  for (auto& course : listCourses())
    if (course.id == courseId) return std::move(course);
  throw ContentError("No subject " + QString::number(courseId) + " in the content type \"" + contentType_ + "\"");
}

CourseSession ContentFiles::getCourseSession(int courseId, int sessionId) const {
  for (auto& session : listCourseSessions(courseId))
    if (session.id == sessionId) return std::move(session);
  throw ContentError("No session " + QString::number(sessionId) + " in subject " + QString::number(courseId));
}

std::optional<Question> ContentFiles::getQuestion(int sessionId, int questionId) const {
  try {
    for (auto& question : listQuestions(sessionId))
      if (question.id == questionId) return std::move(question);
    throw ContentError("No question " + QString::number(questionId) + " in session " + QString::number(sessionId));
  } catch (const std::exception& e) {
    log(QString("Error finding question: ") + e.what());
    return std::nullopt;
  }
}

std::vector<Question> ContentFiles::getQuestionsForIds(int courseId, const QList<int>& ids) const {
  const QSet<int> wanted(ids.begin(), ids.end());
  std::vector<Question> out;
  for (const auto& session : listCourseSessions(courseId))
    for (auto& question : listQuestions(session.id))
      if (wanted.contains(question.id)) out.push_back(std::move(question));
  return out;
}

int ContentFiles::getSumQuestionsCountForCourseId(int courseId) const {
  int sum = 0;
  for (const auto& session : listCourseSessions(courseId)) sum += session.questions_count;
  return sum;
}

std::vector<Course> ContentFiles::listCoursesWithTopicsAndSessions() const {
  auto courses = listCourses();
  for (auto& course : courses) {
    course.course_sessions = listCourseSessions(course.id);
    course.topics = getTopics(course.id);
  }
  return courses;
}

}  // namespace wf
