/*
 * Looks up each activity's question in its session's list, which sessions_ keeps by session id for
 * later activities and calls. Activities in sessions 7, 7 and 9 cause two file reads.
 */
#include "support/exam_prepare/load_questions_from_activities.h"

#include "support/file_reader/content_error.h"

#include <QtConcurrent>

#include <algorithm>

namespace wf {

std::vector<Question> LoadQuestionsFromActivities::collect(const QuestionActivityMap& activities,
                                                           const ContentFiles& files) {
  std::vector<Question> out;
  for (const auto& [questionId, activity] : activities) {
    // The file is read before anything is inserted, so a read that throws leaves no entry and the
    // next call tries again.
    auto session = sessions_.find(activity.course_session_id);
    if (session == sessions_.end())
      session = sessions_.emplace(activity.course_session_id, files.listQuestions(activity.course_session_id)).first;
    const auto& list = session->second;
    auto q = std::find_if(list.begin(), list.end(), [id = questionId](const Question& x) { return x.id == id; });
    if (q == list.end())
      throw ContentError(
          QStringLiteral("Question %1 is no longer in session %2").arg(questionId).arg(activity.course_session_id));
    // Copied rather than moved, because the kept list may serve further lookups.
    out.push_back(*q);
  }
  return out;
}

QFuture<std::vector<Question>> LoadQuestionsFromActivities::run(QuestionActivityMap activities,
                                                                const FileReaderJson& reader) {
  // The map and the files are held by the task itself, but `this` is a plain pointer.
  return QtConcurrent::run(
      [this, activities = std::move(activities), files = reader.files()] { return collect(activities, files); });
}

}  // namespace wf
