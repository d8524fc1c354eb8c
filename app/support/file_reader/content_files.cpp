/*
 * Turns content files into model objects. A typed read builds its path, which checks the content
 * type, then loads the bytes, decrypts them where asked, and parses a JSON array record by record.
 * Read and parse failures are rethrown as ContentError naming the file, so callers have one type
 * to catch; getQuestion instead logs them and returns none. Subject lists cut the long texts out
 * before parsing, while CourseSessionsFile indexes the sessions by id and parses one on demand.
 */
#include "support/file_reader/content_files.h"

#include "support/file_reader/content_error.h"
#include "support/file_reader/content_type_guard.h"
#include "support/file_reader/mcrypt.h"
#include "util/core/asset_bundle.h"
#include "util/core/json.h"
#include "util/core/json_scan.h"
#include "util/core/log.h"

#include <QSet>

#include <climits>

namespace wf {
namespace {

// The load result is required: a file that cannot be loaded fails the read.
QByteArray requireFile(const QString& path, bool decrypt) {
  // loadFileBytes has already logged the cause and returned none, so the error thrown here can
  // name only the path.
  auto bytes = ContentFiles::loadFileBytes(path, decrypt);
  if (!bytes) throw ContentError("Content file could not be loaded: " + path);
  return std::move(*bytes);
}

template <class T>
T readElement(const QString& path, std::size_t index, const Json& element) {
  try {
    return T::fromJson(element);
  } catch (const std::exception& e) {
    // The position is 0-based: a bad third record reads as "element 2" after the path.
    throw ContentError(path + ": element " + QString::number(index) + ": " + e.what());
  }
}

template <class T>
std::vector<T> readArray(const QString& path, const QByteArray& text) {
  Json doc;
  try {
    doc = parseJson(text);
  } catch (const JsonError& e) {
    throw ContentError(path + ": " + e.what());
  }
  if (!doc.is_array())
    throw ContentError(path + ": expected a JSON array, got " + QString::fromStdString(jsonKind(doc)));
  std::vector<T> out;
  out.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) out.push_back(readElement<T>(path, i, doc[i]));
  return out;
}

// The first `limit` records, the others only passed over; all of them when limit is negative.
template <class T>
std::vector<T> readFirstElements(const QString& path, const QByteArray& text, qsizetype limit) {
  std::vector<T> out;
  try {
    const std::vector<JsonSpan> spans = jsonArrayElements(text, limit);
    out.reserve(spans.size());
    // parseJson runs inside this try, so broken text in a record is reported with the path alone.
    // A record that parses but does not fit its type gets its index from readElement, whose
    // ContentError is not a JsonError and passes through.
    for (std::size_t i = 0; i < spans.size(); ++i) out.push_back(readElement<T>(path, i, parseJson(spans[i].in(text))));
  } catch (const JsonError& e) {
    throw ContentError(path + ": " + e.what());
  }
  return out;
}

// What the subject list shows of a session: its year and counts, not its texts.
const std::vector<std::string_view> kSessionTexts{"passages", "instructions", "questions"};

}  // namespace

QString ContentFiles::path(const QString& rest) const {
  // Checked on each call, before the type enters a path. With type "abc",
  // "/questions/courses.json" becomes "assets/content/abc/questions/courses.json".
  requireContentFolder(contentType_);
  return kBaseFolder + contentType_ + rest;
}

namespace {

// The plaintext of a file that was read. Plaintext is read as UTF-8 with malformed sequences
// replaced, never refused.
QByteArray decoded(QByteArray bytes, bool decrypt) {
  // Decryption comes first because only the plaintext is meant to be UTF-8. The round trip through
  // QString, which puts in the replacement characters, is made only for bytes that fail the check.
  if (decrypt) bytes = MCrypt::instance().decryptFileBytes(bytes);
  if (!QByteArrayView(bytes).isValidUtf8()) bytes = QString::fromUtf8(bytes).toUtf8();
  return bytes;
}

}  // namespace

std::optional<QByteArray> ContentFiles::loadFileBytes(const QString& path, bool decrypt) {
  try {
    WholeFile file = AssetBundle::read(path);
    // Both throws are caught just below, so a missing file, a failed read and a failed decryption
    // end alike: one log line and no bytes.
    if (file.outcome == WholeFile::Outcome::Missing) throw ContentError("Unable to load asset");
    if (!file.read()) throw ContentError("Unable to load asset: the file " + file.reason);
    return decoded(std::move(file.bytes), decrypt);
  } catch (const std::exception& e) {
    log("Error loading file, " + path + ": " + e.what());
    return std::nullopt;
  }
}

std::vector<Course> ContentFiles::listCourses() const {
  const QString file = path("/questions/courses.json");
  return readArray<Course>(file, requireFile(file, true));
}

QString ContentFiles::sessionsPath(int courseId) const {
  return path("/questions/course_" + QString::number(courseId) + "_sessions.json");
}

std::vector<CourseSession> ContentFiles::listCourseSessions(int courseId) const {
  const QString file = sessionsPath(courseId);
  return readArray<CourseSession>(file, requireFile(file, true));
}

std::vector<CourseSession> ContentFiles::listCourseSessionSummaries(int courseId) const {
  const QString file = sessionsPath(courseId);
  QByteArray summaries;
  try {
    // The named members are cut from the text before parsing, so CourseSession::fromJson sees
    // sessions without them.
    summaries = jsonArrayWithout(requireFile(file, true), kSessionTexts);
  } catch (const JsonError& e) {
    throw ContentError(file + ": " + e.what());
  }
  return readArray<CourseSession>(file, summaries);
}

CourseSessionsFile ContentFiles::openCourseSessions(int courseId) const {
  const QString file = sessionsPath(courseId);
  return CourseSessionsFile(file, requireFile(file, true));
}

