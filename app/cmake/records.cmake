# Records and their JSON forms, shared helpers (the URL texts among them), the link opener, the
# preference store and the app-wide user state (rules: no screens).
wf_glob(WF_RECORDS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../models
  ${CMAKE_CURRENT_LIST_DIR}/../dto
  ${CMAKE_CURRENT_LIST_DIR}/../enums
  ${CMAKE_CURRENT_LIST_DIR}/../util/helpers
  ${CMAKE_CURRENT_LIST_DIR}/../util/links
  ${CMAKE_CURRENT_LIST_DIR}/../support/prefs)
wf_app_library(wf_records RULES SOURCES ${WF_RECORDS_SOURCES})
