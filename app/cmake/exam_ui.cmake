# Sitting an exam: the exam page, the question view, the result dialog and overview, the
# completion message, drawing the sitting of wf_exam_sitting. It opens the calculator
# (wf_calculator_view), records streaks (wf_streak), opens the error report (wf_feedback) and the
# print preview of the summary (wf_printing).
wf_glob(WF_EXAM_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../pages/exam
  ${CMAKE_CURRENT_LIST_DIR}/../fragments/exam
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/exam)
wf_app_library(wf_exam_ui SOURCES ${WF_EXAM_UI_SOURCES}
  DEPS wf_exam wf_exam_sitting wf_shell PRIVATE_DEPS wf_calculator_view wf_content wf_database wf_feedback wf_helpers wf_html wf_prefs wf_printing wf_streak)
