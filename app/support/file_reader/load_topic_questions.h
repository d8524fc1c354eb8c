// The questions of one topic, gathered from the session files its identifiers name.
#pragma once

#include "support/file_reader/file_reader_json.h"

namespace wf {

class LoadTopicQuestions {
 public:
  LoadTopicQuestions(FileReaderJson reader, Topic topic, int maxQuestions);

  // Each session file is read once, in order of first appearance; from each, in file order,
  // every question whose id any identifier of the topic names. At most maxQuestions, the first.
  // A session file that cannot be read leaves out that session's questions only (logged).
  QFuture<std::vector<Question>> getTopicQuestionsByCourse() const;

  // The same, synchronously; the sessions whose files could not be read are added to
  // `unreadable` when given.
  static std::vector<Question> gather(const ContentFiles& files, const Topic& topic, int maxQuestions,
                                      QList<int>* unreadable = nullptr);

 private:
  FileReaderJson reader_;
  Topic topic_;
  int maxQuestions_;
};

}  // namespace wf
