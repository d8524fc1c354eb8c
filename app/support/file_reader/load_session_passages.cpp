/*
 * Looks up the library's copies of sessions whose questions lack their texts. collect walks the
 * questions and asks librarySession for each session not yet supplied or gathered. librarySession
 * keeps what it finds by subject, then by session, and keeps failures too, so later calls on the
 * same object try nothing twice. This state changes without a lock, so two threads must not share
 * an object.
 */
#include "support/file_reader/load_session_passages.h"

#include "util/core/log.h"

namespace wf {
namespace {

bool carriesTexts(const CourseSession& session) {
  return (session.passages && !session.passages->empty()) || (session.instructions && !session.instructions->empty());
}

// The session in hand serves as it is when it has texts, or when it has both lists, if empty, as
// the library's sessions files give them (a stored or received copy has neither).
bool suppliesTexts(const CourseSession& session) {
  return carriesTexts(session) || (session.passages && session.instructions);
}

}  // namespace

SessionPassagesPtr LoadSessionPassages::collect(int courseId, const std::optional<CourseSession>& own,
                                                const std::vector<Question>& questions, const ContentFiles& files) {
  std::shared_ptr<SessionPassages> out;
  for (const Question& question : questions) {
    const int sessionId = question.course_session_id;
    // With questions of sessions 7, 7 and 9 and an own session 7 that has its texts, only 9 is
    // looked up.
    if (own && own->id == sessionId && suppliesTexts(*own)) continue;
    if (out && out->sessions.contains(sessionId)) continue;
    const CourseSession* library = librarySession(courseId, sessionId, files);
    if (!library || !carriesTexts(*library)) continue;
    if (!out) out = std::make_shared<SessionPassages>();
    CourseSession kept = *library;
    // Only the copy is stripped; the cached session stays whole for callers of session().
    kept.questions.reset();
    kept.course.reset();
    out->sessions.emplace(sessionId, std::move(kept));
  }
  return out;
}

const CourseSession* LoadSessionPassages::librarySession(int courseId, int sessionId, const ContentFiles& files) {
  auto [course, fresh] = courses_.try_emplace(courseId);
  Library& library = course->second;
  if (fresh) {
    try {
      library.file.emplace(files.openCourseSessions(courseId));
    } catch (const std::exception& e) {
      library.failure = QString::fromUtf8(e.what());
    }
  }
  // The entry stays empty when parsing throws or finds nothing, so first is true only once per
  // session.
  auto [session, first] = library.sessions.try_emplace(sessionId);
  QString why = library.failure;
  if (first && library.file) {
    try {
      session->second = library.file->session(sessionId);
      if (session->second) ++parsed_;
    } catch (const std::exception& e) {
      why = QString::fromUtf8(e.what());
    }
  }
  // Map nodes do not move, so this pointer outlasts later insertions, but not this object.
  if (session->second) return &*session->second;
  if (reported_.insert({courseId, sessionId}).second)
    log(QStringLiteral("Session %1 of subject %2 is not in the content library%3; its questions show without "
                       "passages or instructions")
            .arg(sessionId)
            .arg(courseId)
            .arg(why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
  return nullptr;
}

}  // namespace wf
