# Exam engine core: the exam and result records, answering, the clock and scoring (no screens).
wf_glob(WF_EXAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../models/exam
  ${CMAKE_CURRENT_LIST_DIR}/../dto/exam
  ${CMAKE_CURRENT_LIST_DIR}/../support/exam
  ${CMAKE_CURRENT_LIST_DIR}/../support/performance)
wf_app_library(wf_exam RULES SOURCES ${WF_EXAM_SOURCES} DEPS wf_records PRIVATE_DEPS wf_helpers)
