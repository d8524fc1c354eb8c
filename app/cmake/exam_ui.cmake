# Sitting an exam: the exam page, the question view, the result dialog and overview, the
# completion message. Fragments are read in name order, so libraries of later fragments are
# linked by name and the optional ones only when they exist at generation time.
wf_glob(WF_EXAM_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/exam
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/exam
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/exam)
wf_app_library(wf_exam_ui SOURCES ${WF_EXAM_UI_SOURCES}
  DEPS wf_exam wf_html wf_database wf_content wf_shell
       $<TARGET_NAME_IF_EXISTS:wf_study> $<TARGET_NAME_IF_EXISTS:wf_network>)
