// The content library's copies of the sessions that some questions come from, kept for their
// passages and instructions. A session that was stored (a saved exam, a result) or received
// from the web service without them gets them back from here; nothing here is ever written
// with the records that hold it.
#pragma once

#include "models/course_session.h"

#include <map>
#include <memory>

namespace wf {

struct SessionPassages {
  std::map<int, CourseSession> sessions;  // session id -> the library's copy

  const CourseSession* find(int sessionId) const {
    auto it = sessions.find(sessionId);
    return it == sessions.end() ? nullptr : &it->second;
  }
};

using SessionPassagesPtr = std::shared_ptr<const SessionPassages>;

}  // namespace wf
