// Reads back the questions an activity map names: one question per activity, in the map's
// order, each from its own session's file. Each session file is read at most once per object.
#pragma once

#include "models/exam/question_activity.h"
#include "support/file_reader/content_files.h"
#include "support/file_reader/file_reader_json.h"

#include <QFuture>

#include <map>
#include <vector>

namespace wf {

class LoadQuestionsFromActivities {
 public:
  // Synchronous, for code on a worker thread. Throws ContentError when a session file cannot be
  // read or lacks a question of the map.
  std::vector<Question> collect(const QuestionActivityMap& activities, const ContentFiles& files);
  // The same on the thread pool; the object's session map is filled there, so the object must
  // outlive the future and not be used meanwhile.
  QFuture<std::vector<Question>> run(QuestionActivityMap activities, const FileReaderJson& reader);

  int sessionFilesRead() const { return int(sessions_.size()); }

 private:
  std::map<int, std::vector<Question>> sessions_;
};

}  // namespace wf
