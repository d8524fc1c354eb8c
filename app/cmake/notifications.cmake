# Announcements: the fetch and store (rules, wf_notification_actions), the bell with its count
# and the notifications page.
wf_app_library(wf_notification_actions RULES
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../actions/retrieve_notifications.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../actions/retrieve_notifications.h
  DEPS wf_records PRIVATE_DEPS wf_database wf_network_actions)
wf_glob(WF_NOTIFICATION_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../pages/notifications)
wf_app_library(wf_notifications SOURCES ${WF_NOTIFICATION_SOURCES}
  DEPS wf_records PRIVATE_DEPS wf_notification_actions wf_database wf_shell)
