# After the exam: the saved-results list and review, subject result details, the printed
# summary and its preview. The exam screens and the upload are linked when their areas exist.
wf_glob(WF_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/results
  ${CMAKE_CURRENT_LIST_DIR}/../pages/result_details
  ${CMAKE_CURRENT_LIST_DIR}/../support/printer_support)
set(WF_RESULTS_OPTIONAL)
foreach(lib wf_exam_ui wf_network)
  if(TARGET ${lib})
    list(APPEND WF_RESULTS_OPTIONAL ${lib})
  endif()
endforeach()
wf_app_library(wf_results SOURCES ${WF_RESULTS_SOURCES}
  DEPS wf_exam wf_database wf_shell wf_html wf_content Qt6::Charts Qt6::PrintSupport Qt6::Svg ${WF_RESULTS_OPTIONAL})
if(TARGET wf_exam_ui)
  target_compile_definitions(wf_results PUBLIC WF_HAVE_EXAM_UI)
endif()
if(TARGET wf_network)
  target_compile_definitions(wf_results PUBLIC WF_HAVE_NETWORK)
endif()
