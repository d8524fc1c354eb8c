# Performance by subject and topic, and retaking failed questions: the analysis and retake steps
# (rules, wf_performance_analysis), then the pages.
wf_glob(WF_PERFORMANCE_ANALYSIS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/performance_analysis)
wf_app_library(wf_performance_analysis RULES SOURCES ${WF_PERFORMANCE_ANALYSIS_SOURCES}
  DEPS wf_exam wf_database PRIVATE_DEPS wf_content)
wf_glob(WF_PERFORMANCE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/performance
  ${CMAKE_CURRENT_LIST_DIR}/../pages/retake)
wf_app_library(wf_performance SOURCES ${WF_PERFORMANCE_SOURCES}
  DEPS wf_performance_analysis wf_shell PRIVATE_DEPS wf_database wf_exam_entry wf_exam_prepare wf_helpers wf_prefs)
