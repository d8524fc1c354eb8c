# The records every area shares and their JSON forms (models/, dto/, enums/), then the preference
# store (wf_prefs), the shared helpers (wf_helpers: date texts, references, user messages, the one
# way of background work, the form field check, address templates), the link opener (wf_links)
# and the services of the platform the app asks (wf_services: the store's rating prompt). All
# rules: no screens.
wf_glob(WF_RECORDS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../models
  ${CMAKE_CURRENT_LIST_DIR}/../dto
  ${CMAKE_CURRENT_LIST_DIR}/../enums)
wf_app_library(wf_records RULES SOURCES ${WF_RECORDS_SOURCES})
wf_glob(WF_PREFS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/prefs)
wf_app_library(wf_prefs RULES SOURCES ${WF_PREFS_SOURCES} DEPS wf_records)
wf_glob(WF_HELPERS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../util/helpers)
wf_app_library(wf_helpers RULES SOURCES ${WF_HELPERS_SOURCES} PRIVATE_DEPS wf_prefs)
wf_glob(WF_LINKS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../util/links)
wf_app_library(wf_links RULES SOURCES ${WF_LINKS_SOURCES})
wf_glob(WF_SERVICES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/services)
wf_app_library(wf_services RULES SOURCES ${WF_SERVICES_SOURCES})
