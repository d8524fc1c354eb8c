# After the exam: the saved-results list and review, subject result details (its history
# chart is drawn by the module history_chart.so, loaded when first shown). The printed
# summary and its preview are wf_printing, which the result overview of the exam screens uses too.
wf_glob(WF_PRINTING_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/printer_support)
wf_app_library(wf_printing SOURCES ${WF_PRINTING_SOURCES} DEPS wf_exam wf_shell PRIVATE_DEPS wf_records Qt6::Svg)
wf_glob(WF_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/results
  ${CMAKE_CURRENT_LIST_DIR}/../pages/result_details)
wf_app_library(wf_results SOURCES ${WF_RESULTS_SOURCES}
  DEPS wf_exam wf_records
  PRIVATE_DEPS wf_content wf_database wf_exam_ui wf_helpers wf_network_actions wf_shell)
wf_app_module(history_chart
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../pages/result_details/chart_module/history_chart_view.cpp
  LIBS Qt6::Charts Qt6::Widgets)
