# The front door: where the splash screen goes, the user details form's choices and drafts and
# the profile's rows (rules, wf_front_door_rules), then the splash screen, the user details page
# with its subject dialog and the profile tab of the home page.
wf_glob(WF_FRONT_DOOR_RULES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../support/splash
  ${CMAKE_CURRENT_LIST_DIR}/../support/user_details)
wf_app_library(wf_front_door_rules RULES SOURCES ${WF_FRONT_DOOR_RULES_SOURCES} DEPS wf_records PRIVATE_DEPS wf_helpers)
wf_glob(WF_FRONT_DOOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/splash
  ${CMAKE_CURRENT_LIST_DIR}/../pages/user_details
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/user_subjects
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/profile)
wf_app_library(wf_front_door SOURCES ${WF_FRONT_DOOR_SOURCES} DEPS wf_front_door_rules wf_records wf_shell PRIVATE_DEPS wf_content wf_helpers wf_network_actions wf_prefs)
