# The discussion forum: the thread list (home tab and page), the thread page and the
# new-thread page, over the request layer.
wf_glob(WF_FORUM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/forum
  ${CMAKE_CURRENT_LIST_DIR}/../pages/forum)
wf_app_library(wf_forum SOURCES ${WF_FORUM_SOURCES} DEPS wf_network_actions wf_records wf_shell PRIVATE_DEPS wf_helpers)
