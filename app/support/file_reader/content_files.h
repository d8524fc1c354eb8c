// Synchronous reads of the content files of one content type: locate, load, decrypt, parse.
// Nothing is cached; every call goes back to the asset bundle. FileReaderJson runs these on
// the thread pool; code that is already on a worker thread may call them directly.
// Failures throw ContentError (see FileReaderJson for which reads fail and which do not).
#pragma once

#include "models/classification.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/question.h"
#include "models/topic.h"
#include "models/topic_classification.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace wf {

class ContentFiles {
 public:
  static inline const QString kBaseFolder = QStringLiteral("assets/content/");

  explicit ContentFiles(QString contentType) : contentType_(std::move(contentType)) {}

  // The asset path of a file of this content type ("/questions/courses.json" -> full path).
  // Throws ContentError when the content type is not a content folder.
  QString path(const QString& rest) const;

  // The file's bytes, decrypted when asked, as UTF-8 (malformed sequences replaced); none (after
  // the log line "Error loading file, ...") when it cannot be loaded or decrypted.
  static std::optional<QByteArray> loadFileBytes(const QString& path, bool decrypt = true);

  std::vector<Course> listCourses() const;
  std::vector<CourseSession> listCourseSessions(int courseId) const;
  std::vector<Topic> getTopics(int courseId) const;  // empty when the file cannot be loaded
  std::vector<Question> listQuestions(int sessionId) const;
  std::vector<Classification> listClasses() const;
  std::vector<TopicClassification> listTopicClasses(std::optional<int> classId = std::nullopt) const;

  Course getCourse(int courseId) const;
  CourseSession getCourseSession(int courseId, int sessionId) const;
  std::optional<Question> getQuestion(int sessionId, int questionId) const;  // never throws
  std::vector<Question> getQuestionsForIds(int courseId, const QList<int>& ids) const;
  int getSumQuestionsCountForCourseId(int courseId) const;
  std::vector<Course> listCoursesWithTopicsAndSessions() const;

 private:
  QString contentType_;
};

}  // namespace wf
