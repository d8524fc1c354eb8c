# Study tools II: bookmarked questions, practice reminders and the reminder check with its
# desktop notifications. The rules (reminder lists, due check, scheduler, notification service)
# are apart from the pages.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
wf_glob(WF_STUDY_REMINDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/notifications/reminders)
wf_app_library(wf_study_reminders RULES SOURCES ${WF_STUDY_REMINDER_SOURCES} DEPS wf_prefs wf_records Qt6::DBus PRIVATE_DEPS wf_helpers)
wf_glob(WF_STUDY_TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/bookmarks
  ${CMAKE_CURRENT_LIST_DIR}/../pages/reminders)
wf_app_library(wf_study_tools SOURCES ${WF_STUDY_TOOLS_SOURCES}
  DEPS wf_records wf_shell wf_study_reminders
  PRIVATE_DEPS wf_content wf_database wf_exam_entry wf_exam_ui wf_helpers wf_html wf_prefs)
