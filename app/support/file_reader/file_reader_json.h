// Reader of the packaged content files of one content type. Every read runs on the thread
// pool and completes its QFuture with the records, in file order, or fails with ContentError:
// - a file that cannot be loaded or decrypted is logged ("Error loading file, " path ": " error);
//   getTopics then gives an empty list, getQuestion gives none (logging "Error finding
//   question: " error), listCoursesWithSessions leaves out the subject of a sessions file,
//   every other read fails;
// - a file that is not a JSON array of the expected records fails the read (getQuestion: none;
//   listCoursesWithSessions: that subject is left out);
// - a file is read only if it is a regular file within AssetBundle::kMaxFileBytes;
// - a content type that is not [a-z0-9_]+ naming a content folder fails the read.
// Nothing is cached: each call loads, decrypts and parses its files again.
#pragma once

#include "support/file_reader/content_files.h"
#include "support/file_reader/file_reader.h"

#include <QFuture>

namespace wf {

class FileReaderJson : public FileReader {
 public:
  explicit FileReaderJson(QString contentType);

  const QString& baseFolder() const { return ContentFiles::kBaseFolder; }
  // The synchronous reads behind this reader (for code already on a worker thread).
  const ContentFiles& files() const { return files_; }

  QFuture<std::vector<Course>> listCourses() const;
  QFuture<std::vector<CourseSession>> listCourseSessions(int courseId) const;
  QFuture<std::vector<Topic>> getTopics(int courseId) const;
  QFuture<std::vector<Question>> listQuestions(int sessionId) const;
  QFuture<std::vector<Classification>> listClasses() const;
  QFuture<std::vector<TopicClassification>> listTopicClasses(std::optional<int> classId = std::nullopt) const;

  QFuture<Course> getCourse(int courseId) const;                               // fails when absent
  QFuture<CourseSession> getCourseSession(int courseId, int sessionId) const;  // fails when absent
  QFuture<std::optional<Question>> getQuestion(int sessionId, int questionId) const;
  // The subject's questions whose id is listed, in session order then file order.
  QFuture<std::vector<Question>> getQuestionsForIds(int courseId, const QList<int>& ids) const;
  QFuture<int> getSumQuestionsCountForCourseId(int courseId) const;
  // The subjects with their sessions filled in, one file after another (ContentFiles says what
  // of them and what is left out).
  QFuture<CourseListing> listCoursesWithSessions() const;

 private:
  ContentFiles files_;
};

}  // namespace wf
