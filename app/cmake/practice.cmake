# Practice: the question ranges of a topic practice and a pass of flash cards (rules,
# wf_practice_rules), then the practice-type hub, the class choice, topic selection and topic
# practice preparation, and the flash cards. The class and flash-card subject choices are the
# shell's dialogs (dialogs/).
wf_glob(WF_PRACTICE_RULES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/practice)
wf_app_library(wf_practice_rules RULES SOURCES ${WF_PRACTICE_RULES_SOURCES} DEPS wf_exam wf_records)
wf_glob(WF_PRACTICE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/practice
  ${CMAKE_CURRENT_LIST_DIR}/../pages/flash_cards)
wf_app_library(wf_practice SOURCES ${WF_PRACTICE_SOURCES}
  DEPS wf_exam wf_practice_rules wf_records wf_shell
  PRIVATE_DEPS wf_content wf_exam_entry wf_exam_ui wf_helpers wf_streak wf_study_pages)