// Each span is resolved against text_ whenever it is used, so text_ must stay as it was when the
// spans were taken.
CourseSessionsFile::CourseSessionsFile(QString path, QByteArray text) : path_(std::move(path)), text_(std::move(text)) {
  std::vector<JsonSpan> spans;
  try {
    spans = jsonArrayElements(text_);
  } catch (const JsonError& e) {
    throw ContentError(path_ + ": " + e.what());
  }
  for (const JsonSpan& span : spans) {
    // An element without a readable id cannot be asked for; the others still can.
    try {
      const std::optional<JsonSpan> id = jsonObjectMember(text_, span, "id");
      if (!id) continue;
      // When an id repeats, the first element wins, as try_emplace leaves an existing entry alone.
      if (const auto value = jsonToInteger(parseJson(id->in(text_)), INT_MIN, INT_MAX))
        where_.try_emplace(int(*value), span);
    } catch (const JsonError&) {
    }
  }
}

std::optional<CourseSession> CourseSessionsFile::session(int id) const {
  const auto at = where_.find(id);
  if (at == where_.end()) return std::nullopt;
  try {
    // The record is turned into a session only now, so one that does not fit the type fails when
    // it is asked for, not when the file is opened.
    return CourseSession::fromJson(parseJson(at->second.in(text_)));
  } catch (const std::exception& e) {
    throw ContentError(path_ + ": session " + QString::number(id) + ": " + e.what());
  }
}

std::vector<Topic> ContentFiles::getTopics(int courseId) const {
  const QString file = path("/questions/course_" + QString::number(courseId) + "_topics.json");
  // A subject without a topics file has no topics yet; one whose file does not read is a
  // failure, never shown as empty.
  WholeFile read = AssetBundle::read(file);
  // The bundle is read directly because loadFileBytes returns none for a missing file and a
  // damaged one alike, and the two must part here.
  if (read.outcome == WholeFile::Outcome::Missing) return {};
  if (!read.read()) throw ContentError("Content file could not be loaded: " + file + ": the file " + read.reason);
  QByteArray text;
  try {
    text = decoded(std::move(read.bytes), true);
  } catch (const std::exception& e) {
    throw ContentError("Content file could not be loaded: " + file + ": " + e.what());
  }
  return readArray<Topic>(file, text);
}

std::vector<Question> ContentFiles::listQuestions(int sessionId) const {
  const QString file = path("/questions/course_session_" + QString::number(sessionId) + "_questions.json");
  return readArray<Question>(file, requireFile(file, true));
}

std::vector<Question> ContentFiles::listFirstQuestions(int sessionId, int n) const {
  const QString file = path("/questions/course_session_" + QString::number(sessionId) + "_questions.json");
  // A negative limit means all, so an n of 0 or less becomes -1; passing 0 on would ask for no
  // records.
  return readFirstElements<Question>(file, requireFile(file, true), n > 0 ? n : -1);
}

std::vector<Classification> ContentFiles::listClasses() const {
  const QString file = path("/questions/classes.json");
  // Read without decryption, as topic_classes.json is: both are taken as plain JSON.
  return readArray<Classification>(file, requireFile(file, false));
}

std::vector<TopicClassification> ContentFiles::listTopicClasses(std::optional<int> classId) const {
  const QString file = path("/questions/topic_classes.json");
  auto links = readArray<TopicClassification>(file, requireFile(file, false));
  if (classId) std::erase_if(links, [&](const TopicClassification& l) { return l.classification_id != *classId; });
  return links;
}

Course ContentFiles::getCourse(int courseId) const {
  // The loop variable refers into the temporary vector, which lives until the loop ends, so the
  // match can be moved out instead of copied.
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
    // Thrown to the catch below, so an unknown id and an unreadable file both end as a log line
    // and none.
    throw ContentError("No question " + QString::number(questionId) + " in session " + QString::number(sessionId));
  } catch (const std::exception& e) {
    log(QString("Error finding question: ") + e.what());
    return std::nullopt;
  }
}

std::vector<Question> ContentFiles::getQuestionsForIds(int courseId, const QList<int>& ids) const {
  // The set drops repeated ids. Results follow session and file order: for ids 7, 3, 7 with
  // question 3 stored first, the result is 3, 7. An id that is not found is simply absent.
  const QSet<int> wanted(ids.begin(), ids.end());
  std::vector<Question> out;
  // Every session's file is read, even once all ids are found, and one that cannot be read fails
  // the whole call.
  for (const auto& session : listCourseSessions(courseId))
    for (auto& question : listQuestions(session.id))
      if (wanted.contains(question.id)) out.push_back(std::move(question));
  return out;
}

int ContentFiles::getSumQuestionsCountForCourseId(int courseId) const {
  int sum = 0;
  // Adds the counts stated in the sessions file and opens no question file: sessions stating 40
  // and 35 give 75.
  for (const auto& session : listCourseSessionSummaries(courseId)) sum += session.questions_count;
  return sum;
}

CourseListing ContentFiles::listCoursesWithSessions() const {
  CourseListing listing;
  // This read stands outside the try, so a failure of the subject file itself reaches the caller.
  for (Course& course : listCourses()) {
    try {
      course.course_sessions = listCourseSessionSummaries(course.id);
    } catch (const ContentError& e) {
      // One damaged file hides its own subject only.
      log(QStringLiteral("Subject list: %1 is left out: %2").arg(course.course_code, e.message()));
      // This moves the course away, so the log line that reads course_code has to stand before it.
      listing.leftOut.push_back({std::move(course), e.message()});
      continue;
    }
    listing.courses.push_back(std::move(course));
  }
  return listing;
}

}  // namespace wf
