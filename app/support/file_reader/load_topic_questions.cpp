/*
 * Collects the questions a topic refers to, spread over several session files. gather does the
 * work synchronously on its arguments alone; getTopicQuestionsByCourse runs it on the thread pool.
 */
#include "support/file_reader/load_topic_questions.h"

#include "support/file_reader/content_error.h"
#include "util/core/log.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace wf {

LoadTopicQuestions::LoadTopicQuestions(FileReaderJson reader, Topic topic, int maxQuestions)
    : reader_(std::move(reader)), topic_(std::move(topic)), maxQuestions_(maxQuestions) {}

std::vector<Question> LoadTopicQuestions::gather(const ContentFiles& files, const Topic& topic, int maxQuestions,
                                                 QList<int>* unreadable) {
  const std::vector<QuestionIdentifier> none;
  const auto& ids = topic.question_ids ? *topic.question_ids : none;
  // Ids are pooled over the sessions: one listed under session 3 also matches in the file of
  // session 5, if that is read.
  QSet<int> wanted;
  for (const auto& id : ids) wanted.insert(id.id);

  std::vector<Question> out;
  QSet<int> seenSessions;
  for (const auto& id : ids) {
    if (seenSessions.contains(id.course_session_id)) continue;
    seenSessions.insert(id.course_session_id);
    std::vector<Question> questions;
    try {
      questions = files.listQuestions(id.course_session_id);
    } catch (const ContentError& e) {
      // One damaged file hides its own session only.
      log(QStringLiteral("Topic %1: the questions of session %2 are left out: %3")
              .arg(topic.id)
              .arg(id.course_session_id)
              .arg(e.message()));
      // The caller may pass one list for several topics, so a session already in it is not added
      // again.
      if (unreadable && !unreadable->contains(id.course_session_id)) unreadable->append(id.course_session_id);
      continue;
    }
    for (auto& question : questions)
      if (wanted.contains(question.id)) out.push_back(std::move(question));
  }
  // A negative maximum counts as 0; cast directly, it would become a huge limit. With 5 found and
  // a maximum of 3, the last 2 go.
  const std::size_t limit = std::size_t(std::max(maxQuestions, 0));
  if (out.size() > limit) out.erase(out.begin() + qsizetype(limit), out.end());
  return out;
}

QFuture<std::vector<Question>> LoadTopicQuestions::getTopicQuestionsByCourse() const {
  // Captured by value, so the job does not depend on this object's lifetime.
  return QtConcurrent::run(
      [f = reader_.files(), topic = topic_, max = maxQuestions_] { return gather(f, topic, max); });
}

}  // namespace wf
