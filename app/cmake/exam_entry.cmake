# Getting into a mock exam: the widget-free rules (subject choice, loading the questions,
# reloading a saved exam) in wf_exam_prepare, then the subject choice, the preparation page and
# the offer to resume an unfinished exam.
wf_glob(WF_EXAM_PREPARE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/exam_prepare)
wf_app_library(wf_exam_prepare RULES SOURCES ${WF_EXAM_PREPARE_SOURCES} DEPS wf_exam wf_content PRIVATE_DEPS wf_helpers wf_prefs)
wf_glob(WF_EXAM_ENTRY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/select_exam_course
  ${CMAKE_CURRENT_LIST_DIR}/../pages/prepare_exam
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/pending_exam)
wf_app_library(wf_exam_entry SOURCES ${WF_EXAM_ENTRY_SOURCES} DEPS wf_exam_prepare wf_shell PRIVATE_DEPS wf_database wf_helpers wf_prefs)
