# Announcements: the fetch and store and each announcement's actions (rules,
# wf_notification_actions), the bell with its count and the notifications page with the
# announcements' buttons. The reminders' notifications are study tools (study_tools.cmake).
wf_glob(WF_NOTIFICATION_ACTION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../actions/announcements
  ${CMAKE_CURRENT_LIST_DIR}/../support/notifications/announcements)
wf_app_library(wf_notification_actions RULES SOURCES ${WF_NOTIFICATION_ACTION_SOURCES}
  DEPS wf_records PRIVATE_DEPS wf_database wf_helpers wf_network_actions)
wf_glob(WF_NOTIFICATION_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../pages/notifications)
wf_app_library(wf_notifications SOURCES ${WF_NOTIFICATION_SOURCES}
  DEPS wf_records wf_notification_actions PRIVATE_DEPS wf_database wf_helpers wf_links wf_shell)
