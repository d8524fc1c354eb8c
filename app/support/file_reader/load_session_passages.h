// Gives questions whose session was stored (a saved exam, a result) or received from the web
// service without its passages and instructions the ones of the content library's copy of that
// session, so that a comprehension question comes with its passage wherever it is shown.
// Synchronous, for code already on a worker thread. Each subject's sessions file is read at most
// once per object, and of it only the sessions asked for are parsed. A session the library lacks
// (or whose file or element cannot be read) is logged once per object and left out: its
// questions then show without passages, and nothing fails.
#pragma once

#include "models/session_passages.h"
#include "support/file_reader/content_files.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace wf {

// Questions read on a worker, with the passages and instructions that go with them.
struct QuestionsWithPassages {
  std::vector<Question> questions;
  SessionPassagesPtr passages;
};

class LoadSessionPassages {
 public:
  // The library's copies of the sessions of `questions` (questions of subject `courseId`) that
  // `own`, the session in hand, does not already supply: it does when it is the question's
  // session and carries passages or instructions, or both lists (empty ones too) as the library
  // gives them. Null when there is nothing to add. Never throws.
  SessionPassagesPtr collect(int courseId, const std::optional<CourseSession>& own,
                             const std::vector<Question>& questions, const ContentFiles& files);
  // The library's copy of one session (its text, passages and instructions), for a page that
  // shows a stored question under its session; null when the library lacks it, logged once per
  // object as for collect, which then logs it no more. Never throws.
  const CourseSession* session(int courseId, int sessionId, const ContentFiles& files) {
    return librarySession(courseId, sessionId, files);
  }

  int sessionFilesRead() const { return int(courses_.size()); }
  int sessionsParsed() const { return parsed_; }  // sessions read out of their files

 private:
  struct Library {
    std::optional<CourseSessionsFile> file;  // none when it could not be read
    QString failure;
    std::map<int, std::optional<CourseSession>> sessions;  // looked up: the copy, or none
  };
  const CourseSession* librarySession(int courseId, int sessionId, const ContentFiles& files);

  std::map<int, Library> courses_;          // subject id -> its sessions file
  std::set<std::pair<int, int>> reported_;  // (subject id, session id) logged
  int parsed_ = 0;
};

}  // namespace wf
