// Stand-ins for the preparation and exam pages that a subject choice opens, recording what
// they were handed.
#pragma once

#include "route_stubs.h"

#include "dto/exam/exam_prepare_dto.h"
#include "models/exam/exam.h"
#include "support/route/route_generator.h"

#include <memory>

namespace wf::test {

// Each visit replaces the last object recorded, and the shared pointers keep it alive for the test
// after the page is gone.
struct ExamRouteRecorder : RouteStubs {
  std::shared_ptr<ExamPrepareDto> prepared;
  std::shared_ptr<Exam> exam;
  // Shows a second opening even when the same exam is handed over again.
  int examPages = 0;

  ExamRouteRecorder() {
    // Both handlers capture this, so the recorder must still exist whenever either route is
    // opened.
    RouteGenerator::setPage<std::shared_ptr<ExamPrepareDto>>("/prepare-exam-page",
                                                             [this](const std::shared_ptr<ExamPrepareDto>& dto) {
                                                               prepared = dto;
                                                               return stub("FakePreparePage");
                                                             });
    RouteGenerator::setPage<std::shared_ptr<Exam>>("/exam-page", [this](const std::shared_ptr<Exam>& e) {
      exam = e;
      ++examPages;
      return stub("FakeExamPage");
    });
  }
};

}  // namespace wf::test
