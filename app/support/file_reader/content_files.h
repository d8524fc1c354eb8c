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

#include "util/core/json_scan.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace wf {

// A subject the list leaves out: its sessions file could not be read.
struct LeftOutSubject {
  Course course;
  QString reason;
};

// The subjects that can be chosen, each with its sessions (their years and counts, without
// their passages and instructions), and the subjects left out.
struct CourseListing {
  std::vector<Course> courses;
  std::vector<LeftOutSubject> leftOut;
};

// A subject's sessions file, read and decrypted once; its sessions are parsed one by one as
// they are asked for, the others only passed over.
class CourseSessionsFile {
 public:
  // Throws ContentError when the text is not a JSON array.
  CourseSessionsFile(QString path, QByteArray text);
  // The session of that id with everything the file gives it; none when the file has none.
  // Throws ContentError when its element does not read.
  std::optional<CourseSession> session(int id) const;

 private:
  QString path_;
  QByteArray text_;
  std::map<int, JsonSpan> where_;  // session id -> its element
};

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
  // The same without the sessions' passages, instructions and questions, which are read past.
  std::vector<CourseSession> listCourseSessionSummaries(int courseId) const;
  CourseSessionsFile openCourseSessions(int courseId) const;
  std::vector<Topic> getTopics(int courseId) const;  // empty when the file cannot be loaded
  std::vector<Question> listQuestions(int sessionId) const;
  // The first n in file order (all when n is 0 or less); the rest of the file is passed over
  // by its brackets, not read.
  std::vector<Question> listFirstQuestions(int sessionId, int n) const;
  std::vector<Classification> listClasses() const;
  std::vector<TopicClassification> listTopicClasses(std::optional<int> classId = std::nullopt) const;

  Course getCourse(int courseId) const;
  CourseSession getCourseSession(int courseId, int sessionId) const;
  std::optional<Question> getQuestion(int sessionId, int questionId) const;  // never throws
  std::vector<Question> getQuestionsForIds(int courseId, const QList<int>& ids) const;
  int getSumQuestionsCountForCourseId(int courseId) const;
  // Fails when the subject file cannot be read; a subject whose sessions file cannot be read
  // is left out (logged) and the others are listed.
  CourseListing listCoursesWithSessions() const;

 private:
  QString sessionsPath(int courseId) const;
  QString contentType_;
};

}  // namespace wf
