# Online services: the request layer of the web service, result upload and registration in
# wf_network_actions (rules; its transport is the module network.so), then what the candidate
# tells the maker: the feedback page and the error-report dialog (wf_feedback).
wf_glob(WF_NETWORK_ACTION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../util/network
  ${CMAKE_CURRENT_LIST_DIR}/../actions/network)
wf_app_library(wf_network_actions RULES SOURCES ${WF_NETWORK_ACTION_SOURCES}
  DEPS wf_records wf_exam PRIVATE_DEPS wf_database wf_helpers wf_prefs)
# Qt Network itself, loaded on the first request or local socket; zlib (which Qt already
# loads) inflates compressed replies under the reply cap.
find_package(ZLIB REQUIRED)
wf_app_module(network
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../util/network/module/network_module_impl.cpp
  LIBS Qt6::Network ZLIB::ZLIB)
wf_glob(WF_FEEDBACK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/feedback
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/error_report)
wf_app_library(wf_feedback SOURCES ${WF_FEEDBACK_SOURCES}
  DEPS wf_records wf_exam PRIVATE_DEPS wf_helpers wf_html wf_network_actions wf_shell)
