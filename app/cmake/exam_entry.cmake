# Getting into a mock exam: the subject choice, the preparation page and the offer to resume an
# unfinished exam, with the widget-free rules behind them.
wf_glob(WF_EXAM_ENTRY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../support/exam_prepare
  ${CMAKE_CURRENT_LIST_DIR}/../pages/select_exam_course
  ${CMAKE_CURRENT_LIST_DIR}/../pages/prepare_exam
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/pending_exam)
wf_app_library(wf_exam_entry SOURCES ${WF_EXAM_ENTRY_SOURCES} DEPS wf_exam wf_content wf_database wf_shell wf_html)
