# Announcements: the fetch and store, the bell with its count and the notifications page.
wf_glob(WF_NOTIFICATION_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../pages/notifications)
list(APPEND WF_NOTIFICATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../actions/retrieve_notifications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../actions/retrieve_notifications.h)
wf_app_library(wf_notifications SOURCES ${WF_NOTIFICATION_SOURCES}
  DEPS wf_records wf_database wf_shell wf_network)
