# One sitting of an exam without its drawing: the exam controller (state, clock saves,
# submission, storing the result and its answers), the tab handler (question shown per
# subject, time booked per question) and what a question's display shows. Rules, above the
# exam rules, the content reader and the database.
wf_glob(WF_EXAM_SITTING_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/exam_sitting)
wf_app_library(wf_exam_sitting RULES SOURCES ${WF_EXAM_SITTING_SOURCES} DEPS wf_exam PRIVATE_DEPS wf_content wf_database wf_helpers wf_prefs)
