// What the subject choice hands to the preparation page.
#pragma once

#include "dto/exam/prepare_exam_controller.h"
#include "models/exam/exam_course.h"

#include <QString>

#include <memory>
#include <vector>

namespace wf {

struct ExamPrepareDto {
  std::vector<ExamCoursePtr> examCourses;  // tab order; course, session, count and isRandom set
  QString username;
  QString contentType;
  // Shared by the page, its options block and the step that builds the exam.
  std::shared_ptr<PrepareExamController> controller = std::make_shared<PrepareExamController>();
};

}  // namespace wf
