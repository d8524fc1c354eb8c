// A forum thread the tests open, and the two comments the fake service serves under it.
#pragma once

#include "fake_web_service.h"

#include "models/thread.h"
#include "util/core/json.h"

#include <memory>

namespace wf::test {

inline std::shared_ptr<Thread> physicsThread() {
  return std::make_shared<Thread>(Thread::fromJson(Json::parse(
      FakeForum::thread(7, "Physics past questions", "Who has the 2019 paper?", FakeForum::author("tolu"), 2, 3)
          .toStdString())));
}

inline void serveTwoComments(FakeWebService& service) {
  service.setReply("GET", "/forum/api/threads/{thread}/posts",
                   FakeForum::ok(FakeForum::page({FakeForum::post(70, 7, "I have it", FakeForum::author("ngozi"), 4, 1),
                                                  FakeForum::post(71, 7, "Me too", "null", 0, 2)})));
}

}  // namespace wf::test
