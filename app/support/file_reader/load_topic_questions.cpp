#include "support/file_reader/load_topic_questions.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace wf {

LoadTopicQuestions::LoadTopicQuestions(FileReaderJson reader, Topic topic, int maxQuestions)
    : reader_(std::move(reader)), topic_(std::move(topic)), maxQuestions_(maxQuestions) {}

std::vector<Question> LoadTopicQuestions::gather(const ContentFiles& files, const Topic& topic, int maxQuestions) {
  const std::vector<QuestionIdentifier> none;
  const auto& ids = topic.question_ids ? *topic.question_ids : none;
  QSet<int> wanted;
  for (const auto& id : ids) wanted.insert(id.id);

  std::vector<Question> out;
  QSet<int> seenSessions;
  for (const auto& id : ids) {
    if (seenSessions.contains(id.course_session_id)) continue;
    seenSessions.insert(id.course_session_id);
    for (auto& question : files.listQuestions(id.course_session_id))
      if (wanted.contains(question.id)) out.push_back(std::move(question));
  }
  const std::size_t limit = std::size_t(std::max(maxQuestions, 0));
  if (out.size() > limit) out.erase(out.begin() + qsizetype(limit), out.end());
  return out;
}

QFuture<std::vector<Question>> LoadTopicQuestions::getTopicQuestionsByCourse() const {
  return QtConcurrent::run([f = reader_.files(), topic = topic_, max = maxQuestions_] { return gather(f, topic, max); });
}

}  // namespace wf
