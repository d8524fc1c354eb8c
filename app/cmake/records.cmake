# Records and their JSON forms, shared helpers, the preference store, the app-wide user state
# and the URL texts (rules: no screens).
wf_glob(WF_RECORDS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../models
  ${CMAKE_CURRENT_LIST_DIR}/../dto
  ${CMAKE_CURRENT_LIST_DIR}/../enums
  ${CMAKE_CURRENT_LIST_DIR}/../util/helpers
  ${CMAKE_CURRENT_LIST_DIR}/../support/prefs)
# The shell's folders hold these two, but they draw nothing and the actions need them.
set(WF_RECORDS_FROM_SHELL
  ${CMAKE_CURRENT_LIST_DIR}/../support/route/app_global_provider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/route/app_global_provider.h
  ${CMAKE_CURRENT_LIST_DIR}/../util/links/url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../util/links/url.h)
wf_app_library(wf_records RULES SOURCES ${WF_RECORDS_SOURCES} ${WF_RECORDS_FROM_SHELL})
